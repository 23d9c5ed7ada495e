// The kit's bitmap fonts: the half-width ASCII and full-width GBK glyph tables of the 12- and
// 14-pixel fonts, rendered with FreeType from a TrueType collection of the host (one bit per
// pixel, from the collection's embedded bitmap strike where one has the size, otherwise from
// the outlines in monochrome; ASCII from the collection's monospace face where it has one, so
// that narrow letters fill their half-width cells evenly), and the emoticon records of
// "face.fnt", drawn by the kit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Types.h"

namespace datakit {

inline const std::filesystem::path kDefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

// One rendered glyph: width × height pixels row by row, 1 for ink.
struct GlyphCell {
  int width = 0;
  int height = 0;
  std::vector<BYTE> ink;

  bool At(int x, int y) const { return ink[static_cast<std::size_t>(y) * width + x] != 0; }
};

// ASCII characters take a half-width cell, every other character a full-width one.
constexpr bool IsHalfWidth(char32_t codePoint) { return codePoint < 0x80; }

// Renders characters of one pixel size into fixed cells, the glyph's baseline placed so that
// the font's ascent and descent share the cell's height and its advance centred in the cell.
// Full-width characters come from the first face of the collection with a bitmap strike of the
// size (else face 0), half-width ones from the first face whose ASCII glyphs all advance alike
// (else the same face). Throws std::runtime_error when the font file cannot be used.
class CGlyphRasterizer {
 public:
  CGlyphRasterizer(const std::filesystem::path& fontFile, int pixelSize);
  ~CGlyphRasterizer();
  CGlyphRasterizer(const CGlyphRasterizer&) = delete;
  CGlyphRasterizer& operator=(const CGlyphRasterizer&) = delete;

  // A blank cell when the font has no glyph for the character.
  GlyphCell Render(char32_t codePoint, int cellWidth) const;
  bool UsesBitmapStrike() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Layout of the font files.
constexpr int kAsciiFirst = 32;
constexpr int kAsciiCount = 95;
constexpr int kGbkLeadFirst = 0x81;
constexpr int kGbkLeadCount = 126;
constexpr int kGbkTrailFirst = 0x40;
constexpr int kGbkTrailCount = 191;
constexpr int kGbkGlyphCount = kGbkLeadCount * kGbkTrailCount;
constexpr int kFaceSide = 12;
constexpr int kFaceValues = kFaceSide * kFaceSide;

// The glyph number of a GBK code in the GBK table, or -1 outside the table.
int GbkGlyphIndex(BYTE lead, BYTE trail);

// The code point of a double-byte GBK code, or 0 when it has none.
char32_t GbkCodePoint(BYTE lead, BYTE trail);

// File contents: ASCII glyphs of width × height 16-bit pixels; GBK glyphs of height rows of two
// bytes, pixels from bit 7 of the first byte on; face records of 12 × 12 A4R4G4B4 pixels after a
// 16-bit count.
std::vector<BYTE> BuildAsciiFont(const CGlyphRasterizer& rasterizer, int width, int height);
std::vector<BYTE> BuildGbkFont(const CGlyphRasterizer& rasterizer, int height);
std::vector<BYTE> BuildFaceFont();

// Writes ASC12.fnt, gbk12.fnt, ASC14.fnt, gbk14.fnt and face.fnt into root/data. Throws
// std::runtime_error with the reason when the font cannot be read or a file cannot be written.
void WriteFontFiles(const std::filesystem::path& root, const std::filesystem::path& fontFile = kDefaultFontFile);

}  // namespace datakit
