/*
 * Draws rectangles, pixels and text straight into a KitImage, overwriting what is there without
 * blending. Fill and Plot clip to the picture and the other functions draw through them, so
 * coordinates may lie outside it. Text takes its glyphs from a cache of rasterizers, one per pixel
 * size, kept for the whole run.
 */
#include "KitDraw.h"

#include <algorithm>
#include <map>
#include <memory>

#include "Fonts.h"

namespace datakit {

namespace {

// Glyphs of the kit's font at a pixel size; none when the font cannot be used.
const CGlyphRasterizer* Rasterizer(int pixelSize) {
  // A size whose font failed to load is remembered, so the file is not tried again for every text.
  // The cache has no lock.
  static std::map<int, std::unique_ptr<CGlyphRasterizer>> s_rasterizers;
  static std::map<int, bool> s_failed;
  if (s_failed[pixelSize]) return nullptr;
  auto& slot = s_rasterizers[pixelSize];
  if (!slot) {
    try {
      slot = std::make_unique<CGlyphRasterizer>(kDefaultFontFile, pixelSize);
    } catch (const std::exception&) {
      s_failed[pixelSize] = true;
      return nullptr;
    }
  }
  return slot.get();
}

}  // namespace

void Fill(KitImage& image, int x, int y, int w, int h, WORD colour) {
  for (int j = std::max(0, y); j < std::min(image.height, y + h); ++j) {
    for (int i = std::max(0, x); i < std::min(image.width, x + w); ++i) image.At(i, j) = colour;
  }
}

void Outline(KitImage& image, int x, int y, int w, int h, WORD colour) {
  Fill(image, x, y, w, 1, colour);
  Fill(image, x, y + h - 1, w, 1, colour);
  Fill(image, x, y, 1, h, colour);
  Fill(image, x + w - 1, y, 1, h, colour);
}

void Plot(KitImage& image, int x, int y, WORD colour) {
  if (x >= 0 && y >= 0 && x < image.width && y < image.height) image.At(x, y) = colour;
}

int TextWidth(const std::u32string& text, int size) {
  // At size 12 an ASCII letter counts 6 and a Chinese character 12, the same steps by which Text
  // advances.
  int width = 0;
  for (char32_t c : text) width += IsHalfWidth(c) ? size / 2 : size;
  return width;
}

void Text(KitImage& image, int x, int y, const std::u32string& text, WORD ink, int size) {
  const CGlyphRasterizer* glyphs = Rasterizer(size);
  if (glyphs == nullptr) return;
  for (char32_t c : text) {
    const int cell = IsHalfWidth(c) ? size / 2 : size;
    const GlyphCell glyph = glyphs->Render(c, cell);
    for (int gy = 0; gy < glyph.height; ++gy) {
      for (int gx = 0; gx < glyph.width; ++gx) {
        if (glyph.At(gx, gy)) Plot(image, x + gx, y + gy, ink);
      }
    }
    x += cell;
  }
}

void CentredText(KitImage& image, const std::u32string& text, WORD ink, int size) {
  Text(image, (image.width - TextWidth(text, size)) / 2, (image.height - size) / 2, text, ink, size);
}

}  // namespace datakit
