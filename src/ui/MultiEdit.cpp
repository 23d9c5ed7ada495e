/*
 * Keeps a byte string, a parallel array of start flags and a table of display lines in step, all
 * addressed by byte offset. Keys arrive in OnKeyDown and characters in OnChar; their edits go
 * through InsertChar, InsertStr or DelStr, which change string and flags at the same position.
 * UpdateLineData then rebuilds the whole table, which caret movement, mouse hits and Draw read, so
 * it has to run after a text change and before the next use. InsertStr and DelStr leave the caret
 * and the selection to their callers.
 */
#include "ui/MultiEdit.h"

#include <algorithm>
#include <cstring>

#include "core/ClipboardText.h"
#include "core/KeyState.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "platform/Time.h"
#include "ui/EditClipboard.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CCtrlMultiEdit, CControl)

namespace {
constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr char kEsc = 27;
constexpr int kPointerMargin = 4;
constexpr int kPixelsPerEditColumn = 6;
}  // namespace

CCtrlMultiEdit::CCtrlMultiEdit(int maxLength, int columns, int visibleLines, bool editable)
    : m_nMaxLen(maxLength), m_nColumns(columns), m_bEditable(editable ? 1 : 0), m_nVisibleLines(visibleLines) {
  m_nKind = kKindMultiEdit;
  // Even an empty text gets one line entry here, so handlers such as OnEnd can index m_lines by
  // GetCaretLine before a text is set.
  UpdateLineData();
}

CCtrlMultiEdit::~CCtrlMultiEdit() = default;

bool CCtrlMultiEdit::Create(CControl* parent, int, int x, int y, int width, int height) {
  TRACE_SCOPE("CCtrlMultiEdit::Create");
  if (parent == nullptr) return false;
  m_nFontHeight = 12;
  return CControl::Create(parent, x, y, width, height, kStyleNoBack, 0xFFFFFFFF, nullptr);
}

// A byte of 0x80 or more that starts a character makes the next byte its second half, whatever its
// value. The bytes C4 E3 41 0D 0A give the flags 1 0 1 1 0. The walk has no context, so the text
// has to begin at a character start.
void CCtrlMultiEdit::ClassifyInto(const char* text, std::size_t length, std::vector<BYTE>& flags) {
  flags.resize(length);
  bool previousLead = false;
  for (std::size_t i = 0; i < length; ++i) {
    const BYTE byte = static_cast<BYTE>(text[i]);
    const BYTE flag = previousLead || byte == static_cast<BYTE>(kLF) ? 0 : 1;
    flags[i] = flag;
    previousLead = flag != 0 && byte >= 0x80;
  }
}

int CCtrlMultiEdit::Width(int from, int to) const {
  if (to <= from) return 0;
  return StrWidthTo(m_strEdit.c_str() + from, m_strEdit.c_str() + to, 1);
}

// The start is the anchor and may lie after the end, so users of a selection take the minimum and
// maximum. Ends outside the current text count as no selection, which keeps stale offsets away
// from DelStr and Width.
bool CCtrlMultiEdit::HasSelection() const {
  const int length = TextLength();
  return m_nSelStart != m_nSelEnd && m_nSelStart >= 0 && m_nSelEnd >= 0 && m_nSelStart <= length &&
         m_nSelEnd <= length;
}

// ---- Line data ----------------------------------------------------------------------------

void CCtrlMultiEdit::ClearLineData() {
  // The entries are reset but the vector keeps its size, so m_nLineCount alone tells how many
  // lines are real.
  std::fill(m_lines.begin(), m_lines.end(), LineData{});
  m_nLineCount = 0;
}

