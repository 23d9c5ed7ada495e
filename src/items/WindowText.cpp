/*
 * Measures text in font 1, breaks it into lines and draws it, either inside a window's box or in
 * bubbles placed by screen points. The box and the speech bubble get their lines from BubbleLines
 * and step down by LineHeight, so measuring and drawing must keep using the same font. The hint
 * and arrow bubbles skip line breaking: a TipBubble fixes its column count from the text's width,
 * and the caller places it and adds the arrow picture. DrawArrowBubble hands the cases above and
 * below to DrawHintBubble and places only the two sideways ones itself.
 */
#include "items/WindowText.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "render/TextDrawing.h"
#include "ui/Control.h"
#include "ui/ToolkitRender.h"

namespace {

constexpr int kWindowTextFont = 1;
constexpr DWORD kBubbleFill = 0xE0FFFFE0;
constexpr DWORD kBubbleFrame = 0xFF5A3A10;
constexpr int kTalkTileWidth = 36;
constexpr int kTalkTileHeight = 20;
constexpr int kTalkLineWidth = 63 * 6;  // 63 half-width characters
constexpr int kPadding = 6;
// Tip bubbles: two rows of 36 x 20 cells, at least two columns, as wide as the text and 42 more.
constexpr int kTipCellWidth = 36;
constexpr int kTipCellHeight = 20;
constexpr int kTipRows = 2;
constexpr int kTipHeight = kTipRows * kTipCellHeight;
constexpr int kTipMinColumns = 2;
constexpr int kTipNarrowestText = 96;
constexpr int kTipTextMargin = 42;
constexpr int kArrowUnderBubble = 4469;
constexpr int kArrowOverBubble = 4470;
constexpr int kArrowRightOfPoint = 7388;  // points left, back to the point
constexpr int kArrowLeftOfPoint = 7389;   // points right
constexpr int kArrowTuck = 6;  // the arrow overlaps the bubble's edge by this much
constexpr int kSideArrowWidth = 16;
constexpr int kArrowSideAbove = 1;
constexpr int kArrowSideRight = 2;
constexpr int kArrowSideBelow = 3;
constexpr int kArrowSideLeft = 4;

// Never below 14, even if the font reports a smaller height, so the divisions by it cannot meet
// zero.
int LineHeight() { return std::max(tk::FontHeight(kWindowTextFont), 12) + 2; }

// Lines broken at every newline and before a character that would pass the width.
std::vector<std::string> BubbleLines(const char* text, int width) {
  // Null gives no lines, but an empty text gives one empty line; DrawTalkBubble therefore draws
  // nothing for null and a small empty bubble for "".
  std::vector<std::string> lines;
  if (text == nullptr) return lines;
  std::string rest(text);
  std::size_t start = 0;
  // The test is <= so that a newline at the very end still yields a last empty line: for "a\n" the
  // second pass starts at 2, equal to the size, and finds an empty piece.
  while (start <= rest.size()) {
    const std::size_t end = rest.find('\n', start);
    const std::string piece = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::vector<std::string> cut;
    ParseStringToMultiLine(piece.c_str(), width, kWindowTextFont, cut);
    // A piece that yields no lines still takes up one, which keeps blank lines between paragraphs.
    if (cut.empty()) cut.emplace_back();
    lines.insert(lines.end(), cut.begin(), cut.end());
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

int WidestLine(const std::vector<std::string>& lines) {
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, STRLEN(line.c_str(), kWindowTextFont));
  return widest;
}

// Rounds up to a whole number of steps, for values from 0 up: 112 by 36 gives 147 / 36 = 4, so
// 144, while 144 stays 144.
int RoundUp(int value, int step) { return (value + step - 1) / step * step; }

void DrawLines(int x, int y, const std::vector<std::string>& lines, DWORD colour) {
  for (const std::string& line : lines) {
    tk::DrawText(x, y, line.c_str(), colour, kWindowTextFont, 0, 0, 0);
    y += LineHeight();
  }
}

// A picture that cannot be had is left out, and the rest of the bubble still appears.
void DrawInterfacePicture(int x, int y, int number) {
  if (ITexture* texture = tk::GetTex(tk::kInterfacePackage, number)) tk::DrawTextureNL(x, y, texture, 0xFFFFFFFF);
}

// The cells of a tip bubble sized to its one-line text, and the text centred in black.
class TipBubble {
 public:
  // The column division rounds down. A text of up to 96 pixels gives 138 / 36 = 3 columns, 108
  // pixels; one of 200 gives 242 / 36 = 6, 216 pixels. At most 35 of the 42 spare pixels are lost,
  // so the text always fits with at least 7 left over. Callers rule out null before building one.
  explicit TipBubble(const char* text)
      : m_text(text),
        m_textWidth(STRLEN(text, kWindowTextFont)),
        m_columns(std::max(kTipMinColumns, (std::max(m_textWidth, kTipNarrowestText) + kTipTextMargin) / kTipCellWidth)) {}
  int Width() const { return m_columns * kTipCellWidth; }
  void Draw(int left, int top) const {
    DrawBubbleFrame(left, top, m_columns, kTipRows);
    tk::DrawText(left + (Width() - m_textWidth) / 2, top + (kTipHeight - tk::FontHeight(kWindowTextFont)) / 2, m_text,
                 kBlack, kWindowTextFont, 0, 0, 0);
  }

 private:
  // The pointer is kept, not the characters, so the text must outlive the bubble.
  const char* m_text;
  // Must stay declared before m_columns, whose initialiser reads it.
  int m_textWidth;
  int m_columns;
};

}  // namespace

void DrawBoxText(CControl& window, const TextBox& box, const char* text, DWORD colour) {
  TRACE_SCOPE("DrawBoxText");
  if (text == nullptr || *text == 0) return;
  const std::vector<std::string> lines = BubbleLines(text, box.width);
  // Only whole lines count: a height of 50 with lines of 14 gives 3. A box lower than one line
  // still shows its first line.
  const int rows = std::max(1, box.height / LineHeight());
  int y = box.y;
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < rows; ++i) {
    window.DrawString(box.x, y, lines[i].c_str(), colour, 0, 0, 0, kWindowTextFont);
    y += LineHeight();
  }
}

