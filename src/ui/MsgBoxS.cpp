/*
 * Takes a queued request, builds a box from its flags and delivers one answer. The constructor
 * pops the request, OnCreate lays out the controls, and buttons, keys and edit notifications lead
 * to Answer. StartClosing marks the box as answered and queues its removal, so the box still
 * exists while the root window handles the command. OnDraw runs the time-out and scrolls the text.
 */
#include "ui/MsgBoxS.h"

#include <string_view>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CCtrlMsgBoxS, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CCtrlMsgBoxS, 44)

namespace {

constexpr int kCascadeStep = 20;
constexpr char kReplySeparator = 0x0C;
constexpr int kServerCommandWithNotice = 4020;
constexpr int kNoticeCommand = 4388;

// Wraps a coordinate into [0, range) when the range is positive.
int Wrap(int value, int range) { return range > 0 ? value % range : value; }

}  // namespace

void PushMainFrameMsg(int code, int first, void* object) {
  PushFrameMsg(code, static_cast<WPARAM>(first), reinterpret_cast<LPARAM>(object), nullptr);
}

CCtrlMsgBoxS::CCtrlMsgBoxS() {
  m_bKeepFocus = 1;
  if (IMsgBoxQueue* queue = GetMsgBoxQueue()) {
    queue->AddMsgBoxTrack(this);
    // When no request waits, or no queue is installed, m_info keeps its defaults. The flags must
    // be read after this, since they choose the skin.
    queue->PopMsg(m_info);
  }
  const int style = (m_info.dwFlags & kMsgBoxInput) != 0 ? kMsgBoxSkinInput : kMsgBoxSkinPlain;
  SetSkinBase(style);
  m_nSkinBase = GetFrameTexNum(style);
  m_scroll.Start(GetTickCount());
  m_bDrawText = 1;
}

CCtrlMsgBoxS::~CCtrlMsgBoxS() {
  if (IMsgBoxQueue* queue = GetMsgBoxQueue()) {
    // Clears the answered box only if it is this one; another box may have answered since.
    if (queue->GetAnsweredBox() == this) queue->SetAnsweredBox(nullptr);
    queue->RemoveMsgBoxTrack(this);
  }
}

void CCtrlMsgBoxS::OnCreate() {
  TRACE_SCOPE("CCtrlMsgBoxS::OnCreate");
  CCtrlWindowS::OnCreate();
  m_nTextLeft = 32;
  m_nTextTop = 20;
  m_nTextWidth = 260;
  m_nTextHeight = 80;
  const bool input = (m_info.dwFlags & kMsgBoxInput) != 0;
  // Moves each button 60 pixels from the centre when there are two.
  const int gap = HasCancelButton() ? 120 : 0;
  const int buttonY = input ? 68 : 103;

  m_pOkButton = new CCtrlButtonS();
  AddControl(m_pOkButton, -1);
  m_pOkButton->Create(this, 0, 0, m_info.nOkButtonType, 1);
  m_pOkButton->Move((m_nWidth - m_pOkButton->m_nWidth - gap) / 2, buttonY);
  if (HasCancelButton()) {
    m_pCancelButton = new CCtrlButtonS();
    AddControl(m_pCancelButton, -1);
    m_pCancelButton->Create(this, 0, 0, m_info.nCancelButtonType, 1);
    m_pCancelButton->Move((m_nWidth + gap - m_pCancelButton->m_nWidth) / 2, buttonY);
  }
  if (input) {
    m_pInputEdit = new CCtrlEdit();
    AddControl(m_pInputEdit, -1);
    m_pInputEdit->Create(this, 1, -1, 0xFFFFFFFF, 1, 28, 105, 262, 18);
    if ((m_info.dwFlags & kMsgBoxInputLimit) != 0) m_pInputEdit->SetMaxLen(m_info.nInputLimit);
    if ((m_info.dwFlags & kMsgBoxDigits) != 0) m_pInputEdit->SetNumberOnly(true);
    // The edit and the check box each take height from the text area: an input box keeps 80 - 28 =
    // 52 pixels for text.
    m_nTextHeight -= 28;
    m_pInputEdit->SetFocus();
  }
  if ((m_info.dwFlags & kMsgBoxCheck) != 0) {
    m_pCheckBox = new CCtrlButtonS();
    AddControl(m_pCheckBox, -1);
    m_pCheckBox->Create(this, 0, 0, tk::kCheckBoxType, 2);
    m_pCheckBox->SetText(m_info.strCheckCaption.c_str());
    // Beside the box, whatever the caption's width.
    m_pCheckBox->PlaceCaptionAt(m_pCheckBox->m_nWidth + 5);
    m_pCheckBox->Move(35, buttonY - 5 - m_pCheckBox->m_nHeight);
    m_pCheckBox->SetState(m_info.byCheck != 0 ? 1 : 0);
    // A check box 15 pixels high leaves 80 + 2 - 15 = 67 pixels in a plain box.
    m_nTextHeight += 2 - m_pCheckBox->m_nHeight;
  }
  IMsgBoxQueue* queue = GetMsgBoxQueue();
  const CCtrlMsgBoxS* top = queue != nullptr ? queue->GetTopMsgBox() : nullptr;
  // The box joined the list in its constructor, so it may find itself here and then keeps its
  // place.
  if (top != nullptr && top != this) PlaceBelow(top);
}

