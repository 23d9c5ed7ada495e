// Messages 1281-1337 of the root window: small commands that open or close no window of
// their own: a private chat, hiding and showing the stage windows, logging out, the
// announcement line, the permanent windows by mask, and forwards to the root's windows.
#include <cstring>
#include <string>

#include "core/FatalError.h"
#include "core/Process.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "gamedata/TalkServices.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/RootKeyServices.h"
#include "net/GameControl.h"
#include "platform/Shell.h"
#include "platform/Win32.h"
#include "ui/CtrlLifetime.h"
#include "ui/MsgBoxQ.h"
#include "ui/WindowS.h"

namespace {

constexpr int kAnnounceBytes = 80;
constexpr int kPlayerKind = 0;

// Messages handed to a window of the root as they came, by the window's class.
struct ForwardRow {
  int first;
  int last;
  const char* className;
};
constexpr ForwardRow kForwards[] = {
    {1299, 1299, "CFaceWndQ"},       {1301, 1302, "CSkillWndS"},      {1304, 1305, "CAccelWndQ"},
    {1306, 1306, "CPetWndQ"},        {1309, 1309, "CTalkNameWndQ"},   {1310, 1310, "CMessageWndS"},
    {1312, 1312, "CMonitorWndQ"},    {1313, 1313, "CSystemWndQ"},     {1314, 1315, "CPetSkillWndQ"},
    {1316, 1316, "CMarketWnd"},      {1318, 1318, "CYuanBaoBuyWnd"},  {1319, 1319, "CYuanBaoSaleWnd"},
    {1320, 1320, "CSystemConfigWndQ"}, {1333, 1333, "CHandsFreeWndS"},
};

void ShowAndEnable(CControl* window, bool on) {
  if (!window) return;
  window->SetShow(on);
  window->SetEnable(on);
}

}  // namespace

bool CMainWnd::Msg_MainOther(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::Msg_MainOther");
  RootKeyServicesTable& services = RootKeyServices();
  for (const ForwardRow& row : kForwards) {
    if (id < row.first || id > row.last) continue;
    if (CControl* window = GetSonCtrl(CTagClass::FindType(row.className))) DeliverMsg(window, id, wParam, lParam);
    return true;
  }
  switch (id) {
    case 1321:
    case 1322:
      // The shop views' operations and answers: whichever open window takes them.
      return CCtrlWindow::Msg(id, wParam, lParam);
    case 1284:
      PrivateChat(static_cast<DWORD>(wParam), lParam != 0);
      break;
    case 1285:
      services.clearMiniMapTarget();
      break;
    case 1286:
      services.preloadCharListFigures();
      break;
    case 1288:
      SendAnnouncement();
      break;
    case 1290:
      CleanGameData();
      if (g_pGameControl) g_pGameControl->SEND_Out_Game(0);
      break;
    case 1291:
      if (services.restartRequested()) {
        RestartClient();
      } else {
        CleanGameData();
        Msg(kCmdStageLogin, 0, 0);
        if (g_pGameControl) g_pGameControl->SEND_Out_Game(1);
      }
      break;
    case 1292:
      HideStageWindowsExcept({m_pGameWnd, m_pGamePanelWnd, m_pMiniMapWnd, m_pMonitorWnd, m_pExtraMsgWnd,
                              m_pPetMonitorWnd, m_pPlayerMonWnd, m_pLowerRightWnd, m_pHelpAlarmWnd, m_pMsgBoxQ,
                              m_pMessageWnd, m_pNameListWnd, m_pImportHelpWnd});
      break;
    case 1293:
      for (CControl* window : StageWindows()) ShowAndEnable(window, true);
      break;
    case 1297:
      // The result word the long points at lives for this call only: delivered at once.
      if (wParam == 1 && m_pMissionWnd) DeliverMsg(m_pMissionWnd, id, 1, lParam);
      break;
    case 1307:
      SymbolWndCommand(wParam, lParam);
      break;
    case 1311:
    case 1332:
      OfferToChildren(id, wParam, lParam);
      if (services.isArenaState()) {
        Msg(804, 2, 2);
        Msg(882, 0, 0);
      } else {
        Msg(882, 2, 0);
      }
      break;
    case kCmdSplitLimit:
      RouteToWindow(m_pSplitWnd, id, wParam, lParam);
      break;
    case 1323:
      services.returnItems();
      break;
    case 1324:
    case 1325:
    case 1326:
      // The control of this tree the long names, at any depth (a good's icon in its bag or
      // stall): a stale or foreign long does nothing.
      if (CControl* target = FindCtrlParam(lParam)) DeliverMsg(target, id, wParam, lParam);
      break;
    case 1327:
      services.imAnswer(2, m_pMsgBoxQ && m_pMsgBoxQ->IsChecked() ? 6 : 5);
      break;
    case 1329:
      services.useItem(static_cast<int>(wParam));
      break;
    case 1330:
      services.handleContextMenuLocal(static_cast<int>(wParam));
      break;
    case 1331:
      services.executeAccelMenu(static_cast<int>(wParam), lParam);
      break;
    case 1335:
      if (!m_bPermanentWindowsLocked) ShowPermanentWindows(static_cast<DWORD>(wParam), lParam != 0);
      break;
    case kCmdPackStyleSwitch:
      if (GetRootServices().switchPackStyle) GetRootServices().switchPackStyle();
      break;
    default:
      break;
  }
  return true;
}

