/*
 * Gives the house code guarded access to the client's global objects, whose absence yields a quiet
 * default, along with a timer that holds back repeated notices.
 */
#include "housing/HouseHelpers.h"

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/TalkMgr.h"
#include "mainwnd/MainWnd.h"
#include "platform/Time.h"
#include "ui/Control.h"
#include "ui/MainWin.h"
#include "world/Character.h"

namespace housing {

void ChatLine(const std::string& text, int type, DWORD colour) {
  TRACE_SCOPE("housing::ChatLine");
  if (g_pClientData == nullptr) return;
  tagTalkLineInfo line;
  line.type = type;
  line.text = text.c_str();
  line.colour = colour;
  g_pClientData->m_talkMgr.PushLineMsg(line);
}

void SystemLine(const std::string& text) { ChatLine(text, kHouseChannel, kHouseColour); }

bool IsWndOpen(int id) {
  if (g_pMainWnd == nullptr) return false;
  // A missing slot and a slot with no window both count as closed.
  CCtrlWindowSAuto** slot = g_pMainWnd->FindAutoWndSlot(id);
  return slot != nullptr && *slot != nullptr;
}

void NotifyWnd(int id, int type, LPARAM value) {
  if (IsWndOpen(id)) RootWndMsg(id, type, value);
}

void OwnCell(int& x, int& y) {
  x = g_pSelfData != nullptr ? g_pSelfData->m_character.GetTileX() : 0;
  y = g_pSelfData != nullptr ? g_pSelfData->m_character.GetTileY() : 0;
}

DWORD OwnHouseId() { return g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.cottageState : 0; }

void ShowCtrl(CControl* control, bool on) {
  if (control == nullptr) return;
  control->SetShow(on);
  control->SetEnable(on);
}

bool CMsgThrottle::Allow(DWORD key, DWORD intervalMs) {
  const DWORD now = GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it gives
  // 32 ms. A refused call leaves m_tick alone, so repeats cannot stretch the interval.
  if (m_used && key == m_key && now - m_tick < intervalMs) return false;
  m_used = true;
  m_key = key;
  m_tick = now;
  return true;
}

}  // namespace housing
