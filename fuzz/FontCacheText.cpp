// Feeds arbitrary text to the string rasterizer and the scrolling-text line splitter.
#include <cstdint>
#include <string>

#include "render/FontCache.h"

// Draws the text with a made-up font built once, then splits the same text at a width taken from
// the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const BitmapFont font = [] {
    BitmapFont f;
    f.width = 6;
    f.height = 12;
    f.ascii.assign(95 * 6 * 12, 1);
    // 126 lead by 191 trail bytes, with 12 rows of 2 bytes per glyph.
    f.gbk.assign(126 * 191 * 12 * 2, 0xA5);
    return f;
  }();
  if (size < 2) return 0;
  // Gives 0 to 1020 in steps of 4, zero width included.
  const int width = data[0] * 4;
  const bool underline = data[1] & 1;
  const bool outline = data[1] & 2;
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  StringImage image;
  RenderStringImage(font, text.c_str(), static_cast<int>(text.size()), 0xFFFFFFFF, 0x80000000, underline, outline,
                    image);
  SplitScrollLines(text.c_str(), width);
  return 0;
}
