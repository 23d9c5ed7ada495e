#include "items/WindowText.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "ui/Control.h"
#include "ui/ToolkitRender.h"

namespace {

constexpr int kWindowTextFont = 1;
constexpr DWORD kBubbleFill = 0xE0FFFFE0;
constexpr DWORD kBubbleFrame = 0xFF5A3A10;
constexpr int kTalkTileWidth = 36;
constexpr int kTalkTileHeight = 20;
constexpr int kTalkLineWidth = 63 * 6;  // 63 half-width characters
constexpr int kHintTileWidth = 36;
constexpr int kHintMinTiles = 2;
constexpr int kHintArrowAbove = 4469;
constexpr int kHintArrowBelow = 4470;
constexpr int kPadding = 6;
constexpr int kArrowLength = 10;

int LineHeight() { return std::max(tk::FontHeight(kWindowTextFont), 12) + 2; }

// Lines broken at every newline and before a character that would pass the width.
std::vector<std::string> BubbleLines(const char* text, int width) {
  std::vector<std::string> lines;
  if (text == nullptr) return lines;
  std::string rest(text);
  std::size_t start = 0;
  while (start <= rest.size()) {
    const std::size_t end = rest.find('\n', start);
    const std::string piece = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::vector<std::string> cut;
    ParseStringToMultiLine(piece.c_str(), width, kWindowTextFont, cut);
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

int RoundUp(int value, int step) { return (value + step - 1) / step * step; }

void DrawLines(int x, int y, const std::vector<std::string>& lines, DWORD colour) {
  for (const std::string& line : lines) {
    tk::DrawText(x, y, line.c_str(), colour, kWindowTextFont, 0, 0, 0);
    y += LineHeight();
  }
}

}  // namespace

void DrawBoxText(CControl& window, const TextBox& box, const char* text, DWORD colour) {
  TRACE_SCOPE("DrawBoxText");
  if (text == nullptr || *text == 0) return;
  const std::vector<std::string> lines = BubbleLines(text, box.width);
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
  const int width = RoundUp(WidestLine(lines) + 2 * kPadding, kTalkTileWidth);
  const int height = RoundUp(static_cast<int>(lines.size()) * LineHeight() + 2 * kPadding, kTalkTileHeight);
  tk::DrawFrameRect(kBubbleFrame, kBubbleFill, x, y, x + width, y + height, 1);
  DrawLines(x + kPadding, y + kPadding, lines, kBlack);
}

void DrawHintBubble(int x, int y, const char* text, bool below) {
  TRACE_SCOPE("DrawHintBubble");
  const std::vector<std::string> lines = BubbleLines(text, kTalkLineWidth);
  if (lines.empty()) return;
  const int width = std::max(kHintMinTiles * kHintTileWidth, RoundUp(WidestLine(lines) + 2 * kPadding, kHintTileWidth));
  const int height = 2 * LineHeight() + kPadding;
  const bool under = below || y - height - kArrowLength < 0;
  const int top = under ? y + kArrowLength : y - kArrowLength - height;
  const int left = x - width / 2;
  tk::DrawFrameRect(kBubbleFrame, kBubbleFill, left, top, left + width, top + height, 1);
  DrawLines(left + kPadding, top + kPadding / 2, lines, kBlack);
  if (ITexture* arrow = tk::GetTex(tk::kInterfacePackage, under ? kHintArrowBelow : kHintArrowAbove))
    tk::DrawTextureNL(x - kArrowLength / 2, under ? y : y - kArrowLength, arrow, 0xFFFFFFFF);
}

void DrawArrowBubble(int x, int y, const char* text, int side) {
  TRACE_SCOPE("DrawArrowBubble");
  const std::vector<std::string> lines = BubbleLines(text, kTalkLineWidth);
  if (lines.empty()) return;
  const int width = WidestLine(lines) + 2 * kPadding;
  const int height = static_cast<int>(lines.size()) * LineHeight() + kPadding;
  // The bubble stands on the far side of the point from its arrow.
  int left = x - width / 2;
  int top = y - height / 2;
  if (side == 1) left = x + kArrowLength;
  if (side == 2) top = y + kArrowLength;
  if (side == 3) left = x - kArrowLength - width;
  if (side == 4) top = y - kArrowLength - height;
  tk::DrawFrameRect(kBubbleFrame, kBubbleFill, left, top, left + width, top + height, 1);
  DrawLines(left + kPadding, top + kPadding / 2, lines, kBlack);
}