void DrawTalkBubble(int x, int y, const char* text) {
  TRACE_SCOPE("DrawTalkBubble");
  const std::vector<std::string> lines = BubbleLines(text, kTalkLineWidth);
  if (lines.empty()) return;
  // The padding is added before rounding, so what the rounding adds falls to the right and bottom:
  // a widest line of 100 becomes 112, then 144, with the text still 6 pixels from the left.
  const int width = RoundUp(WidestLine(lines) + 2 * kPadding, kTalkTileWidth);
  const int height = RoundUp(static_cast<int>(lines.size()) * LineHeight() + 2 * kPadding, kTalkTileHeight);
  tk::DrawFrameRect(kBubbleFrame, kBubbleFill, x, y, x + width, y + height, 1);
  DrawLines(x + kPadding, y + kPadding, lines, kBlack);
}

void DrawHintBubble(int x, int y, const char* text, bool below) {
  TRACE_SCOPE("DrawHintBubble");
  if (text == nullptr || *text == 0) return;
  const TipBubble bubble(text);
  // The bubble is 40 high, so it fits above from y = 40 on. At y = 30 it flips: its top goes to 70
  // and its arrow to 56. Asked for below, the same point gives a top of 50 and an arrow at 36.
  if (!below && y - kTipHeight >= 0) {
    bubble.Draw(x - bubble.Width() / 2, y - kTipHeight);
    DrawInterfacePicture(x, y - kArrowTuck, kArrowUnderBubble);
    return;
  }
  // Asked below, or no room above: the rows stand one cell lower for want of room.
  const int top = below ? y + kTipCellHeight : y + 2 * kTipCellHeight;
  bubble.Draw(x - bubble.Width() / 2, top);
  DrawInterfacePicture(x, top - kTipCellHeight + kArrowTuck, kArrowOverBubble);
}

void DrawArrowBubble(int x, int y, const char* text, int side) {
  TRACE_SCOPE("DrawArrowBubble");
  if (text == nullptr || *text == 0) return;
  // Side 0 is settled here and not left to DrawHintBubble, because that would use the lower
  // position meant for want of room; side 3 keeps the bubble one cell nearer the point. An
  // explicit side 1 near the top edge still gets the lower position.
  if (side == 0) side = y - kTipHeight < 0 ? kArrowSideBelow : kArrowSideAbove;
  const TipBubble bubble(text);
  switch (side) {
    case kArrowSideAbove:
      DrawHintBubble(x, y, text, false);
      break;
    case kArrowSideBelow:
      DrawHintBubble(x, y, text, true);
      break;
    case kArrowSideRight:
      // The bubble starts where the 16-pixel arrow ends, and both are centred on y: the bubble
      // from y - 20, the arrow from y - 8.
      bubble.Draw(x + kSideArrowWidth, y - kTipHeight / 2);
      DrawInterfacePicture(x, y - kSideArrowWidth / 2, kArrowRightOfPoint);
      break;
    case kArrowSideLeft:
      // The bubble's own width is taken off as well, so its right edge meets the arrow's left edge
      // at x - 16.
      bubble.Draw(x - kSideArrowWidth - bubble.Width(), y - kTipHeight / 2);
      DrawInterfacePicture(x - kSideArrowWidth, y - kSideArrowWidth / 2, kArrowLeftOfPoint);
      break;
    // Any other side draws nothing.
    default:
      break;
  }
}
