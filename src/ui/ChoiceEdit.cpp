/*
 * Offers a text field a drop-down list of choices and carries the picked one back into the field.
 * Field and list meet in one static vector: gaining focus empties it, the field's parent refills
 * it in answer to kNtChoiceFill, and ReloadChoice sizes, places and shows the list from it. A pick
 * returns as an index in kNtChoiceTaken, so the vector has to stay filled until the field has read
 * its text. The list asks the root window to close it through kCmdChoicePoper, and Close hides the
 * window and drops its owner without destroying it.
 */
#include "ui/ChoiceEdit.h"

#include <algorithm>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "platform/Win32.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CChoiceEdit, CCtrlEdit)
IMPLEMENT_TAGCLASS(CEditPoper, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CEditPoper, 0)

int CEditPoper::s_nAlignment = 0;

namespace {

constexpr BYTE kBackPalette = 50;
// The shade of the list's frame and of the hovered row's outline.
constexpr int kFrameShade = 2;

// Built on the first call, so it is ready however early a choice is pushed. There is one vector
// for the process: filling it for one field replaces what another field had.
std::vector<CEditPoper::Choice>& Choices() {
  static std::vector<CEditPoper::Choice> choices;
  return choices;
}

}  // namespace

// ---- Choice edit --------------------------------------------------------------------------

CChoiceEdit::CChoiceEdit() = default;

CChoiceEdit::~CChoiceEdit() {
  // The drop-down must not reach this edit until the queued close arrives.
  if (CEditPoper::s_pInstance != nullptr) CEditPoper::s_pInstance->ForgetOwner(this);
  PushFrameMsg(kCmdChoicePoper, 0, 0, nullptr);
  // The alignment is shared by all fields, so it goes back to left for the next one.
  CEditPoper::s_nAlignment = 0;
}

bool CChoiceEdit::Create(CControl* parent, int font, int fontHeight, DWORD textColor, DWORD style, int x, int y,
                         int width, int height) {
  TRACE_SCOPE("CChoiceEdit::Create");
  return CreateEdit(parent, font, fontHeight, textColor, style, x, y, width, height);
}

// Escape goes to the list first and reaches the edit only when the list is closed or serves
// another field. With typing off, no key gets to the base edit and the answer is false.
bool CChoiceEdit::OnKeyDown(int high, WPARAM first) {
  // Escape while the player types with the list open closes the list, as it does on the list.
  if ((first & 0xFFFF) == VK_ESCAPE && CEditPoper::s_pInstance != nullptr && CEditPoper::s_pInstance->CloseFor(this))
    return true;
  return m_bTypingAllowed != 0 && CCtrlEdit::OnKeyDown(high, first);
}

bool CChoiceEdit::OnChar(DWORD character) { return m_bTypingAllowed != 0 && CCtrlEdit::OnChar(character); }

void CChoiceEdit::OnSetFocus() {
  TRACE_SCOPE("CChoiceEdit::OnSetFocus");
  if (m_pParent == nullptr) return;
  // Cleared before the parent is asked, so that its pushes start from an empty list and do not add
  // to the last field's choices.
  CEditPoper::ClearChoice();
  m_pParent->Msg(kNtChoiceFill, 1, CtrlParam(this));
}

bool CChoiceEdit::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CChoiceEdit::Msg");
  // Codes other than a taken choice go straight to CControl::Msg.
  if (code != kNtChoiceTaken) return CControl::Msg(code, first, second);
  // The text is taken from the shared list by index, never through the parameter.
  const std::vector<CEditPoper::Choice>& choices = CEditPoper::GetChoices();
  // The index is unsigned, so a negative one arrives as a huge number and fails this test too. A
  // bad index leaves the text as it was, yet the parent is still told.
  if (first < choices.size()) SetText(choices[first].text.c_str());
  // Sent after SetText, so a parent that reads the field in its handler finds the new text.
  MsgToParent(kNtChoiceTaken, static_cast<int>(first));
  return true;
}

// ---- Drop-down ----------------------------------------------------------------------------

void CEditPoper::PushChoice(const char* text, DWORD colour) {
  // The text is copied into the vector, so the caller's buffer may go afterwards. Null is skipped,
  // while an empty string makes a blank row.
  if (text != nullptr) Choices().push_back({text, colour});
}

void CEditPoper::ClearChoice() { Choices().clear(); }

const std::vector<CEditPoper::Choice>& CEditPoper::GetChoices() { return Choices(); }

CEditPoper* CEditPoper::s_pInstance = nullptr;

CEditPoper::CEditPoper() {
  m_bFixedPos = 1;
  s_pInstance = this;
}