void CCtrlMultiEdit::UpdateLineData() {
  TRACE_SCOPE("CCtrlMultiEdit::UpdateLineData");
  ClearLineData();
  const int length = TextLength();
  const int wrapWidth = m_nColumns * kPixelsPerEditColumn;
  int q = 0;
  for (;;) {
    // The table grows before the reference is taken, since growing it later could leave the
    // reference dangling.
    if (m_nLineCount >= static_cast<int>(m_lines.size())) m_lines.emplace_back();
    LineData& line = m_lines[static_cast<size_t>(m_nLineCount)];
    line.start = q;
    if (q >= length) {
      line.end = q;
      line.kind = kLineEnd;
      ++m_nLineCount;
      break;
    }
    if (m_strEdit[static_cast<size_t>(q)] == kCR) {
      line.end = q;
      line.kind = kLineBreak;
      ++m_nLineCount;
      q += q + 1 < length && m_strEdit[static_cast<size_t>(q) + 1] == kLF ? 2 : 1;
      continue;
    }
    int p = q;
    for (;; ++p) {
      if (p >= length) {
        line.end = p;
        line.kind = kLineEnd;
        break;
      }
      const char c = m_strEdit[static_cast<size_t>(p)];
      if (c == kCR || c == kEsc) {
        line.end = p;
        line.kind = kLineBreak;
        break;
      }
      if (!IsStart(p)) continue;  // a line never wraps inside a character
      const int next = p + 1 < length && !IsStart(p + 1) ? p + 2 : p + 1;
      if (Width(q, p) >= wrapWidth || Width(q, next) > wrapWidth) {
        // The character at p goes to the next line, unless it is the line's only one (a
        // narrow box still shows one character per line).
        if (p == q) p = next;
        line.end = p;
        line.kind = kLineWrapped;
        break;
      }
    }
    ++m_nLineCount;
    if (line.kind == kLineEnd) break;
    // After a forced one-character line p can equal the text length; std::string then yields its
    // terminator, which matches neither CR nor escape. A wrapped line normally skips nothing here,
    // because its next character belongs to the following line.
    if (m_strEdit[static_cast<size_t>(p)] == kCR) p += p + 1 < length && m_strEdit[static_cast<size_t>(p) + 1] == kLF ? 2 : 1;
    if (p < length && m_strEdit[static_cast<size_t>(p)] == kEsc) ++p;
    q = p;
  }
  const int caretLine = GetCaretLine();
  if (m_nTopLine + m_nVisibleLines < caretLine + 1) m_nTopLine = caretLine + 1 - m_nVisibleLines;
}

// A caret at the text end, or at an offset that no line covers, such as the LF of a break, counts
// as being on the last line.
int CCtrlMultiEdit::GetCaretLine() {
  m_nLineCount = std::min(m_nLineCount, static_cast<int>(m_lines.size()));
  if (m_nLineCount <= 0) return 0;
  if (m_nCaret >= TextLength()) return m_nLineCount - 1;
  for (int i = 0; i < m_nLineCount; ++i) {
    if (IsCaretInLine(i)) return i;
  }
  return m_nLineCount - 1;
}

bool CCtrlMultiEdit::IsCaretInLine(int index) const {
  if (index < 0 || index >= static_cast<int>(m_lines.size())) return false;
  const LineData& line = m_lines[static_cast<size_t>(index)];
  if (line.start == line.end) return m_nCaret == line.start;
  return (m_nCaret >= line.start && m_nCaret < line.end) || (m_nCaret == line.end && line.kind != kLineWrapped);
}

// Scrolls up only; KeepCaretVisible is the counterpart that scrolls down.
void CCtrlMultiEdit::KeepTopAboveCaret() {
  const int line = GetCaretLine();
  if (line < m_nTopLine) m_nTopLine = line;
}

void CCtrlMultiEdit::KeepCaretVisible() {
  const int line = GetCaretLine();
  if (line >= m_nTopLine + m_nVisibleLines) m_nTopLine = line - m_nVisibleLines + 1;
}

// ---- Text changes -------------------------------------------------------------------------

void CCtrlMultiEdit::SetText(const char* text) {
  TRACE_SCOPE("CCtrlMultiEdit::SetText");
  if (text == nullptr) return;
  const std::size_t length = std::strlen(text);
  if (length > static_cast<std::size_t>(m_nMaxLen)) return;
  m_strEdit.assign(text, length);
  ClassifyInto(text, length, m_flags);
  m_nCaret = 0;
  UpdateLineData();
  // UpdateLineData can raise the top line but does not lower it, so a view scrolled down in the
  // old text has to be reset here.
  m_nTopLine = 0;
  m_bSelecting = 0;
  m_nSelStart = m_nSelEnd = 0;
}

void CCtrlMultiEdit::SetInitText(const char* text) {
  m_bInitText = 1;
  SetText(text);
}

