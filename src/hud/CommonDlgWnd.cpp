/*
 * Turns one description from the server into a small dialog and sends the player's answer back.
 * CreateWithParam makes the object and SetWndStyle parses the record into m_style; this has to
 * come before OnCreate, which picks the buttons, the field and the focus from the parsed flags.
 * Both a click and an expired time limit end in Msg and Answer, which sends the result and asks
 * the root to close the dialog. Draw advances the text and watches the time limit. The place of
 * the latest dialog is shared by all dialogs of this class.
 */
#include "hud/CommonDlgWnd.h"

#include <cstring>
#include <new>
#include <vector>

#include "core/Trace.h"
#include "hud/HudRoot.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/Tlv.h"
#include "platform/Time.h"
#include "ui/ButtonR.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS_PARAM(CCommonDlgWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CCommonDlgWnd, CCommonDlgWnd::kStylePlain)

namespace {

constexpr RECT kTextArea{20, 28, 280, 108};  // x, y, x + 260, y + 80
constexpr int kFieldShrink = 28;
constexpr int kButtonGap = 100;
constexpr int kButtonRow = 103;
constexpr int kFieldButtonRow = 68;
constexpr int kFieldX = 28;
constexpr int kFieldY = 105;
constexpr int kFieldWidth = 262;
constexpr int kFieldHeight = 18;
constexpr CCtrlWindowS::BarRect kLimitBar{24, 136, 274, 2};
constexpr CCtrlWindowS::BarRect kFieldLimitBar{24, 131, 268, 2};
// The answer's own item types follow the description's types 0 to 5, so they stay distinct from
// the echo, which goes back under its original type 5.
constexpr WORD kAnswerButtonItem = 7;
constexpr WORD kAnswerEditItem = 6;

// The place given to the latest dialog, kept after that dialog has gone. While s_bCascaded is
// false the coordinates are stale and the next dialog is centred.
bool s_bCascaded = false;
int s_nLastX = 0;
int s_nLastY = 0;

}  // namespace

// Walks the items once and overwrites the matching members, so an absent item keeps its default
// and a repeated one takes its last value.
void CCommonDlgWnd::tagWndStyle::InitialData(const BYTE* data, std::size_t length) {
  TRACE_SCOPE("CCommonDlgWnd::tagWndStyle::InitialData");
  std::size_t at = 0;
  while (data != nullptr && length - at >= sizeof(TlvRecord)) {
    TlvRecord head;
    // Items have arbitrary lengths, so a header may start at an unaligned address; copying it
    // avoids a misaligned read.
    std::memcpy(&head, data + at, sizeof head);
    at += sizeof head;
    // Checked before the position moves on, so `at` cannot pass `length` and the unsigned `length
    // - at` in the loop test cannot wrap. With 10 bytes and a first item of length 6, `at` goes 0,
    // 4, 10 and the loop ends.
    if (head.length > length - at) return;
    const BYTE* item = data + at;
    at += head.length;
    switch (head.type) {
      case kFlags:
        if (head.length >= sizeof(DWORD)) std::memcpy(&dwFlags, item, sizeof(DWORD));
        break;
      case kText: strText.assign(reinterpret_cast<const char*>(item), head.length); break;
      // Assigned with its length, because the zero bytes between the choices must survive for
      // FillChoices.
      case kChoice: strChoice.assign(reinterpret_cast<const char*>(item), head.length); break;
      case kDefButton:
        if (head.length >= sizeof(WORD)) std::memcpy(&wDefButton, item, sizeof(WORD));
        break;
      case kTimeLimit:
        if (head.length >= sizeof(WORD)) std::memcpy(&wTimeLimit, item, sizeof(WORD));
        break;
      case kEcho: strEcho.assign(reinterpret_cast<const char*>(item), head.length); break;
      default: return;
    }
  }
}

CCtrlBaseTag* CCommonDlgWnd::CreateWithParam(std::uintptr_t param) {
  auto* dialog = new (std::nothrow) CCommonDlgWnd;
  if (dialog != nullptr && param != 0) dialog->SetWndStyle(*reinterpret_cast<const CommonDlgHandOver*>(param));
  return dialog;
}

void CCommonDlgWnd::SetWndStyle(const CommonDlgHandOver& record) {
  TRACE_SCOPE("CCommonDlgWnd::SetWndStyle");
  m_style.nDialogId = record.dialogId;
  // Tested before the cast, as a negative length would turn into a huge size.
  if (record.length > 0) m_style.InitialData(record.data, static_cast<std::size_t>(record.length));
  // Has to follow the parsing: HasField reads the flags that InitialData may just have replaced.
  SetSkinBase(HasField() ? kStyleField : kStylePlain);
}

