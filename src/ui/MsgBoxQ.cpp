/*
 * Builds a message box from a kind and a type, draws its text and reports the user's choice. The
 * constructor takes the time-out and variant, Create picks the skin and centres the window, and
 * OnCreate adds the buttons and input. Clicks, keys, edit notifications and the time-out all end
 * in OnClickOKButton or OnClickCancelButton, which answer the server or send the stored function,
 * then send the reply command to the root window. Server questions are read from g_ServerQuestion,
 * both when the box is built and when it is answered.
 */
#include "ui/MsgBoxQ.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/MsgBoxInfo.h"
#include "ui/SymboledEdit.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CCtrlMsgBoxQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CCtrlMsgBoxQ, 44)

ServerQuestion g_ServerQuestion;

namespace {

constexpr int kStylePlain = 17;
constexpr int kStyleInput = 18;
constexpr int kBoxButtonY = 103;
constexpr int kInputButtonY = 68;
constexpr int kAnswerEditX = 28;
constexpr int kAnswerEditY = 105;
constexpr int kAnswerEditWidth = 262;
constexpr int kSymbolInputWidth = 242;
constexpr int kAnswerEditHeight = 18;
constexpr int kTextLeft = 35;
constexpr int kBoxTextTop = 28;
constexpr int kBoxLinePitch = 16;
constexpr int kByteAdvance = 6;
constexpr BYTE kHighlightPalette = 254;
constexpr int kClickableKind = 14;

// The server question's answer; nothing without the game-control object.
void ReplyToServer(DWORD replyId, const char* answer) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Messagebox_Reply(static_cast<int>(replyId), answer);
}

}  // namespace

std::vector<MsgBoxTextPiece> SplitMsgBoxText(const std::string& text) {
  std::vector<MsgBoxTextPiece> pieces;
  const std::size_t length = text.size();
  std::size_t pos = 0;
  int line = 0;
  int pen = kTextLeft;
  bool inside = false;
  while (pos < length) {
    const std::size_t start = pos;
    if (text[pos] == '<') inside = true;
    // Taken before the scan, because reaching ">" clears the state while the piece that ends there
    // is still highlighted. The state survives a line break, so a bracketed part may run over
    // several lines.
    const bool highlight = inside;
    const std::size_t limit = std::min(length, start + CCtrlMsgBoxQ::kLineWidth);
    std::size_t end = length;
    std::size_t next = length;
    bool newLine = false;
    // Steps over an opening "<", which would otherwise end its own piece at zero length.
    std::size_t i = text[pos] == '<' ? pos + 1 : pos;
    for (; i < limit; ++i) {
      const char c = text[i];
      if (c == '\n') {
        end = i;
        next = i + 1;
        newLine = true;
        break;
      }
      if (c == '<') {
        end = next = i;
        break;
      }
      if (c == '>') {
        end = next = i + 1;
        inside = false;
        break;
      }
    }
    // Reaching the limit at the very end of the text is not a cut: end and next already stand at
    // the text's length.
    if (i == limit && limit < length) {
      // Cut at the line width, never between the two bytes of a character.
      end = next = start + GbkFitLength(std::string_view(text).substr(start), limit - start);
      newLine = true;
    }
    // A line feed at the start of a pass gives no piece but still moves to the next line, so blank
    // lines are kept.
    if (end > start) pieces.push_back({text.substr(start, end - start), line, pen, highlight});
    pen += kByteAdvance * static_cast<int>(end - start);
    if (newLine) {
      ++line;
      pen = kTextLeft;
    }
    // Advances by at least one byte, so the loop ends whatever the cut returned.
    pos = std::max(next, start + 1);
  }
  return pieces;
}

CCtrlMsgBoxQ::CCtrlMsgBoxQ(int kind, int replyCommand, int type, int context)
    : m_nContext(context), m_nReplyCommand(replyCommand), m_nType(type), m_nKind2(kind) {
  m_bKeepFocus = 1;
  m_dwCreateTick = GetTickCount();
  // The question must be filled before the box is constructed, as its time-out is read only here.
  // A value of 30 seconds becomes 30000 milliseconds.
  if (type == kMsgBoxQServerQuestion && g_ServerQuestion.timeoutSeconds != 0) {
    m_dwTimeout = static_cast<DWORD>(g_ServerQuestion.timeoutSeconds) * 1000;
  }
  // This type only changes which edit CreateInput makes; the kind must still be one with input, or
  // no edit appears.
  if (type == kMsgBoxQSymbolVariant) {
    m_bSymbol = 1;
    m_bKeepFocus = 0;
  }
}