void CCtrlMultiEdit::OnSetFocus() {
  if (m_bInitText == 0) return;
  // Dropping the flag makes the clearing happen once; text typed afterwards survives the next
  // focus.
  m_bInitText = 0;
  SetText("");
}

// A double-byte character comes in two calls: C4 gets flag 1 and sets m_bPendingSecond, then E3
// gets flag 0 and clears it. The line table is not rebuilt here, so the caller runs UpdateLineData
// after its last byte.
bool CCtrlMultiEdit::InsertChar(BYTE byte) {
  TRACE_SCOPE("CCtrlMultiEdit::InsertChar");
  if (TextLength() >= m_nMaxLen || m_nCaret < 0 || m_nCaret > TextLength()) return false;
  m_bModified = 1;
  const BYTE flag = m_bPendingSecond != 0 || byte == static_cast<BYTE>(kLF) ? 0 : 1;
  m_bPendingSecond = flag != 0 && byte >= 0x80 ? 1 : 0;
  m_strEdit.insert(m_strEdit.begin() + m_nCaret, static_cast<char>(byte));
  m_flags.insert(m_flags.begin() + m_nCaret, flag);
  ++m_nCaret;
  return true;
}

// Inserts all or nothing. The position has to be a character start, because the new flags are
// worked out from the inserted text alone. Unlike DelStr it also works on a read-only box.
bool CCtrlMultiEdit::InsertStr(int position, const char* text) {
  TRACE_SCOPE("CCtrlMultiEdit::InsertStr");
  if (text == nullptr || position < 0 || position > TextLength()) return false;
  const std::size_t length = std::strlen(text);
  if (m_strEdit.size() + length > static_cast<std::size_t>(m_nMaxLen)) return false;
  std::vector<BYTE> flags;
  ClassifyInto(text, length, flags);
  m_strEdit.insert(static_cast<std::size_t>(position), text, length);
  m_flags.insert(m_flags.begin() + position, flags.begin(), flags.end());
  m_bModified = 1;
  UpdateLineData();
  return true;
}

// The range has to cover whole characters, or a second byte would be left without its first. A
// position at the text end is refused even for a count of 0.
bool CCtrlMultiEdit::DelStr(int position, int count) {
  TRACE_SCOPE("CCtrlMultiEdit::DelStr");
  const int length = TextLength();
  if (m_bEditable == 0 || position < 0 || count < 0 || position >= length || position + count > length ||
      static_cast<int>(m_flags.size()) != length) {
    return false;
  }
  m_strEdit.erase(static_cast<std::size_t>(position), static_cast<std::size_t>(count));
  m_flags.erase(m_flags.begin() + position, m_flags.begin() + position + count);
  UpdateLineData();
  return true;
}

void CCtrlMultiEdit::DeleteSelectionOrChar(bool backward) {
  m_bModified = 1;
  if (HasSelection()) {
    const int low = std::min(m_nSelStart, m_nSelEnd);
    const int high = std::max(m_nSelStart, m_nSelEnd);
    // The caret moves before the deletion because DelStr rebuilds the lines and scrolls by the
    // caret.
    m_nCaret = low;
    DelStr(low, high - low);
  } else if (backward) {
    if (m_nCaret > 0) {
      // A byte without a start flag before the caret means a two-byte unit. In "ab" CR LF "cd"
      // with the caret at 4, byte 3 is the LF, so both break bytes go and the caret lands at 2.
      // The minimum covers a text that begins with a lone LF.
      const int count = std::min(!IsStart(m_nCaret - 1) ? 2 : 1, m_nCaret);
      m_nCaret -= count;
      DelStr(m_nCaret, count);
    }
  } else if (m_nCaret < TextLength()) {
    DelStr(m_nCaret, !IsStart(m_nCaret + 1) && m_nCaret + 1 < TextLength() ? 2 : 1);
  }
  m_bSelecting = 0;
  m_nSelStart = m_nSelEnd = 0;
  KeepTopAboveCaret();
}

void CCtrlMultiEdit::OnBack() {
  TRACE_SCOPE("CCtrlMultiEdit::OnBack");
  if (m_bEditable != 0) DeleteSelectionOrChar(true);
}

void CCtrlMultiEdit::OnDel() {
  TRACE_SCOPE("CCtrlMultiEdit::OnDel");
  if (m_bEditable != 0) DeleteSelectionOrChar(false);
}