void CCommonDlgWnd::OnCreate() {
  TRACE_SCOPE("CCommonDlgWnd::OnCreate");
  m_nSkinBase = GetFrameTexNum(GetSkinBase());
  CCtrlWindowS::OnCreate();
  // The full text area must be set before CreateField, which cuts its lower part off when there is
  // a field.
  m_rcText = kTextArea;
  CreateButtons();
  CreateField();
  Place();
  // A capturing dialog keeps the focus, and while it holds it the root hands it the keys and
  // the buttons.
  if ((m_style.dwFlags & kFlagCapture) != 0) m_bKeepFocus = 1;
  if ((m_style.dwFlags & (kFlagCapture | kFlagFocus)) != 0) SetFocus();
  // Comes after the dialog's own SetFocus, so a plain edit field ends up with the focus. A choice
  // field starts with its first choice instead.
  if (m_pEdit != nullptr) {
    if ((m_style.dwFlags & kFlagChoice) == 0)
      m_pEdit->SetFocus();
    else if (!m_style.strChoice.empty())
      m_pEdit->SetText(m_style.strChoice.c_str());
  }
  m_scroll.Start(GetTickCount());
  m_dwLimitStart = GetTickCount();
}

// Makes the buttons the flags ask for at 0, 0 and moves them afterwards, since their places depend
// on their widths and on whether both exist.
void CCommonDlgWnd::CreateButtons() {
  const int row = HasField() ? kFieldButtonRow : kButtonRow;
  if ((m_style.dwFlags & kFlagOk) != 0) {
    m_pOkButton = new CCtrlButtonS;
    AddControl(m_pOkButton, -1);
    m_pOkButton->Create(this, 0, 0, tk::kOkButtonType, 1);
  }
  if ((m_style.dwFlags & kFlagCancel) != 0) {
    m_pCancelButton = new CCtrlButtonS;
    AddControl(m_pCancelButton, -1);
    m_pCancelButton->Create(this, 0, 0, tk::kCancelButtonType, 1);
  }
  // Two buttons are centred as a pair, a single one by itself. With a window 322 wide and buttons
  // 60 wide, the pair stands at 81 and 181, and a lone button at 131.
  const int gap = m_pOkButton != nullptr && m_pCancelButton != nullptr ? kButtonGap : 0;
  if (m_pOkButton != nullptr) m_pOkButton->Move((m_nWidth - m_pOkButton->m_nWidth - gap) / 2, row);
  if (m_pCancelButton != nullptr) m_pCancelButton->Move((m_nWidth - m_pCancelButton->m_nWidth + gap) / 2, row);
}

// The choice flag wins over the edit flag. With both set, the choice field also accepts typing;
// with the choice flag alone, the player can just pick from the list.
void CCommonDlgWnd::CreateField() {
  if ((m_style.dwFlags & kFlagChoice) != 0) {
    auto* choice = new CChoiceEdit;
    AddControl(choice, -1);
    choice->Create(this, 1, -1, 0xFFFFFFFF, 1, kFieldX, kFieldY, kFieldWidth, kFieldHeight);
    if ((m_style.dwFlags & kFlagEdit) == 0) {
      choice->m_bTypingAllowed = 0;
      choice->SetText(m_style.strChoice.c_str());  // up to the first zero: the first choice
    }
    m_pEdit = choice;
  } else if ((m_style.dwFlags & kFlagEdit) != 0) {
    m_pEdit = new CCtrlEdit;
    AddControl(m_pEdit, -1);
    m_pEdit->Create(this, 1, -1, 0xFFFFFFFF, 1, kFieldX, kFieldY, kFieldWidth, kFieldHeight);
  }
  if (m_pEdit == nullptr) return;
  // The text area's bottom goes from 108 to 80, so the text ends above the field, which begins at
  // 105.
  m_rcText.bottom -= kFieldShrink;
  if ((m_style.dwFlags & kFlagNoSpace) != 0) m_pEdit->SetNoSpace(true);
}

// Returning early for no free space also avoids a division by zero. With 500 free, 350 gives 362,
// and 495 gives 507 % 500 = 7, back near the edge.
int CCommonDlgWnd::CascadeAxis(int previous, int freeSpace) {
  if (freeSpace <= 0) return 0;
  return (previous + kCascadeStep) % freeSpace;
}

void CCommonDlgWnd::ResetCascade() { s_bCascaded = false; }

// Needs the final window size, so it runs last among the layout steps of OnCreate. The cascade
// counts from where the previous dialog was first placed, not from where the player may have
// dragged it.
void CCommonDlgWnd::Place() {
  const int freeWidth = tk::ScreenWidth() - m_nWidth;
  const int freeHeight = tk::ScreenHeight() - m_nHeight;
  if (!s_bCascaded) {
    s_nLastX = freeWidth > 0 ? freeWidth / 2 : 0;
    s_nLastY = freeHeight > 0 ? freeHeight / 2 : 0;
    s_bCascaded = true;
  } else {
    s_nLastX = CascadeAxis(s_nLastX, freeWidth);
    s_nLastY = CascadeAxis(s_nLastY, freeHeight);
  }
  MoveScreen(s_nLastX, s_nLastY);
}