void QuitClient() {
  if (!g_hMainWnd) return;
  ShowWindow(g_hMainWnd, SW_MINIMIZE);
  PostMessageA(g_hMainWnd, WM_DESTROY, 0, 0);
}

void RestartClient() {
  TRACE_SCOPE("RestartClient");
  QuitClient();
  if (!platform::StartOwnProgram()) DebugPrintf("RestartClient: the client could not be started again\n");
}

// A child may close itself on the command: the next one is taken before it is offered.
void CMainWnd::OfferToChildren(int id, WPARAM wParam, LPARAM lParam) {
  for (CControl* child = m_pFirstChild; child;) {
    CControl* next = child->m_pNext;
    DeliverMsg(child, id, wParam, lParam);
    child = next;
  }
}

void CMainWnd::PrivateChat(DWORD characterId, bool bareName) {
  TRACE_SCOPE("CMainWnd::PrivateChat");
  if (!m_pGamePanelWnd) return;
  const std::string name = MapPlayerName(characterId);
  if (name.empty()) return;
  RootKeyServicesTable& services = RootKeyServices();
  if (!bareName) {
    services.setPanelEditText("/" + name + " ");
  } else if (services.chatInputActive()) {
    services.setPanelEditText(name);
  }
}

std::string MapPlayerName(DWORD id) {
  const TalkSpeaker speaker = TalkServices().findSpeaker(id);
  return speaker.found && !speaker.self && speaker.kind == kPlayerKind ? speaker.name : std::string();
}

// "##", the first announcement text, a blank and the second text cut to 80 bytes on a
// character boundary; the line goes out whole, within the chat request's own limits.
void CMainWnd::SendAnnouncement() {
  TRACE_SCOPE("CMainWnd::SendAnnouncement");
  if (!g_pGameData || !g_pGameControl) return;
  const COtherSimpleData& data = g_pGameData->m_simpleData;
  const std::string& second = data.m_strAnnounce[1];
  const std::string cut = second.substr(0, GbkFitLength(second, kAnnounceBytes));
  const std::string line = "##" + data.m_strAnnounce[0] + " " + cut;
  g_pGameControl->SEND_Message_Send(line.c_str(), static_cast<int>(line.size()));
}

void CMainWnd::ShowPermanentWindows(DWORD mask, bool show) {
  TRACE_SCOPE("CMainWnd::ShowPermanentWindows");
  const std::pair<DWORD, CControl*> windows[] = {
      {0x01, m_pPlayerMonWnd}, {0x02, m_pPetMonitorWnd}, {0x04, m_pMiniMapWnd},
      {0x08, m_pAccelWnd},     {0x10, m_pLowerRightWnd}, {0x20, m_pGamePanelWnd},
      {0x40, m_pExtraMsgWnd},  {0x80, m_pHelpAlarmWnd},  {0x100, m_pMonitorWnd},
  };
  for (const auto& [bit, window] : windows) {
    if ((mask & bit) == 0 || !window) continue;
    for (CControl** member : m_stageWnds) {
      if (*member == window) ShowAndEnable(window, show);
    }
  }
}
