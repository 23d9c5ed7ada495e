/*
 * Edits one line of GBK bytes beside a parallel array holding the class of each byte. Key, mouse
 * and clipboard input comes down to moving the caret or calling InsertChar, InsertStr or DelStr,
 * which end in UpdateView to refit the visible range and recompute the caret pixel and the value.
 * The selection is an anchor and a moving end, each kept as a byte index and as a pixel. The input
 * handlers, not the insert and delete routines, tell the parent about changes.
 */
#include "ui/Edit.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/ClipboardText.h"
#include "core/KeyState.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "platform/Time.h"
#include "ui/EditClipboard.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CCtrlEdit, CControl)

namespace {
constexpr DWORD kEditSelectionColour = 0xEF08246B;
}

CCtrlEdit::CCtrlEdit() {
  m_nKind = kKindEdit;
  m_nFontHeight = tk::FontHeight(1);
}

CCtrlEdit::~CCtrlEdit() {
  m_strEdit.clear();
  m_bNotifyLostFocus = 0;
  m_classes.clear();
}

bool CCtrlEdit::CreateEdit(CControl* parent, int font, int fontHeight, DWORD textColor, DWORD style, int x, int y,
                           int width, int height) {
  if (parent == nullptr) return false;
  m_nWidth = width;
  m_nHeight = height;
  SetFont(font, fontHeight);
  m_dwTextColor = textColor;
  return CControl::Create(parent, x, y, width, height, style, 0xFF000000, nullptr);
}

bool CCtrlEdit::Create(CControl* parent, int font, int fontHeight, DWORD textColor, DWORD style, int x, int y,
                       int width, int height) {
  TRACE_SCOPE("CCtrlEdit::Create");
  if (parent == nullptr) return false;
  const BYTE notify = m_bNotifyLostFocus;
  // With the flag down, a focus loss during creation queues no message to the parent; the previous
  // setting comes back afterwards.
  m_bNotifyLostFocus = 0;
  const bool created = CreateEdit(parent, font, fontHeight, textColor, style, x, y, width, height);
  SetFocus();
  m_bNotifyLostFocus = notify;
  return created;
}

void CCtrlEdit::SetMaxLen(int length) {
  if (length >= 1) m_nMaxLen = length;
}

// Works as a small state machine: after a first byte the next one is a second byte whatever its
// value, since GBK second bytes may lie below 0x80. The bytes 0xB0 0x41 0x41 become lead, trail,
// single. Trail classes are the odd ones, which the tests of the lowest bit elsewhere rely on.
BYTE CCtrlEdit::ClassAfter(BYTE previousClass, BYTE byte) {
  if (previousClass == kClassLead) return kClassTrail;
  if (previousClass == kClassWideLead) return kClassWideTrail;
  if (byte == 0xFF) return kClassWideLead;
  if (byte >= 0x80) return kClassLead;
  return kClassSingle;
}

int CCtrlEdit::CharWidthAt(int index) const {
  if (index < 0 || index >= TextLength()) return 6;
  const BYTE c = m_classes[static_cast<size_t>(index)];
  if (c == kClassWideLead) return 16;
  if (c == kClassLead) return 12;
  return 6;
}

int CCtrlEdit::CharWidthBefore(int index) const {
  if (index <= 0 || index > TextLength()) return 6;
  const BYTE c = m_classes[static_cast<size_t>(index - 1)];
  if (index >= 2 && (c & 1) != 0) return c == kClassWideTrail ? 16 : 12;
  return 6;
}

bool CCtrlEdit::IsConsistent() const {
  const int length = TextLength();
  return static_cast<int>(m_classes.size()) == length && m_nCaret >= 0 && m_nCaret <= length &&
         m_nSelStart >= 0 && m_nSelStart <= length && m_nSelEnd >= 0 && m_nSelEnd <= length;
}

bool CCtrlEdit::IsCharStart(int index) const {
  if (index < 0) return false;
  if (index >= static_cast<int>(m_classes.size())) return true;
  return (m_classes[static_cast<size_t>(index)] & 1) == 0;
}

void CCtrlEdit::MsgToParent(int code, int value) {
  TRACE_SCOPE("CCtrlEdit::MsgToParent");
  if (m_pParent != nullptr) m_pParent->Msg(code, static_cast<WPARAM>(value), CtrlParam(this));
}

// ---- Text changes -------------------------------------------------------------------------

