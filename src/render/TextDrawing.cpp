/*
 * Turns a number, a tip text or a series of values into picture, line and text draws. Each public
 * helper works out its layout before the draws that depend on it: the number adds up its digit
 * widths, the bubble cuts and measures its lines, the chart computes its points. Pictures are
 * looked up anew on each call and go through DrawPicture, which skips a null texture, so no state
 * is kept between calls.
 */
#include "render/TextDrawing.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "render/FontCache.h"
#include "render/GraphicD3Dn.h"
#include "render/Packages.h"
#include "render/TexManage.h"
#include "render/Texture.h"

namespace {

constexpr DWORD kUntinted = 0xFFFFFFFF;

// The "1" of this digit set is drawn narrow and needs extra room after it.
constexpr int kWideSetOnePicture = 7320;
constexpr int kWideSetOneGap = 10;

// The bubble: nine 36 x 20 frame pieces of the interface package (rows top, middle, bottom;
// columns first, middle, last) and the pointer above or below the anchor.
constexpr int kBubbleFirstPiece = 4460;
constexpr int kArrowUnderBubble = 4469;
constexpr int kArrowOverBubble = 4470;
constexpr int kBubbleCellWidth = 36;
constexpr int kBubbleCellHeight = 20;
constexpr int kBubbleMinTextWidth = 96;
constexpr int kBubbleTextMargin = 42;
constexpr std::size_t kBubbleLineBytes = 63;
constexpr DWORD kBubbleTextColour = 0xFF000000;
constexpr int kBubbleFont = 1;

void DrawPicture(int x, int y, ITexture* texture) {
  if (g_pGraphic != nullptr && texture != nullptr) g_pGraphic->DrawTex(x, y, texture, kUntinted);
}

// 0 for the first of `count` pieces, 2 for the last, 1 for those between.
int PieceKind(int index, int count) { return index == 0 ? 0 : (index == count - 1 ? 2 : 1); }

// The bubble's lines: cut at LF and after kBubbleLineBytes bytes without splitting a
// character. Empty lines between two LFs stay; an LF at the very end adds no line.
std::vector<std::string> SplitBubbleLines(const char* text) {
  std::vector<std::string> lines;
  std::string_view rest(text);
  while (!rest.empty()) {
    const std::size_t lineEnd = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, lineEnd);
    rest.remove_prefix(lineEnd == rest.size() ? lineEnd : lineEnd + 1);
    // The body runs at least once so that an empty line is kept: "a\n\nb" gives "a", "" and "b".
    // Ending relies on GbkFitLength answering more than 0 for a non-empty line.
    do {
      const std::size_t cut = GbkFitLength(line, kBubbleLineBytes);
      lines.emplace_back(line.substr(0, cut));
      line.remove_prefix(cut);
    } while (!line.empty());
  }
  return lines;
}

}  // namespace

void DrawBubbleFrame(int left, int top, int columns, int rows) {
  for (int row = 0; row < rows; ++row) {
    // Each row kind has three consecutive pictures. In a frame of 3 columns and 4 rows, the last
    // row starts at 4460 + 3 * 2 = 4466, and its last column takes 4468.
    const int rowBase = kBubbleFirstPiece + 3 * PieceKind(row, rows);
    for (int column = 0; column < columns; ++column) {
      DrawPicture(left + kBubbleCellWidth * column, top + kBubbleCellHeight * row,
                  GetPictureNow(kInterfacePackage, rowBase + PieceKind(column, columns)));
    }
  }
}

void DrawNumTex(int x, int y, int value, int package, int firstPicture, int alignment) {
  TRACE_SCOPE("DrawNumTex");
  struct Digit {
    ITexture* texture;
    int advance;
  };
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  // A 32-bit int prints at most 11 characters ("-2147483648"), so neither the text nor this array
  // of 16 can overflow.
  std::array<Digit, sizeof text> digits{};
  int count = 0;
  int total = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') continue;
    const int picture = firstPicture + (*p - '0');
    ITexture* texture = GetPictureNow(package, picture);
    if (texture == nullptr) return;
    int advance = texture->GetWidth();
    if (*p == '1' && picture == kWideSetOnePicture) advance += kWideSetOneGap;
    digits[count++] = {texture, advance};
    total += advance;
  }
  if (alignment == kNumAlignCenter) {
    x -= total / 2;
  } else if (alignment == kNumAlignRight) {
    x -= total;
  }
  for (int i = 0; i < count; ++i) {
    DrawPicture(x, y, digits[i].texture);
    x += digits[i].advance;
  }
}

