/*
 * Turns messenger callbacks into chat lines and a per-frame status answer. The status path shares
 * one atomic flag: the callback only raises it, and the frame step clears it and does the work on
 * the UI thread.
 */
#include "social/KeboCallbacks.h"

#include <atomic>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/TalkMgr.h"
#include "net/GameControl.h"
#include "ui/MainWin.h"

namespace {

constexpr int kMessengerLineType = 3;
constexpr DWORD kMessengerLineColour = 0xFF5F;
constexpr int kRebuildClubCommand = 3630;
constexpr WPARAM kRebuildMessengerFolders = 2;

std::atomic<bool> g_statusArrived{false};

}  // namespace

void RcvChatMsg_CB(const char* sender, const char* text, std::uint64_t senderId) {
  TRACE_SCOPE("RcvChatMsg_CB");
  if (g_pClientData == nullptr || sender == nullptr || text == nullptr) return;
  CTalkMgr& talk = g_pClientData->m_talkMgr;
  const auto line = talk.ComposeLine(kMessengerLineType, sender, text);
  if (!line) return;
  // The 64-bit sender id travels as two 32-bit halves, the low one first.
  const DWORD id[2] = {static_cast<DWORD>(senderId), static_cast<DWORD>(senderId >> 32)};
  tagTalkLineInfo info;
  info.type = kMessengerLineType;
  info.text = line->c_str();
  info.colour = kMessengerLineColour;
  info.extra = 1;
  info.attachment = id;
  talk.PushLineMsg(info);
}

void OnRcvMyIMStatus_CB() { g_statusArrived.store(true, std::memory_order_release); }

void DeliverMessengerStatus() {
  // Testing and clearing happen in one step, so several reports between two frames get one answer
  // and a later one waits for the next frame.
  if (!g_statusArrived.exchange(false, std::memory_order_acq_rel)) return;
  TRACE_SCOPE("DeliverMessengerStatus");
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Kebo_State();
  RootWndMsg(kRebuildClubCommand, kRebuildMessengerFolders, 0);
}