void CCtrlEdit::ClearText() {
  TRACE_SCOPE("CCtrlEdit::ClearText");
  m_strEdit.clear();
  m_classes.clear();
  m_nCaret = 0;
  m_nViewStart = 0;
  m_nSelStart = m_nSelEnd = 0;
  UpdateView();
}

void CCtrlEdit::SetText(const char* text) {
  TRACE_SCOPE("CCtrlEdit::SetText");
  // Checked before anything is cleared, so a null or overlong text leaves the old one in place.
  if (text == nullptr || std::strlen(text) > static_cast<size_t>(m_nMaxLen)) return;
  m_classes.clear();
  m_strEdit.clear();
  m_nCaret = 0;
  m_bSelecting = 0;
  m_nSelStart = m_nSelEnd = 0;
  m_nViewStart = 0;
  m_nCaretPixel = 0;
  InsertStr(text);
}

void CCtrlEdit::InsertChar(BYTE byte) {
  TRACE_SCOPE("CCtrlEdit::InsertChar");
  if (TextLength() >= m_nMaxLen || !IsConsistent()) return;
  // The class follows the byte inserted last, which joins the two bytes of a character that arrive
  // in separate calls.
  const BYTE byteClass = ClassAfter(m_byLastClass, byte);
  m_byLastClass = byteClass;
  m_strEdit.insert(m_strEdit.begin() + m_nCaret, static_cast<char>(byte));
  m_classes.insert(m_classes.begin() + m_nCaret, byteClass);
  ++m_nCaret;
  UpdateView();
}

void CCtrlEdit::InsertStr(const char* text) {
  TRACE_SCOPE("CCtrlEdit::InsertStr");
  if (text == nullptr || !IsConsistent()) return;
  const size_t length = std::strlen(text);
  // All or nothing: with 8 bytes held and a maximum of 10, a text of 3 bytes is not inserted at
  // all.
  if (m_strEdit.size() + length > static_cast<size_t>(m_nMaxLen)) return;
  m_strEdit.insert(static_cast<size_t>(m_nCaret), text, length);
  m_classes.insert(m_classes.begin() + m_nCaret, length, kClassSingle);
  for (size_t i = 0; i < length; ++i) {
    m_byLastClass = ClassAfter(m_byLastClass, static_cast<BYTE>(text[i]));
    m_classes[static_cast<size_t>(m_nCaret)] = m_byLastClass;
    ++m_nCaret;
    // Moving the view end along with a caret that was inside the view keeps UpdateView from
    // scrolling: 20 single bytes put into a new edit 60 pixels wide show bytes 0 to 9, with the
    // caret at index 20 and pixel 60.
    ++m_nViewEnd;
  }
  UpdateView();
}

// Removes the selection if there is one, else one whole character, and answers the bytes removed.
// With the caret at 2 behind a pair, byte 1 is a trail byte, so going backward takes 2 bytes from
// index 0.
int CCtrlEdit::DelStr(bool backward) {
  TRACE_SCOPE("CCtrlEdit::DelStr");
  if (!IsConsistent()) return 0;
  const int length = TextLength();
  int from = m_nCaret;
  int count = 0;
  if (!HasSelection()) {
    if (backward) {
      if (m_nCaret > 0) {
        count = (m_nCaret > 1 && !IsCharStart(m_nCaret - 1)) ? 2 : 1;
        from = m_nCaret - count;
      }
    } else if (m_nCaret >= length) {
      m_nCaret = length;
    } else {
      count = !IsCharStart(m_nCaret + 1) && m_nCaret + 1 < length ? 2 : 1;
    }
  } else {
    from = std::min(m_nSelStart, m_nSelEnd);
    count = std::max(m_nSelStart, m_nSelEnd) - from;
  }
  if (count > 0) {
    m_strEdit.erase(static_cast<size_t>(from), static_cast<size_t>(count));
    m_classes.erase(m_classes.begin() + from, m_classes.begin() + from + count);
    m_nCaret = from;
  }
  // Old selection indexes could lie past the shortened text and make IsConsistent fail, which
  // would block later edits. The pixels wait for UpdateView, which computes the caret's.
  m_nSelStart = m_nSelEnd = m_nCaret;
  UpdateView();
  m_nSelStartPixel = m_nSelEndPixel = m_nCaretPixel;
  return count;
}

// ---- View ---------------------------------------------------------------------------------

