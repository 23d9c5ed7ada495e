// Message boxes of the root window: the queued boxes (878) and the answers of every box
// (1537-1629).
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "ui/Edit.h"
#include "ui/MsgBoxQ.h"
#include "ui/MsgBoxS.h"
#include "ui/ToolkitRender.h"

namespace {

constexpr const char* kStandardBoxClass = "CCtrlMsgBoxS";
constexpr const char* kNewbieBoxClass = "CNewbieMsgBox";
constexpr int kRootBoxInputKind = kMsgBoxQInputCancel;
constexpr POINT kRootBoxPlaceWide{282, 192};
constexpr POINT kRootBoxPlace{170, 128};
constexpr std::size_t kRootBoxInputBytes = 1024;
// The entry box: the player's input waits until the world lets it go (its answer or the
// server's patch of the player's options).
constexpr int kEnterGameRequest = 1541;

// A typed number: leading digits with an optional sign; anything else counts as 0.
int InputNumber(const char* text) {
  const long value = std::strtol(text, nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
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
  OpenLoose(ConstructWindow(record, kStandardBoxClass, 0, TAGCLASS(CCtrlWindowS)), wndopening::kMsgBox);
}

// 878 with a box closes exactly that box; a parameter that is no child of the root window is
// ignored rather than followed.
void CMainWnd::CloseMsgBox(LPARAM box) {
  TRACE_SCOPE("CMainWnd::CloseMsgBox");
  CControl* child = FindCtrlParam(box);
  if (child == nullptr || !HasChild(child)) return;
  RemoveControl(&child);
}

// Answers of the queued boxes. They act only while a queued box is answering, that is from its
// button press until it is destroyed on a later frame; at any other time the id is consumed.
// The answering box's input is copied: an answer may close boxes while it runs.
bool CMainWnd::DealMsgBox(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::DealMsgBox");
  if (id == kCmdMsgBoxOk || id == kCmdMsgBoxInput) return Msg_MessageBox(id, wParam, lParam);
  CCtrlMsgBoxS* box = g_MsgBoxMgr.GetAnsweredBox();
  if (!box) return true;
  const char* input = box->GetInputString();
  const std::string text = input ? input : "";
  BoxAnswer answer;
  answer.id = id;
  answer.word = wParam;
  answer.param = lParam;
  answer.checked = box->IsChecked();
  answer.input = text.c_str();
  answer.number = box->GetInputValue();
  return RunBoxAnswer(*this, BoxAnswerKind::kQueued, answer);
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
  BoxAnswer answer;
  answer.id = word;
  answer.param = lParam;
  if (id == kCmdMsgBoxOk) {
    answer.checked = m_pMsgBoxQ->IsChecked();
    CloseRootMsgBox();
    return RunBoxAnswer(*this, BoxAnswerKind::kRootOk, answer);
  }
  // The input is read before the box goes, and the box goes before the action runs, so that
  // an action that opens the next root box does not find this one still open.
  std::vector<char> input(kRootBoxInputBytes, '\0');
  if (const CCtrlEdit* edit = m_pMsgBoxQ->GetInputEdit()) {
    input.resize(std::max<std::size_t>(kRootBoxInputBytes, static_cast<std::size_t>(edit->GetMaxLen()) + 1));
    m_pMsgBoxQ->GetEditText(input.data());
  }
  CloseRootMsgBox();
  answer.input = input.data();
  answer.number = InputNumber(input.data());
  return RunBoxAnswer(*this, BoxAnswerKind::kRootInput, answer);
}

void CMainWnd::OpenRootMsgBox(int id, int word, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::OpenRootMsgBox");
  CCtrlMsgBoxQ* box = id == kCmdMsgBoxOk
                          ? new CCtrlMsgBoxQ(word, kCmdMsgBoxOk, static_cast<int>(lParam), 0)
                          : new CCtrlMsgBoxQ(kRootBoxInputKind, kCmdMsgBoxInput, word, static_cast<int>(lParam));
  m_pMsgBoxQ = box;
  if (id == kCmdMsgBoxOk && lParam == kEnterGameRequest && g_pSelfData) g_pSelfData->HoldInput();
  OpenChild(box, wndopening::kMsgBox, [this, box] {
    box->Create(this, 0, 0);
    const POINT place = tk::ScreenWidth() == kWideScreen ? kRootBoxPlaceWide : kRootBoxPlace;
    box->Move(place.x, place.y);
  });
}

// The box may be answering from its own button or its time-out: the toolkit then keeps it
// until the next frame, deaf and hidden.
void CMainWnd::CloseRootMsgBox() {
  TRACE_SCOPE("CMainWnd::CloseRootMsgBox");
  CControl* box = m_pMsgBoxQ;
  m_pMsgBoxQ = nullptr;
  RemoveControl(&box);
}

void CMainWnd::SetMsgText(const char* text) {
  if (m_pMsgBoxQ) m_pMsgBoxQ->ShowText(text);
}