// Control bytes other than CR are refused, but a full box still returns true: the character counts
// as handled though nothing is inserted.
bool CCtrlMultiEdit::OnChar(DWORD character) {
  TRACE_SCOPE("CCtrlMultiEdit::OnChar");
  if (m_bEditable == 0) return false;
  const BYTE byte = static_cast<BYTE>(character & 0xFF);
  if ((byte < 32 && byte != static_cast<BYTE>(kCR)) || byte == 127) return false;
  if (HasSelection()) OnDel();
  if (InsertChar(byte)) {
    // With one byte of room left the LF is refused and the CR stands alone; UpdateLineData takes
    // that as a line break too.
    if (byte == static_cast<BYTE>(kCR)) InsertChar(static_cast<BYTE>(kLF));
    UpdateLineData();
  }
  return true;
}

void CCtrlMultiEdit::OnEntry() {
  TRACE_SCOPE("CCtrlMultiEdit::OnEntry");
  if (m_pParent != nullptr) m_pParent->Msg(kNtEditEnter, 0, CtrlParam(this));
}

// ---- Caret --------------------------------------------------------------------------------

void CCtrlMultiEdit::UpdateSelect() {
  if (!IsShiftDown()) {
    m_bSelecting = 0;
    m_nSelStart = m_nSelEnd = 0;
    return;
  }
  m_nSelEnd = m_nCaret;
  if (m_bSelecting == 0) {
    m_bSelecting = 1;
    m_nSelStart = m_nCaret;
  }
}

void CCtrlMultiEdit::OnLeft() {
  TRACE_SCOPE("CCtrlMultiEdit::OnLeft");
  UpdateSelect();
  if (m_nCaret > 0) m_nCaret -= std::min(!IsStart(m_nCaret - 1) ? 2 : 1, m_nCaret);
  KeepTopAboveCaret();
  UpdateSelect();
}

void CCtrlMultiEdit::OnRight() {
  TRACE_SCOPE("CCtrlMultiEdit::OnRight");
  UpdateSelect();
  const int length = TextLength();
  if (m_nCaret >= length) {
    m_nCaret = length;
  } else {
    m_nCaret = std::min(m_nCaret + (!IsStart(m_nCaret + 1) && m_nCaret + 1 < length ? 2 : 1), length);
  }
  KeepCaretVisible();
  UpdateSelect();
}

// Keeps the byte offset, not the pixel position, and stops at the end of a shorter line. If the
// target line starts at 10 with double-byte characters, offset 3 hits the second byte at 13 and
// backs up to 12. The target has to be an existing line.
void CCtrlMultiEdit::MoveToLine(int target) {
  const LineData& from = m_lines[static_cast<size_t>(GetCaretLine())];
  const LineData& to = m_lines[static_cast<size_t>(target)];
  int caret = std::min(to.start + (m_nCaret - from.start), to.end);
  if (caret > to.start && !IsStart(caret)) --caret;
  m_nCaret = caret;
}

void CCtrlMultiEdit::OnUp() {
  TRACE_SCOPE("CCtrlMultiEdit::OnUp");
  UpdateSelect();
  const int line = GetCaretLine();
  if (line > 0) {
    MoveToLine(line - 1);
    KeepTopAboveCaret();
  }
  UpdateSelect();
}

void CCtrlMultiEdit::OnDown() {
  TRACE_SCOPE("CCtrlMultiEdit::OnDown");
  UpdateSelect();
  const int line = GetCaretLine();
  if (line + 1 < m_nLineCount) {
    MoveToLine(line + 1);
    if (line + 1 >= m_nTopLine + m_nVisibleLines) m_nTopLine = line - m_nVisibleLines + 2;
  }
  UpdateSelect();
}

void CCtrlMultiEdit::OnHome() {
  TRACE_SCOPE("CCtrlMultiEdit::OnHome");
  UpdateSelect();
  int caret = std::min(m_nCaret, TextLength());
  while (caret > 0 && m_strEdit[static_cast<size_t>(caret) - 1] != kLF) --caret;
  m_nCaret = caret;
  KeepTopAboveCaret();
  UpdateSelect();
}

void CCtrlMultiEdit::OnEnd() {
  TRACE_SCOPE("CCtrlMultiEdit::OnEnd");
  UpdateSelect();
  m_nCaret = m_lines[static_cast<size_t>(GetCaretLine())].end;
  UpdateSelect();
}

