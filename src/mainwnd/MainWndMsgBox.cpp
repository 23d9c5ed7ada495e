// Message boxes of the root window: the queued boxes (878) and the answers of every box
// (1537-1629).
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/FatalError.h"
#include "core/ScratchText.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "platform/Profile.h"
#include "platform/Shell.h"
#include "platform/Win32.h"
#include "ui/Edit.h"
#include "ui/MsgBoxQ.h"
#include "ui/MsgBoxS.h"
#include "ui/ToolkitRender.h"

namespace {

constexpr const char* kStandardBoxClass = "CCtrlMsgBoxS";
constexpr const char* kNewbieBoxClass = "CNewbieMsgBox";

// Answers that only pass a window command on to the root window (word, long 0).
struct ForwardedAnswer {
  int answer;
  int command;
  int word;
};
constexpr ForwardedAnswer kOkForwards[] = {
    {1290, 1290, 0}, {1545, 2822, 0}, {1546, 2820, 0}, {1552, 790, 0},   {1566, 3598, 1},
    {1574, 3078, 0}, {1575, 1302, 0}, {1579, 3841, 0}, {1583, 3587, 0},  {1595, 1315, 0},
    {1603, 3101, 0}, {1604, 3101, 4}, {1605, 876, 4},  {2571, 2571, 0},  {2572, 2572, 0},
};

// Answers without an action of their own in the OK column.
constexpr int kOkNoAction[] = {1551, 1554, 1555, 1582, 1611, 1613};

constexpr int kRootBoxInputKind = kMsgBoxQInputCancel;
constexpr int kWideScreen = 1024;
constexpr POINT kRootBoxPlaceWide{282, 192};
constexpr POINT kRootBoxPlace{170, 128};
constexpr std::size_t kRootBoxInputBytes = 1024;
constexpr int kBlessingConfirm = 1556;
constexpr std::size_t kMaxRestaurantName = 14;
// Pages of the operator's site, deployment settings of "game.ini" (read as written: web
// addresses are case-sensitive).
constexpr const char* kAccountPageKey = "AccountPageURL";
constexpr const char* kNewbieGuidePageKey = "NewbieGuideURL";
constexpr DWORD kPageAddressBytes = 512;
constexpr const char* kDropGoodAlertKey = "DropGoodAlert";

// Opens a page of the operator's site in the browser; the system shell takes web addresses
// only, and a page that is not configured opens nothing.
void OpenServicePage(const char* key) {
  char address[kPageAddressBytes] = {};
  const std::string path = std::string(kBasePath) + "data/game.ini";
  GetPrivateProfileStringA("Config", key, "", address, kPageAddressBytes, path.c_str());
  if (address[0] != '\0') ShellExecuteA(nullptr, "open", "iexplore.exe", address, nullptr, SW_SHOWNORMAL);
}

}  // namespace

// 878 with word 1 (3 for a newbie-style request) opens a box, which takes the oldest queued
// request. While the newbie variant is not part of the program its requests open the standard
// box, so that every queued request still reaches a box of its own.
void CMainWnd::OpenMsgBox(int word) {
  TRACE_SCOPE("CMainWnd::OpenMsgBox");
  const CTagClass* record = nullptr;
  if (word == CMsgBoxMgr::kOpenNewbieBox) record = CTagClass::FindType(kNewbieBoxClass);
  if (!record) record = CTagClass::FindType(kStandardBoxClass);
  if (CCtrlWindowS* box = NewFramedChild(record, kStandardBoxClass)) box->SetFocus();
}

// 878 with a box closes exactly that box; a parameter that is no child of the root window is
// ignored rather than followed.
void CMainWnd::CloseMsgBox(LPARAM box) {
  TRACE_SCOPE("CMainWnd::CloseMsgBox");
  CControl* child = reinterpret_cast<CControl*>(box);
  if (!HasChild(child)) return;
  RemoveControl(&child);
}

// The player asked not to be warned again before dropping goods.
void CMainWnd::SwitchDropAlertOff() {
  SetConfigString(kDropGoodAlertKey, kSettingNo);
  SendToRoot(1320);
}

