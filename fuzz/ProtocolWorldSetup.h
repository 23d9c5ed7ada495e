// The world the message-family targets run in: the game-data object, both data blocks, the
// game-control object and a headless root window whose message boxes stay queued.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "world/SelfHelper.h"

inline CMainWnd* MakeProtocolWorld() {
  setenv("VOREL_HEADLESS", "1", 1);
  g_pGameData = new CGameData;
  g_pSelfData = new CSelfData;
  g_pClientData = new CClientData;
  g_pGameControl = new CGameControl;
  auto* root = new CMainWnd;
  root->Create();
  g_MsgBoxMgr.SetRootCommand(nullptr);
  return root;
}

// Empties what a message left queued: the message boxes and the frame messages.
inline void DropQueuedBoxes(CMainWnd&) {
  tagMsgBoxInfo box;
  while (g_MsgBoxMgr.PopMsg(box)) {
  }
  if (g_pSelfData != nullptr) g_pSelfData->m_helper.ClearFrameMsgs();
}

// The message of a fuzz input: the bytes after the first, whose first byte picks the message id
// written at offset 4 (once the message is long enough to hold one).
inline std::string PickedMessage(const std::uint8_t* data, std::size_t size, std::span<const WORD> ids) {
  std::string message(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (message.size() >= 6) {
    const WORD id = ids[data[0] % ids.size()];
    std::memcpy(message.data() + 4, &id, sizeof id);
  }
  return message;
}

// The picked message handed to the dispatcher; what it queued is dropped.
inline void DispatchPickedMessage(CMainWnd& root, std::span<const WORD> ids, const std::uint8_t* data, std::size_t size) {
  if (size < 1) return;
  const std::string message = PickedMessage(data, size, ids);
  g_pGameControl->GCL_DoMsg(message.data(), static_cast<int>(message.size()));
  DropQueuedBoxes(root);
}