// Sets the ends directly, since UpdateSelect would collapse the selection when Shift is up.
void CCtrlMultiEdit::OnSelectAll() {
  TRACE_SCOPE("CCtrlMultiEdit::OnSelectAll");
  m_nSelStart = 0;
  m_nSelEnd = m_nCaret = TextLength();
  KeepCaretVisible();
}

// Reports each key as handled, known or not. Enter just notifies the parent here; the line break
// is inserted when character 13 reaches OnChar.
bool CCtrlMultiEdit::OnKeyDown(int, WPARAM first) {
  TRACE_SCOPE("CCtrlMultiEdit::OnKeyDown");
  const bool ctrl = IsCtrlDown();
  switch (first & 0xFF) {
    case VK_BACK: OnBack(); break;
    case VK_RETURN: OnEntry(); break;
    case VK_END: OnEnd(); break;
    case VK_HOME: OnHome(); break;
    case VK_LEFT: OnLeft(); break;
    case VK_UP: OnUp(); break;
    case VK_RIGHT: OnRight(); break;
    case VK_DOWN: OnDown(); break;
    case VK_DELETE: OnDel(); break;
    case 'A': case 'a': if (ctrl) OnSelectAll(); break;
    case 'C': case 'c': if (ctrl) OnCopy(); break;
    case 'V': case 'v': if (ctrl) OnPaste(); break;
    case 'X': case 'x': if (ctrl) OnCut(); break;
    default: break;
  }
  return true;
}

// ---- Mouse --------------------------------------------------------------------------------

void CCtrlMultiEdit::GetMousePos(int& column, int& row, int x, int y) const {
  if (x < kPointerMargin) x = 0;
  if (x > m_nWidth - kPointerMargin) x = m_nWidth - kPointerMargin;
  if (y < kPointerMargin) y = 0;
  if (y > m_nHeight - kPointerMargin) y = m_nHeight - kPointerMargin;
  // Limits the row to existing lines: at a 16-pixel pitch y 40 means row 2, but with 5 lines and
  // top 4 it becomes 0.
  row = std::max(std::min(y / LinePitch(), m_nLineCount - 1 - m_nTopLine), 0);
  const int index = std::min(m_nTopLine + row, m_nLineCount - 1);
  column = 0;
  if (index < 0) return;
  const LineData& line = m_lines[static_cast<size_t>(index)];
  for (int i = line.start; i < line.end;) {
    const int next = std::min(i + (!IsStart(i + 1) && i + 1 < line.end ? 2 : 1), line.end);
    if (x >= Width(line.start, i) && x < Width(line.start, next)) {
      column = i - line.start;
      return;
    }
    i = next;
  }
  column = line.end - line.start;
}

int CCtrlMultiEdit::CaretFromPoint(int x, int y) const {
  int column = 0;
  int row = 0;
  GetMousePos(column, row, x, y);
  const int index = std::min(m_nTopLine + row, m_nLineCount - 1);
  if (index < 0) return 0;
  const LineData& line = m_lines[static_cast<size_t>(index)];
  int caret = std::min(line.start + column, line.end);
  if (caret > line.start && !IsStart(caret)) --caret;
  return caret;
}

bool CCtrlMultiEdit::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CCtrlMultiEdit::OnLeftButtonDown");
  m_bSelecting = 1;
  // Both ends start at the click, so a click without a drag selects nothing; OnMouseMove then
  // moves the end alone.
  m_nCaret = m_nSelStart = m_nSelEnd = CaretFromPoint(x, y);
  return CControl::OnLeftButtonDown(x, y);
}

bool CCtrlMultiEdit::OnMouseMove(int x, int y) {
  if (m_bSelecting == 0) return CControl::OnMouseMove(x, y);
  m_nCaret = m_nSelEnd = CaretFromPoint(x, y);
  return true;
}

bool CCtrlMultiEdit::OnLeftButtonUp(int x, int y) {
  m_bSelecting = 0;
  return CControl::OnLeftButtonUp(x, y);
}

bool CCtrlMultiEdit::OnLeftButtonDClick(int, int y) {
  if (m_pParent != nullptr) m_pParent->Msg(kEvLButtonDClick, static_cast<WPARAM>(y), CtrlParam(this));
  return true;
}