// Quitting destroys the game's main window; its shutdown follows.
void CMainWnd::Quit() {
  if (m_hMainWindow) PostMessageA(m_hMainWindow, WM_DESTROY, 0, 0);
}

bool CMainWnd::SendToRoot(int id, WPARAM wParam, LPARAM lParam) { return Msg(id, wParam, lParam); }

// Answers of the queued boxes. They act only while a queued box is answering, that is from its
// button press until it is destroyed on a later frame; at any other time the id is consumed.
bool CMainWnd::DealMsgBox(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::DealMsgBox");
  if (id == kCmdMsgBoxOk || id == kCmdMsgBoxInput) return Msg_MessageBox(id, wParam, lParam);
  if (!g_MsgBoxMgr.GetAnsweredBox()) return true;
  return QueuedAnswer(id, wParam, lParam);
}

// The answering box's input is read while the box still exists; a text handed on in a
// command is delivered at once, so it never outlives the box.
bool CMainWnd::QueuedAnswer(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::QueuedAnswer");
  if (const MsgBoxAnswerFn action = FindMsgBoxAnswer(id)) {
    action(true, wParam, lParam);
    return true;
  }
  CCtrlMsgBoxS* box = g_MsgBoxMgr.GetAnsweredBox();
  const char* input = box->GetInputString();
  const std::string text = input ? input : "";
  switch (id) {
    case 1600:
      return SendToRoot(1321, wParam, reinterpret_cast<LPARAM>(text.c_str()));
    case 1606:
      if (wParam != 0) SendToRoot(static_cast<int>(wParam), reinterpret_cast<WPARAM>(text.c_str()), lParam);
      return true;
    case 1610:
      return SendToRoot(3111, wParam, box->GetInputValue());
    case 1612:
      SendToRoot(4371);
      SendToRoot(4436);
      return true;
    case 1620:
    case 1622:
      return SendToRoot(4388);
    case 1578:
      if (box->IsChecked()) SwitchDropAlertOff();
      return true;
    case 1626:
      if (wParam == 2) Quit();
      return true;
    case 1547:
      Quit();
      return true;
    case 1624:
      OpenServicePage(kAccountPageKey);
      return true;
    case 1625:
      OpenServicePage(kNewbieGuidePageKey);
      return true;
    case 1629:
      if (text.size() > kMaxRestaurantName) g_MsgBoxMgr.PopSimpleAlert("餐厅名字太长!", 0, 0, nullptr, false);
      else if (!text.empty()) DebugPrintf("CMainWnd::DealMsgBox: restaurant requests are not available\n");
      return true;
    default:
      DebugPrintf("CMainWnd::DealMsgBox: answer %d has no action yet\n", id);
      return true;
  }
}

// The OK action of the root window's own box for a request id.
bool CMainWnd::RootBoxOkAnswer(int requestId, LPARAM lParam, bool checked) {
  TRACE_SCOPE("CMainWnd::RootBoxOkAnswer");
  if (requestId == 0) return true;
  if (const MsgBoxAnswerFn action = FindMsgBoxAnswer(requestId)) {
    action(false, static_cast<WPARAM>(lParam), 0);
    return true;
  }
  for (const ForwardedAnswer& forward : kOkForwards) {
    if (forward.answer == requestId) return SendToRoot(forward.command, static_cast<WPARAM>(forward.word));
  }
  for (int quiet : kOkNoAction) {
    if (quiet == requestId) return true;
  }
  switch (requestId) {
    case 1547:
      Quit();
      return true;
    case 1578:
      if (checked) SwitchDropAlertOff();
      return true;
    case 1591:
      return SendToRoot(3617, static_cast<WPARAM>(lParam));
    case 1612:
      SendToRoot(4371);
      SendToRoot(4436);
      return true;
    default:
      return SendToRoot(requestId, static_cast<WPARAM>(lParam));
  }
}

