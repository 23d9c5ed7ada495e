/*
 * Builds the input window and feeds it the server's prompt. InstallEditPopWnd registers a callback
 * that hands the prompt to SetTipText, which needs the controls made in OnCreate. The buttons go
 * to the base form through SetUpAnswer, and the base gets the typed text and the identity of the
 * input through the two overrides at the end.
 */
#include "quests/EditPopWnd.h"

#include "core/Colours.h"
#include "core/Trace.h"
#include "mainwnd/FeatureWndCommands.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MultiEdit.h"
#include "ui/ToolkitRender.h"
#include "quests/Wiring.h"

IMPLEMENT_TAGCLASS(CEditPopWnd, CPromptFormWnd)
IMPLEMENT_WINDOWS_STATE(CEditPopWnd, 45)

namespace {

constexpr int kCmdEditPop = 860;
constexpr int kAnswerButtonRow = 68;
constexpr int kButtonOffset = 50;
constexpr POINT kPromptPlace{28, 20};
constexpr int kPromptColumns = 43;
constexpr int kPromptLines = 3;
constexpr int kPromptPitch = 12;
constexpr POINT kInputPlace{28, 105};
constexpr int kInputBoxWidth = 262;
constexpr int kInputBoxHeight = 18;
constexpr int kInputFont = 1;
constexpr int kInputFontSize = 12;

// A button centred the offset away from the window's middle.
CCtrlButtonS* AddCentredButton(CCtrlWindowS* window, int offset, int type) {
  // The button is added at x 0 and moved afterwards because its own width goes into the sum. In a
  // window 300 wide, a button 60 wide with offset -50 lands at 150 - 50 - 30 = 70.
  CCtrlButtonS* button = CCtrlButtonS::AddTo(window, 0, kAnswerButtonRow, type);
  button->Move(window->m_nWidth / 2 + offset - button->m_nWidth / 2, kAnswerButtonRow);
  return button;
}

}  // namespace

void InstallEditPopWnd() {
  FeatureWndCalls().editPopSetTipText = [](CControl* window, WPARAM length, LPARAM text) {
    // A control of another class fails the cast and the prompt is dropped.
    if (auto* pop = dynamic_cast<CEditPopWnd*>(window))
      pop->SetTipText(static_cast<int>(length), reinterpret_cast<const char*>(text));
  };
}

CEditPopWnd::CEditPopWnd() : CPromptFormWnd(kCmdEditPop) {}

void CEditPopWnd::OnCreate() {
  TRACE_SCOPE("CEditPopWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  MoveScreen((tk::ScreenWidth() - m_nWidth) / 2, (tk::ScreenHeight() - m_nHeight) / 2);
  CCtrlButtonS* ok = AddCentredButton(this, -kButtonOffset, tk::kOkButtonType);
  SetUpAnswer(ok, AddCentredButton(this, kButtonOffset, tk::kCancelButtonType));
  m_pInput = new CChoiceEdit;
  AddControl(m_pInput, -1);
  m_pInput->Create(this, kInputFont, kInputFontSize, kWhite, 1, kInputPlace.x, kInputPlace.y, kInputBoxWidth,
                   kInputBoxHeight);
  m_pPrompt = new CCtrlMultiEdit(kPromptBytes, kPromptColumns, kPromptLines, false);
  AddControl(m_pPrompt, -1);
  // Six pixels a column and twelve a line make the view 258 by 36.
  m_pPrompt->Create(this, 0, kPromptPlace.x, kPromptPlace.y, kPromptColumns * 6, kPromptLines * kPromptPitch);
  m_pPrompt->SetTightLines(true);
  // The prompt is only for reading, so the player's typing belongs to m_pInput.
  m_pPrompt->SetEnable(false);
}

void CEditPopWnd::SetTipText(int length, const char* text) {
  TRACE_SCOPE("CEditPopWnd::SetTipText");
  // A refused prompt leaves the earlier one standing: 127 bytes are shown, 128 are not.
  if (length <= 0 || length > kPromptBytes || text == nullptr || m_pPrompt == nullptr) return;
  // The text need not end in NUL: the copy takes exactly `length` bytes and c_str() supplies the
  // end.
  m_pPrompt->SetText(std::string(text, static_cast<std::size_t>(length)).c_str());
}

std::string CEditPopWnd::BuildAnswer() const { return m_pInput != nullptr ? m_pInput->GetText() : ""; }

bool CEditPopWnd::IsNameInput(const CControl* control) const { return control == m_pInput; }