// One wheel notch is 120 and scrolls one line: a delta of -240 takes top 10 to 12. Smaller deltas
// divide to 0. The caret stays where it is, even out of view.
bool CCtrlMultiEdit::OnWheel(SHORT delta) {
  const int lowest = std::max(m_nLineCount - m_nVisibleLines, 0);
  m_nTopLine = std::clamp(m_nTopLine - delta / 120, 0, lowest);
  return true;
}

// ---- Clipboard ----------------------------------------------------------------------------

bool CCtrlMultiEdit::CopyToClipboard(int start, int end) {
  TRACE_SCOPE("CCtrlMultiEdit::CopyToClipboard");
  const int low = std::max(std::min(start, end), 0);
  const int high = std::min(std::max(start, end), TextLength());
  // A range over kMaxCopyBytes is refused, not shortened.
  if (high <= low || high - low > kMaxCopyBytes) return false;
  return CopyTextToClipboard(m_strEdit.data() + low, high - low);
}

void CCtrlMultiEdit::OnCopy() {
  TRACE_SCOPE("CCtrlMultiEdit::OnCopy");
  if (HasSelection()) CopyToClipboard(m_nSelStart, m_nSelEnd);
}

void CCtrlMultiEdit::OnCut() {
  TRACE_SCOPE("CCtrlMultiEdit::OnCut");
  if (m_bEditable == 0) return;
  OnCopy();
  OnDel();
}

void CCtrlMultiEdit::OnPaste() {
  TRACE_SCOPE("CCtrlMultiEdit::OnPaste");
  if (m_bEditable == 0) return;
  if (HasSelection()) OnDel();
  const char* text = PasteClipboardToScratch();
  if (text == nullptr) return;
  const int length = static_cast<int>(std::strlen(text));
  if (!InsertStr(m_nCaret, text)) return;
  // InsertStr left the caret before the pasted text, so it is advanced by the byte count and the
  // lines are rebuilt to scroll to its new place.
  m_nCaret += length;
  UpdateLineData();
  const int line = GetCaretLine();
  if (m_nLineCount > m_nVisibleLines && m_nTopLine < line + 1 - m_nVisibleLines) m_nTopLine = line + 1 - m_nVisibleLines;
}

// ---- Drawing ------------------------------------------------------------------------------

void CCtrlMultiEdit::DrawHighArea(int x, int index, int y) {
  if (!HasSelection()) return;
  const LineData& line = m_lines[static_cast<size_t>(index)];
  const int low = std::min(m_nSelStart, m_nSelEnd);
  const int high = std::max(m_nSelStart, m_nSelEnd);
  if (high <= line.start || low > line.end) return;
  const int from = Width(line.start, std::max(low, line.start));
  const int to = Width(line.start, std::min(high, line.end));
  tk::FillRect(FadeMasked(m_dwSelColor), x + from, y, x + to, y + LinePitch());
}

void CCtrlMultiEdit::Draw() {
  TRACE_SCOPE("CCtrlMultiEdit::Draw");
  const int x = m_nScreenX + kPointerMargin;
  // The tick count divided by 500 is odd every other half second, which makes the caret blink.
  const bool caretOn = m_bEditable != 0 && m_bFocused != 0 && ((GetTickCount() / 500) & 1) != 0;
  const int last = std::min(m_nTopLine + m_nVisibleLines, m_nLineCount);
  for (int index = std::max(m_nTopLine, 0); index < last; ++index) {
    const int y = m_nScreenY + kPointerMargin + LinePitch() * (index - m_nTopLine);
    // The highlight goes first so that the text is drawn over it.
    DrawHighArea(x, index, y);
    const LineData& line = m_lines[static_cast<size_t>(index)];
    if (line.end > line.start) {
      const std::string shown = m_strEdit.substr(static_cast<size_t>(line.start), static_cast<size_t>(line.end - line.start));
      tk::DrawText(x, y, shown.c_str(), FadeMasked(m_dwTextColor), 1, m_byEffectKind, m_dwEffectColor, m_byEffectExtra);
    }
    if (caretOn && IsCaretInLine(index)) {
      tk::DrawText(x + Width(line.start, m_nCaret) - 4, y, "|", FadeMasked(m_dwCaretColor), 1, 0, 0, 0);
    }
  }
  OnDraw();
}
