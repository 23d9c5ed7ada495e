// The world a server-message handler runs in, for the targets that feed the dispatcher: the
// game data and both data blocks, the game-control object and a headless root window whose
// message boxes stay queued. Made once per process; it lives until the process ends.
#pragma once

#include <cstdlib>

#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"

inline CMainWnd* MakeGameWorld() {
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