void CCtrlEdit::UpdateView() {
  TRACE_SCOPE("CCtrlEdit::UpdateView");
  const int length = TextLength();
  const int width = m_nWidth;
  // ByteWidth indexes the class array unchecked, so the view is refitted only while that array
  // matches the text.
  if (static_cast<int>(m_classes.size()) == length) {
    if (m_nViewEnd > 0 && m_nViewEnd < m_nCaret) {
      // The caret ran off the right edge: the view ends at the caret.
      m_nViewEnd = m_nViewStart = m_nCaret;
      int accumulated = 0;
      // Walks back from the caret as far as the width allows. At 18 pixels, with the caret at 8
      // behind four ordinary pairs, it stops at index 5, a trail byte; the step below then moves
      // the start to 6 and the caret pixel from 18 to 12.
      while (m_nViewStart > 0 && accumulated + ByteWidth(m_nViewStart - 1) <= width) {
        --m_nViewStart;
        accumulated += ByteWidth(m_nViewStart);
      }
      m_nCaretPixel = accumulated;
      if (m_nViewStart > 0 && m_nViewStart < length && !IsCharStart(m_nViewStart)) {
        m_nCaretPixel -= ByteWidth(m_nViewStart);
        ++m_nViewStart;
      }
    } else {
      if (m_nCaret < m_nViewStart) m_nViewStart = m_nCaret;
      m_nViewStart = std::min(m_nViewStart, length);
      int end = m_nViewStart;
      int accumulated = 0;
      while (end < length && accumulated + ByteWidth(end) <= width) {
        accumulated += ByteWidth(end);
        ++end;
      }
      // A pair whose second byte does not fit is left out whole: ordinary pairs from index 0 in 18
      // pixels stop at 3 and fall back to 2.
      if (end < length && end > m_nViewStart && !IsCharStart(end)) {
        --end;
        accumulated -= ByteWidth(end);
      }
      m_nViewEnd = end;
      int caretPixel = 0;
      for (int i = m_nViewStart; i < std::min(m_nCaret, end); ++i) caretPixel += ByteWidth(i);
      m_nCaretPixel = m_nCaret <= end ? caretPixel : accumulated;
    }
  }
  UpdateValue();
}