CEditPoper::~CEditPoper() {
  // A newer list may have registered itself meanwhile; its pointer must survive the end of this
  // one.
  if (s_pInstance == this) s_pInstance = nullptr;
  ClearChoice();
}

// The hover is dropped without kNtChoiceLeave, because the owner is being destroyed and must get
// no more calls from here.
void CEditPoper::ForgetOwner(const CChoiceEdit* edit) {
  if (m_pOwner != edit) return;
  m_pOwner = nullptr;
  m_nHover = -1;
}

void CEditPoper::OnCreate() {
  TRACE_SCOPE("CEditPoper::OnCreate");
  CCtrlWindowS::OnCreate();
  // Each pair holds the address of the member to fill and the button type for it. The buttons
  // start at 0,0; ReloadChoice moves them once the list's width is known.
  for (auto [button, type] : {std::pair{&m_pUpButton, kUpButtonType}, std::pair{&m_pDownButton, kDownButtonType}}) {
    *button = new CCtrlButtonS();
    AddControl(*button, -1);
    (*button)->Create(this, 0, 0, type, 1);
  }
  m_pScroll = new CCtrlScroll(0);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 0, 0, 0, 0, 0);
  ShowScrolling(false);
}

// Shown and enabled go together, so that hidden scroll parts take no events either. OnCreate may
// leave no gaps, but null parts are skipped all the same.
void CEditPoper::ShowScrolling(bool on) {
  for (CControl* control : {static_cast<CControl*>(m_pUpButton), static_cast<CControl*>(m_pDownButton),
                            static_cast<CControl*>(m_pScroll)}) {
    if (control == nullptr) continue;
    control->SetEnable(on);
    control->SetShow(on);
  }
}

void CEditPoper::LeaveChoices() {
  if (m_pOwner != nullptr && m_nHover >= 0) m_pOwner->MsgToParent(kNtChoiceLeave, 0);
  m_nHover = -1;
}

void CEditPoper::Close() {
  // Has to run while m_pOwner is still set, or the owner would not hear that its hovered row was
  // left.
  LeaveChoices();
  ClearChoice();
  m_pOwner = nullptr;
  SetEnable(false);
  SetShow(false);
  // A held flag left over would make KillFocus refuse later focus changes and draw the next list's
  // hovered row as pressed.
  m_bLButtonHeld = 0;
}

// The choices must have been pushed before this call. The old owner hears of the left row before
// it is replaced, and asking again for the field already served closes the list.
void CEditPoper::ReloadChoice(CChoiceEdit* edit) {
  TRACE_SCOPE("CEditPoper::ReloadChoice");
  m_nTop = 0;
  LeaveChoices();
  if (edit == nullptr || edit == m_pOwner) {
    Close();
    return;
  }
  // An edit without choices opens no list: an empty list would show as a strip of no height.
  if (Choices().empty()) {
    Close();
    return;
  }
  m_pOwner = edit;
  m_nCount = static_cast<int>(Choices().size());
  m_nRows = std::min(m_nCount, kMaxRows);
  int width = edit->m_nWidth;
  for (const Choice& choice : Choices()) {
    // The width is an estimate of half the font height per byte, never less than the field's own.
    // With a font height of 12, a text of 20 bytes asks for 120 pixels.
    width = std::max(width, static_cast<int>(choice.text.size()) * (FontHeight(1) / 2));
  }
  if (m_nCount <= kMaxRows) {
    ShowScrolling(false);
  } else if (m_pUpButton != nullptr && m_pDownButton != nullptr && m_pScroll != nullptr) {
    // Twenty rows of 14 make 280 pixels. With arrow buttons 16 high, the down button stands at 264
    // and the bar fills the 248 between them.
    const int full = kMaxRows * kRowHeight;
    m_pUpButton->Move(width, 0);
    m_pDownButton->Move(width, full - m_pDownButton->m_nHeight);
    ShowScrolling(true);
    m_pScroll->Move(width, m_pUpButton->m_nHeight);
    m_pScroll->ReSize(m_pUpButton->m_nWidth, full - m_pDownButton->m_nHeight - m_pUpButton->m_nHeight);
    // The range is the highest possible top row: 25 choices with 20 shown give 0 to 5.
    m_pScroll->SetRange(m_nCount - kMaxRows);
    m_pScroll->SetPos(0);
    m_pScroll->SetEnable(true);
    m_pScroll->SetShow(true);
    // Added only after the scroll parts were placed, since they stand at the right edge of the
    // text column.
    width += m_pUpButton->m_nWidth;
  }
  // The size must be set before ListPlace, which reads it to see whether the list fits.
  CControl::ReSize(width, m_nRows * kRowHeight);
  const int parentX = m_pParent != nullptr ? m_pParent->m_nScreenX : 0;
  const int parentY = m_pParent != nullptr ? m_pParent->m_nScreenY : 0;
  const POINT place = ListPlace(*edit);
  // ListPlace answers in screen coordinates, while Move takes them relative to the parent.
  Move(place.x - parentX, place.y - parentY);
  SetEnable(true);
  SetShow(true);
  // A field the player clicked into that takes typing keeps the focus, so that what he types
  // goes into it; the list takes it otherwise.
  const bool typing = edit->m_bTypingAllowed != 0 && m_pRootWnd != nullptr && m_pRootWnd->GetFocus() == edit;
  // Without the focus here or in a typing field, the next OnDraw would close the list again.
  if (!typing) SetFocus();
}