void DrawPopBubble(int x, int y, const char* text, bool below) {
  TRACE_SCOPE("DrawPopBubble");
  if (text == nullptr) return;
  const std::vector<std::string> lines = SplitBubbleLines(text);
  int w = 0;
  for (const std::string& line : lines) w = std::max(w, STRLEN(line.c_str(), kBubbleFont));
  const int lineCount = static_cast<int>(lines.size());
  // The division rounds down. A text of up to 96 pixels gives (96 + 42) / 36 = 3 columns, one of
  // 140 gives 182 / 36 = 5.
  const int columns = std::max(2, (std::max(w, kBubbleMinTextWidth) + kBubbleTextMargin) / kBubbleCellWidth);
  const int rows = std::max(2, lineCount + 1);

  const int left = x - kBubbleCellWidth * columns / 5;
  int top = y - kBubbleCellHeight * rows;
  // Moving y here shifts the pointer and the text as well as the frame. With y = 30 and 2 rows,
  // top is -10, so y becomes 50 and the frame starts at 70.
  if (top < 0) {
    // No room above the anchor: the bubble hangs below it instead.
    y += kBubbleCellHeight;
    below = true;
  }
  if (below) top = y + kBubbleCellHeight;

  DrawBubbleFrame(left, top, columns, rows);
  if (below) {
    DrawPicture(x, y + 6, GetPictureNow(kInterfacePackage, kArrowOverBubble));
  } else {
    DrawPicture(x, y - 6, GetPictureNow(kInterfacePackage, kArrowUnderBubble));
  }

  if (g_pFontCache == nullptr) return;
  const int h = g_pFontCache->GetFontHeight(kBubbleFont);
  const int textX = x - w / 5 + 7;
  int textY = y + 34;
  // Several lines are placed from the frame's top edge, a single line from the anchor. With 3
  // lines and h = 12 the first starts at y - 80 - 6 + 20 = y - 66.
  if (!below) textY = lineCount > 1 ? y - kBubbleCellHeight * rows - h / 2 + 20 : y - 27;
  for (const std::string& line : lines) {
    g_pFontCache->DrawTextA(textX, textY, line.c_str(), kBubbleTextColour, kBubbleFont, 0, 0, 0);
    textY += h + 8;
  }
}

void DrawCurveChart(int x, int y, int width, int height, const std::vector<int>& values, std::int64_t maximum,
                    DWORD lineColour, int markerPackage, int markerPicture, std::vector<D3DVECTOR>& points) {
  TRACE_SCOPE("DrawCurveChart");
  points.clear();
  if (values.empty() || maximum == 0) return;
  const int count = static_cast<int>(values.size());
  // A single value has no interval to divide by. The step is a whole number: 4 values over 100
  // pixels are 33 apart, so the last point is at x + 99.
  const int step = count == 1 ? width : width / (count - 1);
  for (int i = 0; i < count; ++i) {
    // Screen y grows downwards, so the rise is subtracted below; 50 of a maximum of 200 in a
    // height of 80 lifts the point by 20.
    const double rise = static_cast<double>(values[i]) / static_cast<double>(maximum) * height;
    points.push_back({static_cast<float>(x + i * step), static_cast<float>(y - rise), 0.0f});
  }
  if (g_pGraphic != nullptr) g_pGraphic->DrawCurveLine(lineColour, points);

  ITexture* marker = GetPictureNow(markerPackage, markerPicture);
  if (marker == nullptr) return;
  const int halfWidth = marker->GetWidth() / 2;
  const int halfHeight = marker->GetHeight() / 2;
  for (const D3DVECTOR& point : points) {
    DrawPicture(static_cast<int>(point.x) - halfWidth, static_cast<int>(point.y) - halfHeight, marker);
  }
}