// A non-digit is skipped rather than ending the number, so "1a2" gives 12; text without digits
// gives 0.
void CCtrlEdit::UpdateValue() {
  m_nValue = 0;
  if (m_bNumberOnly == 0 || m_strEdit.empty()) return;
  std::string digits;
  for (char c : m_strEdit) {
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  // A long run of digits saturates instead of overflowing.
  const long long number = std::strtoll(digits.c_str(), nullptr, 10);
  m_nValue = static_cast<int>(std::clamp<long long>(number, 0, INT_MAX));
}

// Answers a byte index and puts its offset from the view's left side in pixel. For a single byte
// and then an ordinary pair, x = 8 hits the pair's first half and gives index 1, pixel 6; x = 14
// hits the second half and gives index 3, pixel 18.
int CCtrlEdit::GetMousePos(int x, int, int& pixel) const {
  const int clamped = std::clamp(x, 0, std::max(m_nWidth, 0));
  const int end = std::min(m_nViewEnd, static_cast<int>(m_classes.size()));
  int accumulated = 0;
  for (int i = m_nViewStart; i < end; ++i) {
    const int w = ByteWidth(i);
    if (accumulated + w > clamped) {
      if (!IsCharStart(i)) {
        pixel = accumulated + w;
        return i + 1;
      }
      pixel = accumulated;
      return i;
    }
    accumulated += w;
  }
  pixel = accumulated;
  return std::max(end, m_nViewStart);
}

// ---- Selection and caret ------------------------------------------------------------------

void CCtrlEdit::RefreshSelect() {
  // Caret keys call this before and after the move. With Shift down, the first call sets the
  // anchor at the old caret unless a selection is already open, and the second moves only the end:
  // from caret 3, Shift and Left give start 3 and end 2, so the start may exceed the end. Without
  // Shift the selection is dropped.
  if (!IsShiftDown()) {
    m_bSelecting = 0;
    m_nSelStart = m_nSelEnd = 0;
    m_nSelStartPixel = m_nSelEndPixel = 0;
    return;
  }
  m_nSelEnd = m_nCaret;
  if (m_bSelecting != 0) {
    m_nSelEndPixel = m_nCaretPixel;
  } else {
    m_nSelStart = m_nCaret;
    m_nSelStartPixel = m_nSelEndPixel = m_nCaretPixel;
    m_bSelecting = 1;
  }
}

void CCtrlEdit::OnLeft() {
  TRACE_SCOPE("CCtrlEdit::OnLeft");
  if (!IsConsistent()) return;
  RefreshSelect();
  if (m_nCaret > 1) {
    --m_nCaret;
    if (!IsCharStart(m_nCaret)) --m_nCaret;
  } else {
    m_nCaret = 0;
  }
  // When a leftward selection scrolls the view, the anchor's pixel moves right with the text, at
  // most to the edit's width. This must precede UpdateView, which overwrites the old view start.
  if (m_bSelecting != 0 && m_nCaret < m_nViewStart && m_nSelEndPixel < m_nSelStartPixel) {
    m_nSelStartPixel = std::min(m_nSelStartPixel + CharWidthAt(m_nCaret), m_nWidth);
  }
  UpdateView();
  RefreshSelect();
}

void CCtrlEdit::OnRight() {
  TRACE_SCOPE("CCtrlEdit::OnRight");
  if (!IsConsistent()) return;
  RefreshSelect();
  const int length = TextLength();
  if (m_nCaret < length - 1) {
    ++m_nCaret;
    if (!IsCharStart(m_nCaret)) ++m_nCaret;
  } else {
    m_nCaret = length;
  }
  // Mirror of the step in OnLeft: the text shifts left, so the anchor's pixel drops, stopping at
  // 0.
  if (m_bSelecting != 0 && m_nCaret > m_nViewEnd && m_nSelStartPixel < m_nSelEndPixel) {
    m_nSelStartPixel = std::max(m_nSelStartPixel - CharWidthBefore(m_nCaret), 0);
  }
  UpdateView();
  RefreshSelect();
}

void CCtrlEdit::OnHome() {
  TRACE_SCOPE("CCtrlEdit::OnHome");
  RefreshSelect();
  m_nCaret = 0;
  UpdateView();
  RefreshSelect();
}

void CCtrlEdit::OnEnd() {
  TRACE_SCOPE("CCtrlEdit::OnEnd");
  RefreshSelect();
  m_nCaret = TextLength();
  UpdateView();
  RefreshSelect();
}

void CCtrlEdit::OnSelectAll() {
  TRACE_SCOPE("CCtrlEdit::OnSelectAll");
  m_nSelStart = 0;
  m_nSelEnd = m_nCaret = TextLength();
  UpdateView();
  m_nSelStartPixel = 0;
  m_nSelEndPixel = m_nCaretPixel;
}

// ---- Key actions --------------------------------------------------------------------------

void CCtrlEdit::OnEntry() {
  TRACE_SCOPE("CCtrlEdit::OnEntry");
  m_nSelStart = m_nSelEnd = 0;
  MsgToParent(kNtEditEnter, m_nValue);
}

void CCtrlEdit::OnEscape() {
  TRACE_SCOPE("CCtrlEdit::OnEscape");
  // Clearing first also resets the value through UpdateView, so the message carries 0.
  ClearText();
  MsgToParent(kNtEditEscape, m_nValue);
}

// Also removes the selection for cut, paste and typing. The changed message goes out even if
// nothing was deleted, so typing a character over a selection sends two.
void CCtrlEdit::OnDelete() {
  TRACE_SCOPE("CCtrlEdit::OnDelete");
  DelStr(false);
  m_bSelecting = 0;
  MsgToParent(kNtEditChanged, m_nValue);
}

void CCtrlEdit::OnBack() {
  TRACE_SCOPE("CCtrlEdit::OnBack");
  DelStr(true);
  MsgToParent(kNtEditChanged, m_nValue);
}

bool CCtrlEdit::CopyToClipboard(int a, int b) {
  TRACE_SCOPE("CCtrlEdit::CopyToClipboard");
  if (a == b) return false;
  const int low = std::min(a, b);
  const int high = std::min(std::max(a, b), TextLength());
  if (low < 0 || low >= TextLength()) return false;
  return CopyTextToClipboard(m_strEdit.data() + low, high - low);
}

void CCtrlEdit::OnCopy() {
  TRACE_SCOPE("CCtrlEdit::OnCopy");
  if (m_bPassword != 0) return;
  CopyToClipboard(m_nSelStart, m_nSelEnd);
}

void CCtrlEdit::OnCut() {
  TRACE_SCOPE("CCtrlEdit::OnCut");
  if (m_bPassword != 0) return;
  CopyToClipboard(m_nSelStart, m_nSelEnd);
  OnDelete();
}

void CCtrlEdit::OnPaste() {
  TRACE_SCOPE("CCtrlEdit::OnPaste");
  if (HasSelection()) OnDelete();
  const char* text = PasteClipboardToScratch();
  if (text == nullptr) return;
  if (m_bNumberOnly != 0) {
    // InsertStr bypasses the digit check in OnChar, so it is made here; one other character, as in
    // "12a", refuses the whole paste.
    for (const char* p = text; *p != '\0'; ++p) {
      if (*p < '0' || *p > '9') return;
    }
  }
  InsertStr(text);
  RefreshSelect();
  MsgToParent(kNtEditChanged, m_nValue);
}

bool CCtrlEdit::OnKeyDown(int, WPARAM first) {
  TRACE_SCOPE("CCtrlEdit::OnKeyDown");
  const bool ctrl = IsCtrlDown();
  switch (first & 0xFF) {
    case VK_BACK: OnBack(); return true;
    case VK_RETURN: OnEntry(); return true;
    case VK_ESCAPE: OnEscape(); return true;
    case VK_END: OnEnd(); return true;
    case VK_HOME: OnHome(); return true;
    case VK_LEFT: OnLeft(); return true;
    case VK_UP: return OnUp();
    case VK_RIGHT: OnRight(); return true;
    case VK_DOWN: return OnDown();
    case VK_DELETE: OnDelete(); return true;
    case 'A': case 'a': if (ctrl) OnSelectAll(); return true;
    case 'C': case 'c': if (ctrl) OnCopy(); return true;
    case 'V': case 'v': if (ctrl) OnPaste(); return true;
    case 'X': case 'x': if (ctrl) OnCut(); return true;
    default: return false;
  }
}

bool CCtrlEdit::OnChar(DWORD character) {
  TRACE_SCOPE("CCtrlEdit::OnChar");
  const BYTE byte = static_cast<BYTE>(character & 0xFF);
  const bool completesPair = m_byLastClass == kClassLead || m_byLastClass == kClassWideLead;
  // If only one byte is free, the first byte 0xB0 of a character is refused and the flag set.
  // Without the flag, a second byte of 0x41 would then be inserted as a lone letter A.
  if (m_bSkipTrail != 0) {
    // The second byte of a character whose first byte was refused.
    m_bSkipTrail = 0;
    if (!completesPair) return false;
  }
  if (byte < 32 || byte == 127) return false;
  if (m_bNumberOnly != 0 && (byte < '0' || byte > '9')) return false;
  if (m_bNoSpace != 0 && byte == ' ') return false;
  // The selection goes before the room is counted, so typing over a selection works in a full
  // edit.
  if (HasSelection()) OnDelete();
  const bool lead = !completesPair && byte >= 0x80;
  const auto refuse = [&] {
    if (lead) m_bSkipTrail = 1;
    return false;
  };
  if (m_bPassword != 0 && byte == ' ') return refuse();
  const int free = m_nMaxLen - TextLength();
  if (free <= 0) return refuse();
  // A first byte needs room for two, or the maximum length would cut the character in half.
  if (!completesPair && byte >= 0x80 && free < 2) return refuse();
  InsertChar(byte);
  MsgToParent(kNtEditChanged, m_nValue);
  return true;
}

// ---- Mouse --------------------------------------------------------------------------------

bool CCtrlEdit::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CCtrlEdit::OnLeftButtonDown");
  // Opens a selection of zero length; OnMouseMove then moves only its end, and OnLeftButtonUp
  // closes it if it stayed empty.
  m_bSelecting = 1;
  int pixel = 0;
  m_nCaret = m_nSelStart = m_nSelEnd = GetMousePos(x, y, pixel);
  m_nCaretPixel = m_nSelStartPixel = m_nSelEndPixel = pixel;
  return CControl::OnLeftButtonDown(x, y);
}

