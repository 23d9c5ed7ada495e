/*
 * Turns marked-up strings into coloured text segments, stacks them as lines in one panel and draws
 * that panel at the pointer. AddLine has TextLine::Parse cut a string into segments, grows the
 * panel's size and then has PlaceLines set the position of every line. Draw only reads this
 * finished layout and shifts it to its place on the screen. The Make functions build strings in
 * the same mark-up, which the label variants of AddLine pass straight to the parser.
 */
#include "ui/MultiLineTip.h"

#include <algorithm>

#include "core/Process.h"
#include "core/Trace.h"
#include "platform/Win32.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

CMultiLineTip g_MultiLineTip;

namespace {

constexpr DWORD kColors[CMultiLineTip::kColorCount] = {
    0x00000000, 0xFFFFFFFF, 0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00,
    0xFF00FFFF, 0xFFFF00FF, 0xFF0096FF, 0xFFFF4600, 0xFFE4600A, 0xFF93CDDD,
};
constexpr DWORD kPanelFill = 0x80150800;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads at most three digits at pos; returns their value (0 without digits) and moves pos.
int ReadCode(const std::string& text, size_t& pos) {
  int code = 0;
  // Stopping after three digits lets a coloured text begin with a digit: in "$00512" the code is 5
  // and the text is "12".
  for (int i = 0; i < 3 && pos < text.size() && IsDigit(text[pos]); ++i, ++pos) code = code * 10 + (text[pos] - '0');
  return code;
}

bool IsValidColour(int colour) { return colour >= 0 && colour < CMultiLineTip::kColorCount; }

}  // namespace

// With default colour 1, "ab$002cd$000e" gives "ab" in colour 1, "cd" in 2 and "e" in 1, at x 0,
// 12 and 24 in the small font.
TextLine TextLine::Parse(int defaultColour, const std::string& text, int alignment, int font, BYTE outline) {
  TRACE_SCOPE("TextLine::Parse");
  TextLine line;
  line.alignment = alignment;
  size_t pos = 0;
  while (pos < text.size()) {
    TextSegment segment;
    int colour = defaultColour;
    if (text.compare(pos, 2, "$$") == 0) {
      segment.text = "$";
      pos += 2;
    } else if (text[pos] == '$') {
      ++pos;
      colour = ReadCode(text, pos);
    }
    const size_t end = std::min(text.find('$', pos), text.size());
    segment.text.append(text, pos, end - pos);
    pos = end;
    if (pos < text.size() && text.compare(pos, 2, "$$") != 0) {
      // A closing code ("$000" or a lone "$") is consumed; any other opens the next segment.
      size_t after = pos + 1;
      if (ReadCode(text, after) == 0) pos = after;
    }
    // A code with no text after it ends the parse, which keeps zero-width segments out of the
    // list.
    if (segment.text.empty()) break;
    segment.colour = colour > 12 ? 1 : colour;
    segment.font = font;
    segment.outline = outline;
    segment.x = line.width;
    // Widths count bytes, not characters: 6 pixels a byte, or 8 in font 2, so a double-byte
    // character takes 12 or 16. Five bytes in font 1 give 12 * 5 / 2 = 30.
    segment.width = (font == 2 ? 16 : 12) * static_cast<int>(segment.text.size()) / 2;
    segment.height = font == 2 ? 19 : 15;
    line.width += segment.width;
    line.height = segment.height;
    line.segments.push_back(std::move(segment));
  }
  return line;
}

// m_nLinesAdded is left alone, so a caller can compare it before and after a handler runs even if
// the panel was emptied in between.
void CMultiLineTip::Reset() {
  m_lines.clear();
  m_nMarginX = 4;
  m_nMarginY = 4;
  m_nWidth = 2 * m_nMarginX;
  m_nHeight = 2 * m_nMarginY;
}

void CMultiLineTip::AddLine(int defaultColour, const std::string& text, int alignment, int font, BYTE outline) {
  TRACE_SCOPE("CMultiLineTip::AddLine");
  if (text.empty()) return;
  m_lines.push_back(TextLine::Parse(defaultColour, text, alignment, font, outline));
  ++m_nLinesAdded;
  const TextLine& line = m_lines.back();
  m_nHeight += line.height;
  m_nWidth = std::max(m_nWidth, line.width + 2 * m_nMarginX);
  // A wider line moves the centred and right-aligned lines already there, so all are placed again.
  // After lines of 60 and 100 pixels the panel is 108 wide, and the first, if centred, moves from
  // x 4 to 4 + (108 - 8 - 60) / 2 = 24.
  PlaceLines();
}

