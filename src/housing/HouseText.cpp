#include "housing/HouseText.h"

#include "ui/ToolkitRender.h"

namespace {

// The pause after the last line of a scrolling text, and the space below each 12-pixel line.
constexpr int kScrollPause = 16;
constexpr int kLineSpacing = 4;

}  // namespace

void DrawHouseText(int x, int y, const char* text, DWORD colour, int width, int height, int scroll) {
  tk::DrawScrollText(x, y, text, colour, width, height, scroll, kScrollPause, kLineSpacing, 0);
}