bool CCtrlEdit::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CCtrlEdit::OnMouseMove");
  if (m_bSelecting == 0 || m_bLButtonHeld == 0) return CControl::OnMouseMove(x, y);
  int pixel = 0;
  // The position is held inside the edit, so a drag selects visible text only and does not scroll
  // the view.
  m_nCaret = m_nSelEnd = GetMousePos(std::clamp(x, 0, std::max(m_nWidth, 0)), y, pixel);
  m_nCaretPixel = m_nSelEndPixel = pixel;
  return true;
}

bool CCtrlEdit::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CCtrlEdit::OnLeftButtonUp");
  // After a drag the flag stays up, so Shift with an arrow key extends from the same anchor
  // instead of starting anew.
  m_bSelecting = HasSelection() ? 1 : 0;
  return CControl::OnLeftButtonUp(x, y);
}

bool CCtrlEdit::OnLeftButtonDClick(int, int) {
  OnSelectAll();
  return true;
}

// ---- Focus and drawing --------------------------------------------------------------------

bool CCtrlEdit::SetFocus() { return m_bEnable != 0 && CControl::SetFocus(); }

void CCtrlEdit::OnSetEnable(bool enable) {
  if (!enable && m_bFocused != 0 && m_pParent != nullptr) m_pParent->SetFocus();
}