CCtrlMsgBoxQ::~CCtrlMsgBoxQ() {
  // Only this box hands its placement on: the next box of the class starts from it.
  if (m_bSavedPosAsIs != 0) SetSavedPos(m_nX, m_nY);
  SetSavedPage(m_nCurPage);
  SetSavedState(GetState());
  SetFirstOpen(false);
}

bool CCtrlMsgBoxQ::Create(CControl* parent, int, int) {
  TRACE_SCOPE("CCtrlMsgBoxQ::Create");
  switch (m_nKind2) {
    case kMsgBoxQOk:
    case kMsgBoxQOkCancel:
      SetSkinBase(kMsgBoxSkinPlain);
      m_nSkinBase = GetFrameTexNum(kStylePlain);
      break;
    case kMsgBoxQInput:
    case kMsgBoxQInputCancel:
      SetSkinBase(kMsgBoxSkinInput);
      m_nSkinBase = GetFrameTexNum(kStyleInput);
      break;
    default:
      // An unknown kind becomes a plain OK box, so HasInput and HasCancel both answer false later.
      m_nKind2 = kMsgBoxQOk;
      m_nSkinBase = GetFrameTexNum(kStylePlain);
      break;
  }
  if (!CCtrlWindowS::Create(parent, 0)) return false;
  // Centring waits until the base has created the window, because it needs the window's width and
  // height.
  Move((tk::ScreenWidth() - m_nWidth) / 2, (tk::ScreenHeight() - m_nHeight) / 2);
  return true;
}

void CCtrlMsgBoxQ::OnCreate() {
  TRACE_SCOPE("CCtrlMsgBoxQ::OnCreate");
  CCtrlWindowS::OnCreate();
  m_pCheckBox = new CCtrlButtonS();
  AddControl(m_pCheckBox, -1);
  m_pCheckBox->Create(this, 0, 0, tk::kCheckBoxType, 2);
  // Starts the check box hidden and disabled until a caller supplies a caption.
  SetCheck(nullptr);

  m_pOkButton = new CCtrlButtonS();
  AddControl(m_pOkButton, -1);
  m_pOkButton->Create(this, 0, 0, tk::kOkButtonType, 1);
  // The gap pushes the two buttons apart evenly. In a window 320 wide with buttons of 60, OK lands
  // at 80 and Cancel at 180; without Cancel, OK stands at 130.
  const int gap = HasCancel() ? 100 : 0;
  m_pOkButton->Move((m_nWidth - m_pOkButton->m_nWidth - gap) / 2, kBoxButtonY);
  if (HasCancel()) {
    m_pCancelButton = new CCtrlButtonS();
    AddControl(m_pCancelButton, -1);
    m_pCancelButton->Create(this, 0, 0, tk::kCancelButtonType, 1);
    m_pCancelButton->Move((m_nWidth - m_pCancelButton->m_nWidth + gap) / 2, kBoxButtonY);
  }
  if (HasInput()) {
    CreateInput();
    // Input boxes raise the buttons to make room for the edit below them at y 105.
    m_pOkButton->Move(m_pOkButton->m_nX, kInputButtonY);
    if (m_pCancelButton != nullptr) m_pCancelButton->Move(m_pCancelButton->m_nX, kInputButtonY);
  }
}

// The symbol variant types into an edit with the symbol palette, the other boxes into a plain
// edit.
void CCtrlMsgBoxQ::CreateInput() {
  // Only one of the two input pointers gets set. Code that needs the edit in either case must go
  // through GetInputEdit.
  if (m_bSymbol != 0) {
    m_pSymbolInput = new CSymboledEdit();
    AddControl(m_pSymbolInput, -1);
    m_pSymbolInput->Create(this, kAnswerEditX, kAnswerEditY, kSymbolInputWidth);
    return;
  }
  m_pInputEdit = new CCtrlEdit();
  AddControl(m_pInputEdit, -1);
  m_pInputEdit->Create(this, 1, -1, 0xFFFFFFFF, 1, kAnswerEditX, kAnswerEditY, kAnswerEditWidth, kAnswerEditHeight);
}

void CCtrlMsgBoxQ::ShowText(const char* text) {
  if (text != nullptr) m_strText = text;
}