void CMultiLineTip::AddLabelLine(int defaultColour, const std::string& label, int valueColour,
                                 const std::string& value, int alignment, int font, BYTE outline) {
  AddLine(defaultColour, MakeLabelText(label, valueColour, value), alignment, font, outline);
}

void CMultiLineTip::AddLabelNumLine(int defaultColour, const std::string& label, int valueColour, int value,
                                    int alignment, int font, BYTE outline) {
  AddLine(defaultColour, MakeLabelNumText(label, valueColour, value), alignment, font, outline);
}

void CMultiLineTip::PlaceLines() {
  int y = m_nMarginY;
  for (TextLine& line : m_lines) {
    switch (line.alignment) {
      case 0: line.x = m_nMarginX; break;
      case 1: line.x = m_nMarginX + (m_nWidth - 2 * m_nMarginX - line.width) / 2; break;
      case 2: line.x = m_nWidth - m_nMarginX - line.width; break;
      default: line.x = 0; break;
    }
    line.y = y;
    y += line.height;
  }
}

std::string CMultiLineTip::MakeColorCode(int colour) {
  const int code = IsValidColour(colour) ? colour : 1;
  std::string text = "$000";
  text[1] = static_cast<char>('0' + code / 100);
  text[2] = static_cast<char>('0' + code / 10 % 10);
  text[3] = static_cast<char>('0' + code % 10);
  return text;
}

std::string CMultiLineTip::MakeColorText(int colour, const std::string& text) {
  return MakeColorCode(colour) + text + MakeColorEnd();
}

std::string CMultiLineTip::MakeLabelText(const std::string& label, int colour, const std::string& text) {
  return label + MakeColorText(colour, text);
}

std::string CMultiLineTip::MakeLabelNumText(const std::string& label, int colour, int number) {
  return MakeLabelText(label, colour, std::to_string(number));
}

DWORD CMultiLineTip::GetColor(int colour) { return kColors[IsValidColour(colour) ? colour : 1]; }

void CMultiLineTip::PanelPosition(int pointerX, int pointerY, int screenWidth, int screenHeight, int& left,
                                  int& top) const {
  // With the pointer at 980, a panel 108 wide and a screen of 1024, the right edge would be 1088,
  // so left becomes 916.
  left = pointerX + m_nWidth > screenWidth ? screenWidth - m_nWidth : pointerX;
  top = pointerY + m_nHeight > screenHeight ? screenHeight - m_nHeight : pointerY;
}

void CMultiLineTip::Draw(int dx, int dy) const {
  TRACE_SCOPE("CMultiLineTip::Draw");
  if (m_lines.empty() || g_pControl == nullptr) return;
  int left = 0;
  int top = 0;
  PanelPosition(g_pControl->m_nPointerX + dx, g_pControl->m_nPointerY + dy, tk::ScreenWidth(), tk::ScreenHeight(),
                left, top);
  tk::DrawFrameRect(GetLiveShade(0), kPanelFill, left, top, left + m_nWidth, top + m_nHeight, 1);
  for (const TextLine& line : m_lines) {
    for (const TextSegment& segment : line.segments) {
      tk::DrawText(left + line.x + segment.x, top + line.y + segment.y, segment.text.c_str(), GetColor(segment.colour),
                   segment.font, 0, 0, segment.outline);
    }
  }
}

void RefreshPointerHover() {
  TRACE_SCOPE("RefreshPointerHover");
  POINT cursor{};
  if (!GetCursorPos(&cursor)) return;
  const LONG x = cursor.x - g_ptMainClientOrigin.x;
  const LONG y = cursor.y - g_ptMainClientOrigin.y;
  // Packs the point as WM_MOUSEMOVE carries it, x in the low word and y in the high one. The
  // unsigned product drops all but the low 16 bits of y, and the mask keeps a negative x from
  // spilling into y.
  const DWORD position = static_cast<DWORD>(y) * 65536u + (static_cast<DWORD>(x) & 0xFFFFu);
  PostMessageA(g_hMainWnd, WM_MOUSEMOVE, 0, static_cast<LPARAM>(position));
}

void InstallMultiLineTipServices() {
  GetToolkitServices().clearMultiLineTip = [] { g_MultiLineTip.Reset(); };
  GetToolkitServices().multiLineTipLinesAdded = [] { return g_MultiLineTip.GetLinesAdded(); };
}
