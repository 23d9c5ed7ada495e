// Plain drawing on the kit's pictures: filled and outlined rectangles, single pixels and text
// in the kit's font, shared by the picture writers.
#pragma once

#include <string>

#include "Packages.h"

namespace datakit {

// Colours that pictures all over the kit use.
inline constexpr WORD kClear = 0x0000;    // transparent
inline constexpr WORD kInk = 0xFFFF;      // white text
inline constexpr WORD kMidGrey = 0xF888;  // black, dark red and white texts all read on it

void Fill(KitImage& image, int x, int y, int w, int h, WORD colour);
void Outline(KitImage& image, int x, int y, int w, int h, WORD colour);
void Plot(KitImage& image, int x, int y, WORD colour);
// Width of a text in the kit's font at a pixel size: half the size for ASCII, else the size.
int TextWidth(const std::u32string& text, int size);
// Text with its top-left corner at (x, y); nothing when the font cannot be used.
void Text(KitImage& image, int x, int y, const std::u32string& text, WORD ink, int size = 12);
void CentredText(KitImage& image, const std::u32string& text, WORD ink, int size = 12);

}  // namespace datakit