// Under the edit where the list fits on the screen, else above it, else as low as the screen
// lets it stand; and never beyond the screen's sides.
POINT CEditPoper::ListPlace(const CControl& edit) const {
  const int screenWidth = tk::ScreenWidth();
  const int screenHeight = tk::ScreenHeight();
  int x = edit.m_nScreenX;
  int y = edit.m_nScreenY + edit.m_nHeight;
  // The outer max wins, so a list wider than the screen starts at its left edge. A screen size of
  // 0 skips the limits.
  if (screenWidth > 0) x = std::max(0, std::min(x, screenWidth - m_nWidth));
  // On a screen 600 high, a field at 500 of height 20 and a list of 280 would end at 800, so the
  // list goes above, to 220.
  if (screenHeight > 0 && y + m_nHeight > screenHeight) {
    const int above = edit.m_nScreenY - m_nHeight;
    y = above >= 0 ? above : std::max(0, screenHeight - m_nHeight);
  }
  return {x, y};
}

// With m_nTop at 5, y 30 falls in row 2 and gives choice 7. The scroll bar's column and points
// below the last row give -1.
int CEditPoper::GetChoice(int x, int y) const {
  const int usable = m_nWidth - (m_pScroll != nullptr && m_pScroll->m_bShow != 0 ? m_pScroll->m_nWidth : 0);
  // A negative y is refused here because the division rounds toward zero and would turn -5 into
  // row 0.
  if (x <= 0 || x >= usable || y < 0) return -1;
  const int row = y / kRowHeight;
  return row < m_nRows ? m_nTop + row : -1;
}

// Checks the live vector and not m_nCount, since the vector can be cleared or refilled while the
// list is open.
bool CEditPoper::IsValidChoice(int index) const {
  return index >= 0 && index < static_cast<int>(Choices().size());
}

bool CEditPoper::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CEditPoper::OnMouseMove");
  const int index = GetChoice(x, y);
  // The owner hears of a row once, on reaching it; moving on to a spot without a choice keeps the
  // last hover.
  if (IsValidChoice(index) && index != m_nHover && m_pOwner != nullptr) {
    m_nHover = index;
    m_pOwner->MsgToParent(kNtChoiceHover, index);
  }
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CEditPoper::OnMouseOut(int x, int y, CControl* newHover) {
  TRACE_SCOPE("CEditPoper::OnMouseOut");
  if (m_pOwner != nullptr) {
    m_nHover = -1;
    m_pOwner->MsgToParent(kNtChoiceLeave, 0);
  }
  return CCtrlWindowS::OnMouseOut(x, y, newHover);
}

bool CEditPoper::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CEditPoper::OnLeftButtonUp");
  const bool handled = CCtrlWindowS::OnLeftButtonUp(x, y);
  if (m_pOwner == nullptr) return handled;
  const int index = GetChoice(x, y);
  if (IsValidChoice(index)) {
    m_nHover = -1;  // taken, not left
    // The owner is told directly and before the close, because closing empties the vector it reads
    // the text from.
    m_pOwner->Msg(kNtChoiceTaken, static_cast<WPARAM>(index),
                  reinterpret_cast<LPARAM>(Choices()[static_cast<size_t>(index)].text.c_str()));
  }
  s_nAlignment = 0;
  // A release on the list that hits no choice also gets here and asks for the close, with nothing
  // taken.
  if (m_pRootWnd != nullptr) m_pRootWnd->Msg(kCmdChoicePoper, 0, 0);
  return handled;
}