// Hides the box first, so a null caption removes it. A caption given after OnCreate is placed
// above the OK button's final row, which differs between input and plain boxes.
void CCtrlMsgBoxQ::SetCheck(const char* caption) {
  TRACE_SCOPE("CCtrlMsgBoxQ::SetCheck");
  m_strCaption.clear();
  if (m_pCheckBox == nullptr) return;
  m_pCheckBox->SetShow(false);
  m_pCheckBox->SetEnable(false);
  if (caption == nullptr) return;
  m_strCaption = caption;
  const int captionWidth = STRLEN(caption, 1);
  m_pCheckBox->SetShow(true);
  m_pCheckBox->SetEnable(true);
  const int y = m_pOkButton != nullptr ? m_pOkButton->m_nY - m_pCheckBox->m_nHeight - 5 : 0;
  // Centres box, 5-pixel gap and caption as one group. With a window of 320, a caption of 80 and a
  // box of 15, the box goes to 110 and DrawText starts the caption at 130.
  m_pCheckBox->Move((m_nWidth - captionWidth - m_pCheckBox->m_nWidth - 5) / 2, y);
}

bool CCtrlMsgBoxQ::IsChecked() const { return m_pCheckBox != nullptr && m_pCheckBox->GetState() == 1; }

CCtrlEdit* CCtrlMsgBoxQ::GetInputEdit() const {
  if (m_pInputEdit != nullptr) return m_pInputEdit;
  return m_pSymbolInput != nullptr ? m_pSymbolInput->GetEdit() : nullptr;
}

void CCtrlMsgBoxQ::GetEditText(char* destination) const {
  const CCtrlEdit* edit = GetInputEdit();
  // Without an input edit the caller's buffer is left untouched, not even terminated.
  if (destination == nullptr || edit == nullptr) return;
  const char* text = edit->GetText();
  const std::size_t length = std::min(std::strlen(text), static_cast<std::size_t>(edit->GetMaxLen()));
  std::memcpy(destination, text, length);
  destination[length] = '\0';
}

bool CCtrlMsgBoxQ::SetEditText(const char* text) {
  CCtrlEdit* edit = GetInputEdit();
  if (edit == nullptr || text == nullptr) return false;
  edit->SetText(text);
  // Reads the text back, so the result is false when the edit did not keep it exactly.
  return std::strcmp(edit->GetText(), text) == 0;
}

bool CCtrlMsgBoxQ::SetFocus() {
  if (CCtrlEdit* edit = GetInputEdit()) return edit->SetFocus();
  return CCtrlWindowS::SetFocus();
}

// Takes one of two first steps, a server reply or the stored OK function, and then sends the reply
// command. That command carries type and context only when no function was sent; after a function
// it carries zeros.
void CCtrlMsgBoxQ::OnClickOKButton() {
  TRACE_SCOPE("CCtrlMsgBoxQ::OnClickOKButton");
  bool funcSent = false;
  if (m_nType == kMsgBoxQServerQuestion) {
    // The answer stays null in mode 0, and also when typed text is expected but the box has no
    // plain edit.
    const char* answer = nullptr;
    if (g_ServerQuestion.answerMode == 2) {
      answer = g_ServerQuestion.fixedText.c_str();
    } else if (g_ServerQuestion.answerMode != 0 && m_pInputEdit != nullptr) {
      answer = m_pInputEdit->GetText();
    }
    ReplyToServer(g_ServerQuestion.okReplyId, answer);
  } else if (m_okFunc.code != 0 && m_pRootWnd != nullptr) {
    m_pRootWnd->Msg(m_okFunc.code, m_okFunc.first, m_okFunc.second);
    funcSent = true;
  }
  if (m_pRootWnd == nullptr) return;
  if (funcSent) {
    m_pRootWnd->Msg(m_nReplyCommand, 0, 0);
  } else {
    m_pRootWnd->Msg(m_nReplyCommand, static_cast<WPARAM>(m_nType), static_cast<LPARAM>(m_nContext));
  }
}