void CCtrlEdit::OnSetFocus() {
  TRACE_SCOPE("CCtrlEdit::OnSetFocus");
  MsgToParent(kNtEditFocus, 0);
}

void CCtrlEdit::OnKillFocus() {
  TRACE_SCOPE("CCtrlEdit::OnKillFocus");
  if (m_bNotifyLostFocus == 0 || m_pParent == nullptr) return;
  // Queued: the focus may be leaving because the parent is busy changing its controls.
  PushFrameMsg(kNtEditKillFocus, static_cast<WPARAM>(m_nValue), CtrlParam(this), m_pParent);
}

void CCtrlEdit::Draw() {
  TRACE_SCOPE("CCtrlEdit::Draw");
  CControl::Draw();
  if ((m_dwLayout & kEditFrame) != 0) DrawRowBar(RowBar{-3, -3, m_nWidth + 6}, 1);
  int left = m_nScreenX;
  // Alignment takes two steps: first a reference x, which the caret of an empty edit uses as it
  // is, then the text's share below. Centred in 100 pixels, a text 40 wide starts at 50 - 20 = 30.
  if ((m_dwLayout & kEditAlignLeft) == 0) {
    if ((m_dwLayout & kEditAlignCenter) != 0) {
      left += m_nWidth / 2;
    } else if ((m_dwLayout & kEditAlignRight) != 0) {
      left += m_nWidth;
    }
  }
  const int top = m_nScreenY + m_nHeight - m_nFontHeight;
  const int viewEnd = std::min(m_nViewEnd, TextLength());
  if (!m_strEdit.empty() && viewEnd > m_nViewStart) {
    char* shown = ScratchText();
    const int count = viewEnd - m_nViewStart;
    if (m_bPassword != 0) {
      std::memset(shown, '*', static_cast<size_t>(count));
    } else {
      std::memcpy(shown, m_strEdit.data() + m_nViewStart, static_cast<size_t>(count));
    }
    shown[count] = '\0';
    const int textWidth = STRLEN(shown, m_nFont);
    if ((m_dwLayout & kEditAlignLeft) == 0) {
      if ((m_dwLayout & kEditAlignCenter) != 0) {
        left -= textWidth / 2;
      } else if ((m_dwLayout & kEditAlignRight) != 0) {
        left -= textWidth;
      }
    }
    // Filled before the text is drawn so that the text stays on top; the two pixels may come in
    // either order.
    if (HasSelection()) {
      tk::FillRect(FadeMasked(kEditSelectionColour), left + std::min(m_nSelStartPixel, m_nSelEndPixel), m_nScreenY,
                   left + std::max(m_nSelStartPixel, m_nSelEndPixel), m_nScreenY + m_nHeight);
    }
    tk::DrawText(left, top, shown, FadeMasked(m_dwTextColor), m_nFont, 0, 0, 0);
  }
  if (HasFocus() && m_bEnable != 0) {
    if (((GetTickCount() / 500) & 1) != 0) {
      tk::DrawText(left + m_nCaretPixel - 4, top, "|", FadeMasked(m_dwCaretColor), m_nFont, 0, 0, 0);
    }
  } else if (HasSelection()) {
    // Drawing changes state here: an edit that is disabled or without focus loses its selection
    // after showing it once more.
    m_nSelStart = m_nSelEnd = 0;
  }
}