// Escape closes the open list and leaves the field as it was, as a press beside the list does.
bool CEditPoper::OnKeyDown(int high, WPARAM first) {
  TRACE_SCOPE("CEditPoper::OnKeyDown");
  if ((first & 0xFFFF) != VK_ESCAPE || !CloseFor(m_pOwner)) return CCtrlWindowS::OnKeyDown(high, first);
  return true;
}

bool CEditPoper::CloseFor(const CChoiceEdit* edit) {
  if (m_bShow == 0 || edit != m_pOwner) return false;
  s_nAlignment = 0;
  if (m_pRootWnd != nullptr) m_pRootWnd->Msg(kCmdChoicePoper, 0, 0);
  return true;
}

bool CEditPoper::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CEditPoper::Msg");
  if (code == kNtClicked && (second == CtrlParam(m_pUpButton) || second == CtrlParam(m_pDownButton))) {
    ScrollRows(second == CtrlParam(m_pUpButton) ? -1 : 1);
    return true;
  }
  if (code == kNtScrollPos && m_pScroll != nullptr && second == CtrlParam(m_pScroll)) {
    // The top row stays between 0 and the last full view, and the message still goes on to the
    // base window.
    m_nTop = std::clamp(static_cast<int>(first), 0, std::max(m_nCount - m_nRows, 0));
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// A notch away from the player shows the row above, as the up button does.
bool CEditPoper::OnWheel(SHORT delta) {
  // A delta of 120 gives -1 and -240 gives 2; less than one full notch divides to 0 and moves
  // nothing.
  ScrollRows(-delta / WHEEL_DELTA);
  return true;
}

void CEditPoper::ScrollRows(int rows) {
  m_nTop = std::clamp(m_nTop + rows, 0, std::max(m_nCount - m_nRows, 0));
  // The bar gets the limited value, so it stays in step with the rows at both ends.
  if (m_pScroll != nullptr) m_pScroll->SetPos(m_nTop);
}

void CEditPoper::OnDraw() {
  TRACE_SCOPE("CEditPoper::OnDraw");
  // The list stands on a box of its own, framed: the window under it would show through a
  // translucent one between the rows, and its edge would be lost on a dark page.
  tk::FillRect(FadeMasked(GetPaletteColor(kBackPalette) | 0xFF000000), m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth,
               m_nScreenY + m_nHeight);
  tk::DrawRect(FadeMasked(GetLiveShade(kFrameShade)), m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth,
               m_nScreenY + m_nHeight, 1);
  const CControl* focus = m_pRootWnd != nullptr ? m_pRootWnd->GetFocus() : nullptr;
  const ToolkitServices& services = GetToolkitServices();
  // The focus may rest in the chat input line without closing the list.
  const CControl* chatLine = services.chatInputLine ? services.chatInputLine() : nullptr;
  const bool typedInto = m_pOwner != nullptr && m_pOwner->m_bTypingAllowed != 0 && focus == m_pOwner;
  if (focus == nullptr || (focus != this && focus != m_pScroll && focus != chatLine && !typedInto)) {
    // The focus went elsewhere: the drop-down closes.
    s_nAlignment = 0;
    if (m_pRootWnd != nullptr) m_pRootWnd->Msg(kCmdChoicePoper, 0, 0);
    return;
  }
  const int usable = m_nWidth - (m_pScroll != nullptr && m_pScroll->m_bShow != 0 ? m_pScroll->m_nWidth : 0);
  const std::vector<Choice>& choices = Choices();
  // Bounded by the vector's present size as well as by m_nCount, as the choices may have shrunk
  // since the list was opened.
  for (int row = 0; row < m_nRows && m_nTop + row < std::min(m_nCount, static_cast<int>(choices.size())); ++row) {
    const int index = m_nTop + row;
    const int y = row * kRowHeight;
    if (index == m_nHover) {
      tk::DrawRect(FadeMasked(GetLiveShade(kFrameShade)), m_nScreenX, m_nScreenY + y, m_nScreenX + usable,
                   m_nScreenY + y + kRowHeight, 1);
      if (m_bLButtonHeld != 0) {
        tk::FillRect(FadeMasked(GetLiveShade(0) & 0xA0FFFFFF), m_nScreenX, m_nScreenY + y, m_nScreenX + usable,
                     m_nScreenY + y + kRowHeight);
      }
    }
    const Choice& choice = choices[static_cast<size_t>(index)];
    const int textWidth = STRLEN(choice.text.c_str(), 1);
    int x = 0;
    if (s_nAlignment == 1) x = (m_nWidth - textWidth) / 2;
    if (s_nAlignment == 2) x = m_nWidth - textWidth;
    DrawString(x, y, choice.text.c_str(), FadeMasked(choice.colour), 0, 0, 0, 1);
  }
}
