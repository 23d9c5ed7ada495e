/*
 * Fills the protocol layer's callback table and the newbie guide's step hook with small functions
 * that forward to the HUD's global managers. They capture nothing and reach the globals only when
 * called.
 */
#include "hud/SmallWndServices.h"

#include "hud/NewbiePromptMsgMgr.h"
#include "hud/RebirthMgr.h"
#include "hud/TraceList.h"
#include "hud/TransportPointList.h"
#include "protocol/ProtocolServices.h"
#include "quests/NewbieGuide.h"

void InstallSmallWndServices() {
  ProtocolServices& services = GetProtocolServices();
  services.transportParseList = [](const char* body, std::size_t length) {
    g_TransportPointList.ParseList(body, length);
  };
  services.transportParseDetails = [](const char* body, std::size_t length) {
    g_TransportPointList.ParseDetails(body, length);
  };
  services.rebirthShowCounter = [](bool on) { g_RebirthMgr.m_dwShowCounter = on ? 1 : 0; };
  // The smallest stack size that Update answers is dropped; the call is made for the fields it
  // refreshes.
  services.refreshRebirthData = [] { g_RebirthMgr.Update(); };
  services.reliveSetFlag = [] { g_ReliveDeath.flagged = true; };
  services.setReliveDeath = [](int kind, const char* body, std::size_t length) { g_ReliveDeath.Set(kind, body, length); };
  services.newbiePromptSet = [](int kind, int picture, int step, const char* text, std::size_t length) {
    g_NewbiePromptMsgMgr.SetMsg(kind, picture, step, text, length);
  };
  // Kind 0 updates the task list; every other kind goes to the activity list.
  services.updateTraceList = [](int kind, const CTraceList::Entries& entries) {
    (kind == 0 ? g_TaskTraceList : g_ActivityTraceList).Update(entries);
  };
  // This hook is a static member of the guide class, not an entry of the services table.
  CNewbieGuide::s_pfnStepChanged = [](bool cleared) {
    if (cleared) {
      g_NewbiePromptMsgMgr.ClearMsg();
    } else {
      g_NewbiePromptMsgMgr.CheckMsg();
    }
  };
}