void CCtrlMsgBoxS::PlaceBelow(const CCtrlMsgBoxS* other) {
  // Steps 20 pixels right and down and wraps before leaving the screen. With a screen 800 wide and
  // a box of 320, x 470 gives 490 % 480 = 10.
  MoveScreen(Wrap(other->m_nScreenX + kCascadeStep, tk::ScreenWidth() - m_nWidth),
             Wrap(other->m_nScreenY + kCascadeStep, tk::ScreenHeight() - m_nHeight));
}

bool CCtrlMsgBoxS::SetFocus() {
  if (m_pInputEdit != nullptr) return m_pInputEdit->SetFocus();
  return CCtrlWindowS::SetFocus();
}

bool CCtrlMsgBoxS::IsChecked() const { return m_pCheckBox != nullptr && m_pCheckBox->GetState() != 0; }

const char* CCtrlMsgBoxS::GetInputString() const {
  return m_pInputEdit != nullptr ? m_pInputEdit->GetText() : nullptr;
}

int CCtrlMsgBoxS::GetInputValue() const { return m_pInputEdit != nullptr ? m_pInputEdit->GetValue() : 0; }

// Joins the typed text and the request's suffix, with the separator only when both are present.
// The result is cut at a character boundary to fit the reply buffer.
std::string CCtrlMsgBoxS::BuildReplyText() const {
  std::string reply;
  if ((m_info.dwFlags & kMsgBoxInput) != 0 && m_pInputEdit != nullptr) reply = m_pInputEdit->GetText();
  if (!m_info.strReplySuffix.empty()) {
    if (!reply.empty()) reply.push_back(kReplySeparator);
    reply += m_info.strReplySuffix;
  }
  reply.resize(GbkFitLength(reply, kReplyBufferSize - 1));
  return reply;
}

// Sends the chosen command by one of three routes: a server reply, a guide step or a message to
// the root window. StartClosing comes first, so a second click or key press finds the box answered
// and sends nothing.
void CCtrlMsgBoxS::Answer(bool ok) {
  TRACE_SCOPE("CCtrlMsgBoxS::Answer");
  if (!StartClosing()) return;
  // Recorded before the command goes out, because the receiver may read the input and check box
  // through the queue.
  if (IMsgBoxQueue* queue = GetMsgBoxQueue()) queue->SetAnsweredBox(this);
  const int command = ok ? m_info.nOkCmd : m_info.nCancelCmd;
  if (command == 0) return;
  if ((m_info.dwFlags & kMsgBoxServer) != 0) {
    // For a server box the command number is the reply id, so a zero id has already returned above
    // without a reply.
    if (g_pGameControl != nullptr) g_pGameControl->SEND_Messagebox_Reply(command, BuildReplyText().c_str());
    if (command == kServerCommandWithNotice && m_pRootWnd != nullptr) m_pRootWnd->Msg(kNoticeCommand, 1, 0);
    return;
  }
  if (ok && (m_info.dwFlags & kMsgBoxNewbie) != 0) {
    const ToolkitServices& services = GetToolkitServices();
    GuideStepRef step;
    // The garden guide is tried first, and only the first guide with a current step advances. The
    // request's own command is not sent in this case.
    for (int guide : {kGuideGarden, kGuideRestaurant}) {
      if (GetGuideStep(guide, step)) {
        if (services.nextGuideStep) services.nextGuideStep(guide);
        break;
      }
    }
    return;
  }
  // The close message is already queued by StartClosing, so a command that only closes needs no
  // sending.
  if (command == kCmdCloseMsgBox || m_pRootWnd == nullptr) return;
  const int value = ok ? m_info.nOkValue : m_info.nCancelValue;
  void* object = ok ? m_info.pOkObject : m_info.pCancelObject;
  m_pRootWnd->Msg(command, static_cast<WPARAM>(value), reinterpret_cast<LPARAM>(object));
}