void CCtrlMsgBoxQ::OnClickCancelButton() {
  TRACE_SCOPE("CCtrlMsgBoxQ::OnClickCancelButton");
  if (m_nType == kMsgBoxQServerQuestion) {
    // Typed text is not sent on Cancel; only the fixed text of mode 2 goes along.
    const char* answer = g_ServerQuestion.answerMode == 2 ? g_ServerQuestion.fixedText.c_str() : nullptr;
    ReplyToServer(g_ServerQuestion.cancelReplyId, answer);
  } else if (m_cancelFunc.code != 0 && m_pRootWnd != nullptr) {
    m_pRootWnd->Msg(m_cancelFunc.code, m_cancelFunc.first, m_cancelFunc.second);
  }
  if (m_pRootWnd != nullptr) m_pRootWnd->Msg(m_nReplyCommand, 0, 0);
}

bool CCtrlMsgBoxQ::OnEnter() {
  // A default control set by the owner takes Enter ahead of the OK button.
  if (m_pDefault != nullptr) return m_pDefault->OnClick(0);
  if (m_pOkButton != nullptr) {
    OnClickOKButton();
    return true;
  }
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) {
    if (child->m_nKind == kClickableKind) return child->OnClick(0);
  }
  return false;
}

void CCtrlMsgBoxQ::OnEscape() {
  // In a box without Cancel, Escape counts as OK.
  if (m_pCancelButton != nullptr) {
    OnClickCancelButton();
  } else if (m_pOkButton != nullptr) {
    OnClickOKButton();
  }
}

bool CCtrlMsgBoxQ::OnKeyDown(int, WPARAM first) {
  TRACE_SCOPE("CCtrlMsgBoxQ::OnKeyDown");
  switch (first & 0xFF) {
    case VK_RETURN: return OnEnter();
    case VK_ESCAPE: OnEscape(); return true;
    // Other keys are reported as handled, so they go no further from here.
    default: return true;
  }
}

bool CCtrlMsgBoxQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCtrlMsgBoxQ::Msg");
  if (code == kNtClicked && m_pOkButton != nullptr && second == CtrlParam(m_pOkButton)) {
    OnClickOKButton();
    return true;
  }
  if (code == kNtClicked && m_pCancelButton != nullptr && second == CtrlParam(m_pCancelButton)) {
    OnClickCancelButton();
    return true;
  }
  if (code == kNtEditEnter) {
    OnEnter();
    return true;
  }
  if (code == kNtEditEscape) {
    OnEscape();
    return true;
  }
  // The plain edit gets the remaining messages before the window does; the symbol input is not
  // offered them here.
  if (m_pInputEdit != nullptr && m_pInputEdit->Msg(code, first, second)) return true;
  return CCtrlWindowS::Msg(code, first, second);
}

void CCtrlMsgBoxQ::DrawText() {
  const DWORD highlight = GetPaletteColor(kHighlightPalette);
  for (const MsgBoxTextPiece& piece : SplitMsgBoxText(m_strText)) {
    tk::DrawText(m_nScreenX + piece.x, m_nScreenY + kBoxTextTop + kBoxLinePitch * piece.line, piece.text.c_str(),
                 FadeMasked(piece.highlight ? highlight : 0xFFFFFFFF), 1, 0, 0, piece.highlight ? 1 : 0);
  }
  if (m_pCheckBox != nullptr && m_pCheckBox->m_bShow != 0 && !m_strCaption.empty()) {
    tk::DrawText(m_pCheckBox->m_nScreenX + m_pCheckBox->m_nWidth + 5, m_pCheckBox->m_nScreenY + 3,
                 m_strCaption.c_str(), FadeMasked(0xFFFFFFFF), 1, 0, 0, 0);
  }
}

void CCtrlMsgBoxQ::CheckTimeout() {
  if (m_dwTimeout == 0) return;
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives 32
  // milliseconds.
  const DWORD elapsed = GetTickCount() - m_dwCreateTick;
  if (elapsed < m_dwTimeout) {
    const BarRect rect = HasInput() ? BarRect{24, 132, 268, 2} : BarRect{24, 136, 274, 2};
    DrawPerLine(rect, static_cast<float>(elapsed) / static_cast<float>(m_dwTimeout), true);
    return;
  }
  // Zeroed before the answer, so a box that stays open does not cancel again on the next draw.
  m_dwTimeout = 0;
  OnClickCancelButton();
}

void CCtrlMsgBoxQ::Draw() {
  TRACE_SCOPE("CCtrlMsgBoxQ::Draw");
  CCtrlWindowS::Draw();
  DrawText();
  // Last: the answer may make the main window close the box.
  CheckTimeout();
}