// 1537 and 1538: open the root window's own box while none is open; while it is open, the
// same message is its answer. Word 1539 closes it.
bool CMainWnd::Msg_MessageBox(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::Msg_MessageBox");
  const int word = static_cast<int>(wParam);
  if (!m_pMsgBoxQ) {
    if (word != kCmdMsgBoxCloseRoot) OpenRootMsgBox(id, word, lParam);
    return true;
  }
  if (word == kCmdMsgBoxCloseRoot) {
    CloseRootMsgBox();
    return true;
  }
  if (id == kCmdMsgBoxOk) {
    const bool checked = m_pMsgBoxQ->IsChecked();
    CloseRootMsgBox();
    return RootBoxOkAnswer(word, lParam, checked);
  }
  // The input is read before the box goes, and the box goes before the action runs, so that
  // an action that opens the next root box does not find this one still open.
  std::vector<char> input(kRootBoxInputBytes, '\0');
  if (m_pMsgBoxQ->m_pInputEdit) {
    input.resize(std::max<std::size_t>(kRootBoxInputBytes, static_cast<std::size_t>(m_pMsgBoxQ->m_pInputEdit->GetMaxLen()) + 1));
    m_pMsgBoxQ->GetEditText(input.data());
  }
  CloseRootMsgBox();
  return RootBoxInputAnswer(word, input.data(), lParam);
}

void CMainWnd::OpenRootMsgBox(int id, int word, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::OpenRootMsgBox");
  CCtrlMsgBoxQ* box = id == kCmdMsgBoxOk
                          ? new CCtrlMsgBoxQ(word, kCmdMsgBoxOk, static_cast<int>(lParam), 0)
                          : new CCtrlMsgBoxQ(kRootBoxInputKind, kCmdMsgBoxInput, word, static_cast<int>(lParam));
  m_pMsgBoxQ = box;
  AddControl(box, -1);
  box->Create(this, 0, 0);
  const POINT place = tk::ScreenWidth() == kWideScreen ? kRootBoxPlaceWide : kRootBoxPlace;
  box->Move(place.x, place.y);
  box->SetFocus();
}

// The box may be answering from its own button or its time-out, so it is still on the stack:
// it stops taking input and showing now and is removed at the next frame.
void CMainWnd::CloseRootMsgBox() {
  TRACE_SCOPE("CMainWnd::CloseRootMsgBox");
  CCtrlMsgBoxQ* box = m_pMsgBoxQ;
  m_pMsgBoxQ = nullptr;
  if (!box) return;
  box->SetShow(false);
  box->SetEnable(false);
  box->m_bKeepFocus = 0;
  if (box->IsAncestorOf(m_pFocus) && !SetFocus()) SetFocusWnd(nullptr);
  m_frameMsgs.PushFrameMsg(kCmdMsgBox, 0, CtrlParam(box), nullptr);
}

void CMainWnd::SetMsgText(const char* text) {
  if (m_pMsgBoxQ) m_pMsgBoxQ->ShowText(text);
}

// The input action of the root window's own box for a request id. The input is handed on in
// commands delivered at once, while the caller's buffer lives.
bool CMainWnd::RootBoxInputAnswer(int requestId, const char* input, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::RootBoxInputAnswer");
  switch (requestId) {
    case 0:
    case 1558:
      return true;
    case 1570:
      m_strBlessText = input;
      if (!m_strBlessText.empty()) {
        Msg(kCmdMsgBoxOk, 2, kBlessingConfirm);
        SetMsgText("您发送的这条祝福要收取10万金币做为费用，请确认!");
      }
      return true;
    case 1571:
    case 1573:
      m_strBlessText = input;
      return true;
    case 1592:
      if (char* scratch = GetScratchText()) {
        std::strncpy(scratch, input, kScratchTextBytes - 1);
        scratch[kScratchTextBytes - 1] = '\0';
      }
      return SendToRoot(3618);
    case 1600:
      return SendToRoot(1321, static_cast<WPARAM>(lParam), reinterpret_cast<LPARAM>(input));
    default:
      return SendToRoot(requestId, reinterpret_cast<WPARAM>(input), lParam);
  }
}
