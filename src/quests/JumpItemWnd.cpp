/*
 * Lists the server's destinations nine to a page and sends back the code of the one picked. The
 * hooks set by InstallJumpItemWnd hand in the raw body and the request id; the body is parsed into
 * m_destinations, and UpdatePage maps one page of it onto the fixed buttons. The choice is stored
 * nowhere but in the button states, which OnOk reads together with m_nPage. AssignData has to
 * follow OnCreate, because UpdatePage skips buttons that do not exist yet and OnCreate leaves them
 * hidden.
 */
#include "quests/JumpItemWnd.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "quests/QuestWndHelpers.h"
#include "ui/ButtonS.h"
#include "quests/Wiring.h"
#include "ui/MainWin.h"

IMPLEMENT_TAGCLASS(CJumpItemWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CJumpItemWnd, 44)

namespace {

constexpr int kCmdJumpList = 905;
constexpr int kPrevPageButton = 90;
constexpr int kNextPageButton = 91;
constexpr int kChoiceType = 146;
constexpr int kConfirmButtonRow = 103;
constexpr int kPairOffset = 50;
constexpr int kPageButtonInset = 30;
constexpr POINT kPrevPagePlace{0, 30};
constexpr POINT kNextPagePlace{0, 80};
constexpr POINT kFirstChoice{40, 23};
constexpr POINT kChoicePitch{75, 27};
constexpr std::size_t kNameOffset = 4;
constexpr std::size_t kDestinationNameBytes = 15;

void ShowIf(CCtrlButtonS* button, bool shown) {
  if (button == nullptr) return;
  button->SetEnable(shown);
  button->SetShow(shown);
}

void Hide(CCtrlButtonS* button) { ShowIf(button, false); }

}  // namespace

void InstallJumpItemWnd() {
  // The cast yields null for a null window or one of another class, and the call then does
  // nothing.
  FeatureWndCalls().jumpAssignData = [](CControl* window, const char* data, std::size_t length) {
    if (auto* list = dynamic_cast<CJumpItemWnd*>(window)) list->AssignData(data, length);
  };
  FeatureWndCalls().jumpSetTarget = [](CControl* window, LPARAM requestId) {
    if (auto* list = dynamic_cast<CJumpItemWnd*>(window)) list->SetTarget(static_cast<DWORD>(requestId));
  };
}

std::vector<CJumpItemWnd::Destination> CJumpItemWnd::ParseDestinations(const char* body, std::size_t length) {
  std::vector<Destination> destinations;
  if (body == nullptr) return destinations;
  // The test covers a whole record, so 45 bytes give records at 0 and 20 and the last 5 bytes are
  // dropped.
  for (std::size_t at = 0; at + kRecordBytes <= length; at += kRecordBytes) {
    Destination destination;
    // Copied bytewise because a record in the body need not be aligned for a WORD. The two bytes
    // after the code are skipped, as the name starts at offset 4.
    std::memcpy(&destination.code, body + at, sizeof destination.code);
    const char* name = body + at + kNameOffset;
    // The name field need not end in a NUL: without one all 15 bytes are taken, and the search
    // never leaves the record.
    destination.name.assign(name, static_cast<std::size_t>(std::find(name, name + kDestinationNameBytes, '\0') - name));
    destinations.push_back(std::move(destination));
  }
  return destinations;
}