void CCtrlMsgBoxS::OnClickOkButton() { Answer(true); }

void CCtrlMsgBoxS::OnClickCancelBt() { Answer(false); }

// Closes without sending either command, unlike Cancel.
void CCtrlMsgBoxS::OnClickCloseButton() {
  TRACE_SCOPE("CCtrlMsgBoxS::OnClickCloseButton");
  // The close button is still on the stack: the box goes at the next frame.
  StartClosing();
}

bool CCtrlMsgBoxS::StartClosing() {
  // Keeps the close message from being queued twice for the same box.
  if (m_bAnswered != 0) return false;
  m_bAnswered = 1;
  PushMainFrameMsg(kCmdCloseMsgBox, 0, this);
  return true;
}

bool CCtrlMsgBoxS::KillFocus(CControl* newFocus) {
  if (m_bAnswered == 0) return CCtrlWindowS::KillFocus(newFocus);
  // Answered, the box lets the focus go where its answer gives it (the name field of a refused
  // name); otherwise it keeps the keys until it goes, and the focus goes back where it was.
  const BYTE keep = m_bKeepFocus;
  // Lowered only for this call and then restored, so the keep-focus setting itself does not
  // change.
  m_bKeepFocus = 0;
  const bool given = CCtrlWindowS::KillFocus(newFocus);
  m_bKeepFocus = keep;
  return given;
}

bool CCtrlMsgBoxS::OnKeyDown(int, WPARAM first) {
  TRACE_SCOPE("CCtrlMsgBoxS::OnKeyDown");
  switch (first & 0xFF) {
    case VK_RETURN: OnClickOkButton(); return true;
    // Escape means Cancel where that button exists and OK where it does not.
    case VK_ESCAPE: Answer(!HasCancelButton()); return true;
    default: return false;
  }
}

bool CCtrlMsgBoxS::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCtrlMsgBoxS::Msg");
  switch (code) {
    case kNtClicked:
      if (m_pOkButton != nullptr && second == CtrlParam(m_pOkButton)) {
        OnClickOkButton();
        return true;
      }
      if (m_pCancelButton != nullptr && second == CtrlParam(m_pCancelButton)) {
        OnClickCancelBt();
        return true;
      }
      break;
    case kNtEditEnter: OnClickOkButton(); return true;
    case kNtEditEscape: Answer(!HasCancelButton()); return true;
    default: break;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

bool CCtrlMsgBoxS::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CCtrlMsgBoxS::OnLeftButtonUp");
  // The borders are exclusive. The release is passed on to the base window even when it toggles
  // the scrolling.
  const bool inText = x > m_nTextLeft && x < m_nTextLeft + m_nTextWidth && y > m_nTextTop &&
                      y < m_nTextTop + m_nTextHeight;
  if (inText) ToggleScroll();
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CCtrlMsgBoxS::ToggleScroll() { m_scroll.Toggle(GetTickCount()); }

void CCtrlMsgBoxS::OnDraw() {
  TRACE_SCOPE("CCtrlMsgBoxS::OnDraw");
  const DWORD now = GetTickCount();
  if ((m_info.dwFlags & kMsgBoxTimed) != 0 && m_bAnswered == 0) {
    // Time runs from queueing, not from opening: a box that waited 4 seconds of a 10-second limit
    // opens with 6 left.
    const DWORD elapsed = now - m_info.dwQueuedTick;
    if (elapsed < m_info.dwTimeout) {
      const bool input = GetSkinBase() == kMsgBoxSkinInput;
      const BarRect rect = input ? BarRect{24, 132, 268, 2} : BarRect{24, 136, 274, 2};
      DrawPerLine(rect, static_cast<float>(elapsed) / static_cast<float>(m_info.dwTimeout), true);
    } else {
      // Queued ahead of the close message rather than sent directly, so the command is not handled
      // in the middle of this draw.
      if (m_info.nCancelCmd != 0) PushMainFrameMsg(m_info.nCancelCmd, m_info.nCancelValue, m_info.pCancelObject);
      StartClosing();
    }
  }
  const int offset = m_scroll.Update(now);
  if (m_bDrawText != 0) {
    tk::DrawScrollText(m_nScreenX + m_nTextLeft, m_nScreenY + m_nTextTop, m_info.strText.c_str(), 0xFFFFFFFF,
                       m_nTextWidth, m_nTextHeight, offset, 16, 4, 0);
  }
}