// An empty optional means there is no field and leaves item 6 out, while an empty text in an
// existing field still writes item 6 with length 0. The echo item is written even when it is
// empty.
std::string CCommonDlgWnd::BuildAnswer(int button, const std::optional<std::string>& editText,
                                       const std::string& echo) {
  std::string answer;
  const WORD pressed = static_cast<WORD>(button);
  TlvAppend(answer, kAnswerButtonItem, &pressed, sizeof pressed);
  if (editText) TlvAppend(answer, kAnswerEditItem, editText->data(), editText->size());
  TlvAppend(answer, tagWndStyle::kEcho, echo.data(), echo.size());
  return answer;
}

void CCommonDlgWnd::Answer(int button) {
  TRACE_SCOPE("CCommonDlgWnd::Answer");
  // One dialog gives one answer: a second click, or a time limit that expires after a click, stops
  // here. The flag is set before anything is sent.
  if (m_bAnswered) return;
  m_bAnswered = true;
  std::optional<std::string> editText;
  if (m_pEdit != nullptr) editText = m_pEdit->GetText();
  const std::string answer = BuildAnswer(button, editText, m_style.strEcho);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Common_Dlg_Result(m_style.nDialogId, answer.data(), answer.size());
  // The close request comes last, after everything that reads this dialog's members.
  RootWndMsg(kCmdCommonDlg, 0, CtrlParam(this));
}

// Picks OK if it is the default and exists, otherwise Cancel, otherwise OK. The initial style has
// default 2 but just an OK button, so OK is pressed. The press goes through Msg like a real click.
void CCommonDlgWnd::PressDefault() {
  TRACE_SCOPE("CCommonDlgWnd::PressDefault");
  CCtrlButtonS* button = m_style.wDefButton == kAnswerOk && m_pOkButton != nullptr ? m_pOkButton : m_pCancelButton;
  if (button == nullptr) button = m_pOkButton;
  if (button != nullptr) {
    Msg(kNtClicked, 0, CtrlParam(button));
    return;
  }
  // Without buttons there is nothing to answer with: the dialog closes without a request, and the
  // flag keeps Draw from running the time limit again.
  m_bAnswered = true;
  RootWndMsg(kCmdCommonDlg, 0, CtrlParam(this));
}

void CCommonDlgWnd::FillChoices() {
  const std::string& choices = m_style.strChoice;
  std::size_t at = 0;
  while (at < choices.size()) {
    // The last choice needs no closing zero, as a failed search is cut to the string's size. "a",
    // zero, "b" gives the ends 1 and 3 and pushes "a" and "b"; a zero at the very end adds no
    // empty choice.
    const std::size_t end = std::min(choices.find('\0', at), choices.size());
    CEditPoper::PushChoice(choices.substr(at, end - at).c_str());
    at = end + 1;
  }
}

bool CCommonDlgWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCommonDlgWnd::Msg");
  if (code == kNtClicked && second != 0) {
    if (m_pOkButton != nullptr && ParamCtrl(second) == m_pOkButton) {
      Answer(kAnswerOk);
      return true;
    }
    if (m_pCancelButton != nullptr && ParamCtrl(second) == m_pCancelButton) {
      Answer(kAnswerCancel);
      return true;
    }
  }
  if (code == kNtChoiceFill) {
    // The list is filled just for this dialog's own field, and before the root gets the command
    // for the list.
    if (m_pEdit != nullptr && ParamCtrl(second) == m_pEdit) FillChoices();
    RootWndMsg(kCmdChoicePoper, 1, second);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

bool CCommonDlgWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CCommonDlgWnd::OnLeftButtonUp");
  // Inside the text area, its borders excluded.
  if (x > m_rcText.left && x < m_rcText.right && y > m_rcText.top && y < m_rcText.bottom) m_scroll.Toggle(GetTickCount());
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

// The time limit is checked here, so a hidden dialog does not expire until it is drawn again,
// though its clock keeps running.
void CCommonDlgWnd::Draw() {
  TRACE_SCOPE("CCommonDlgWnd::Draw");
  CCtrlWindowS::Draw();
  if (!m_bShow) return;
  const int offset = m_scroll.Update(GetTickCount());
  tk::DrawScrollText(m_nScreenX + m_rcText.left, m_nScreenY + m_rcText.top, m_style.strText.c_str(), 0xFFFFFFFF,
                     m_rcText.right - m_rcText.left, m_rcText.bottom - m_rcText.top, offset, 16, 4, 0);
  if (m_style.wTimeLimit == 0 || m_bAnswered) return;
  // The unsigned difference stays right when the tick counter wraps past zero.
  const DWORD elapsed = GetTickCount() - m_dwLimitStart;
  const float fraction = static_cast<float>(elapsed) / (static_cast<float>(m_style.wTimeLimit) * 1000.0f);
  // A limit of 15 seconds gives 0.25 after 3750 ms. At exactly 1 the bar is still drawn; the
  // default button is pressed on the first draw after that.
  if (fraction > 1.0f) {
    PressDefault();
    return;
  }
  DrawPerLine(HasField() ? kFieldLimitBar : kLimitBar, fraction, true);
}