void CJumpItemWnd::OnCreate() {
  TRACE_SCOPE("CJumpItemWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  SetCloseButton(0, kConfirmButtonRow, tk::kCancelButtonType);
  // The pair is centred 50 to either side of the middle, using each button's own width, so the
  // move comes after creation. In a window 300 wide with buttons 60 wide, cancel lands at 170 and
  // OK at 70.
  if (m_pCloseBtn != nullptr) m_pCloseBtn->Move(m_nWidth / 2 + kPairOffset - m_pCloseBtn->m_nWidth / 2, kConfirmButtonRow);
  m_pOk = CCtrlButtonS::AddTo(this, 0, kConfirmButtonRow, tk::kOkButtonType);
  m_pOk->Move(m_nWidth / 2 - kPairOffset - m_pOk->m_nWidth / 2, kConfirmButtonRow);
  m_pPrev = CCtrlButtonS::AddTo(this, 0, kPrevPagePlace.y, kPrevPageButton);
  m_pPrev->Move(m_nWidth - kPageButtonInset - m_pPrev->m_nWidth, kPrevPagePlace.y);
  m_pNext = CCtrlButtonS::AddTo(this, 0, kNextPagePlace.y, kNextPageButton);
  m_pNext->Move(m_nWidth - kPageButtonInset - m_pNext->m_nWidth, kNextPagePlace.y);
  Hide(m_pPrev);
  Hide(m_pNext);
  for (int i = 0; i < kButtons; ++i) {
    auto* button = new CCtrlButtonS;
    AddControl(button, -1);
    // Three to a row: button 5 is column 2 of row 1, at x 190 and y 50.
    button->Create(this, kFirstChoice.x + kChoicePitch.x * (i % 3), kFirstChoice.y + kChoicePitch.y * (i / 3), kChoiceType,
                   2);
    Hide(button);
    m_buttons[static_cast<std::size_t>(i)] = button;
  }
}

void CJumpItemWnd::AssignData(const char* body, std::size_t length) {
  TRACE_SCOPE("CJumpItemWnd::AssignData");
  m_destinations = ParseDestinations(body, length);
  UpdatePage();
}

void CJumpItemWnd::UpdatePage() {
  for (int i = 0; i < kButtons; ++i) {
    CCtrlButtonS* button = m_buttons[static_cast<std::size_t>(i)];
    if (button == nullptr) continue;
    // Button 2 on page 1 stands for entry 11.
    const std::size_t entry = static_cast<std::size_t>(m_nPage * kButtons + i);
    if (entry < m_destinations.size()) {
      button->SetText(m_destinations[entry].name.c_str());
      button->SetEnable(true);
      button->SetShow(true);
    } else {
      Hide(button);
    }
  }
  // More than one page: the page buttons lead to the rest.
  ShowIf(m_pPrev, m_nPage > 0);
  // With 18 destinations page 0 shows the button, since 9 is below 18; page 1 hides it, since 18
  // is not.
  ShowIf(m_pNext, static_cast<std::size_t>((m_nPage + 1) * kButtons) < m_destinations.size());
}

// Sets one button and clears the others, which makes the two-state buttons exclusive. An index of
// -1 matches none and clears them all.
void CJumpItemWnd::Choose(int index) {
  for (int i = 0; i < kButtons; ++i)
    if (CCtrlButtonS* button = m_buttons[static_cast<std::size_t>(i)]) button->SetState(i == index ? 1 : 0);
}

void CJumpItemWnd::OnOk() {
  TRACE_SCOPE("CJumpItemWnd::OnOk");
  const auto chosen = std::find_if(m_buttons.begin(), m_buttons.end(),
                                   [](const CCtrlButtonS* button) { return button != nullptr && button->GetState() != 0; });
  if (chosen == m_buttons.end()) {
    g_MsgBoxMgr.PopSimpleAlert("您还没有选择目标地点", 0, 0, nullptr, false);
    return;
  }
  const std::size_t entry = static_cast<std::size_t>(m_nPage * kButtons + (chosen - m_buttons.begin()));
  // A button past the end of the list names no destination, so nothing is sent and the window
  // stays open.
  if (entry >= m_destinations.size()) return;
  // The request id from SetTarget goes back with the code. Without a game control nothing is sent,
  // but the list still closes.
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_UsePopMove(static_cast<std::int32_t>(m_dwRequestId), m_destinations[entry].code);
  RootWndMsg(kCmdJumpList, 0, 0);
}

// A page change clears the choice: it would name another destination on the new page.
void CJumpItemWnd::TurnPage(int step) {
  const int page = m_nPage + step;
  // The negative test must come first, as the cast would turn a negative page into a huge number.
  // An empty list refuses every page.
  if (page < 0 || static_cast<std::size_t>(page * kButtons) >= m_destinations.size()) return;
  m_nPage = page;
  Choose(-1);
  UpdatePage();
}

bool CJumpItemWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CJumpItemWnd::Msg");
  if (code != kNtClicked) return CCtrlWindowS::Msg(code, first, second);
  CControl* sender = ParamCtrl(second);
  if (sender != nullptr && sender == m_pOk) {
    OnOk();
    return true;
  }
  if (sender != nullptr && (sender == m_pPrev || sender == m_pNext)) {
    TurnPage(sender == m_pPrev ? -1 : 1);
    return true;
  }
  for (int i = 0; i < kButtons; ++i) {
    // Button pointers are null before OnCreate, so without the sender test a click with no sender
    // would match button 0.
    if (sender != nullptr && sender == m_buttons[static_cast<std::size_t>(i)]) {
      Choose(i);
      return true;
    }
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// Cancelling sends the same close command as OK but no request.
void CJumpItemWnd::OnClickCloseButton() { RootWndMsg(kCmdJumpList, 0, 0); }
