/*
 * Turns an outline or bitmap font into fixed-size glyph tables and draws the emoticon records.
 * WriteFontFiles makes one rasterizer per pixel size and hands it to BuildAsciiFont and
 * BuildGbkFont, which ask Render for one cell per character and pack its ink in their own pixel
 * format. Glyphs carry no index or width in the files: a glyph is found by its position alone, so
 * a character that cannot be drawn still takes its blank place. The faces come from text patterns
 * and need no font. Failures to open the font or write a file leave as exceptions.
 */
#include "Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Encoding.h"

namespace datakit {
namespace {

// The ASCII table spends a whole 16-bit word on each pixel, this value for ink and 0 elsewhere,
// while the GBK table spends one bit.
constexpr WORD kAsciiInk = 0xFFFF;

// Decodes a UTF-8 text that holds exactly one character; 0 otherwise.
char32_t SingleCodePoint(const std::string& utf8) {
  if (utf8.empty()) return 0;
  // The lead byte gives the length and the top bits, and each following byte adds six more. E4 B8
  // AD: E4 leaves 4, B8 makes it 0x138, AD makes it 0x4E2D.
  const auto lead = static_cast<unsigned char>(utf8[0]);
  std::size_t length = 1;
  char32_t value = lead;
  if (lead >= 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else if (lead >= 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0x80) {
    // A continuation byte cannot start a character.
    return 0;
  }
  // Turns away a cut-off character as well as a text of several, and keeps the loop below inside
  // the string.
  if (utf8.size() != length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(utf8[i]);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  return value;
}

// Low byte first whatever the host's byte order: 0xFFD0 is stored as D0 FF.
void AppendWord(std::vector<BYTE>& out, WORD value) {
  out.push_back(static_cast<BYTE>(value & 0xFF));
  out.push_back(static_cast<BYTE>(value >> 8));
}

void WriteFontFile(const std::filesystem::path& path, const std::vector<BYTE>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closed before the test, so that a failure to flush the last bytes is noticed too.
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

// Owns the FreeType handles. The constructor fills it step by step, and as a finished member it is
// destroyed even when the constructor throws, so the handles start as null and each is released
// only if it was obtained.
struct CGlyphRasterizer::Impl {
  FT_Library library = nullptr;
  FT_Face fullWidth = nullptr;
  FT_Face halfWidth = nullptr;
  int pixelSize = 0;
  int baseline = 0;
  bool strike = false;

  ~Impl() {
    // Faces go before the library, since FT_Done_FreeType also discards the faces still open in it
    // and their handles would then dangle.
    if (halfWidth != nullptr) FT_Done_Face(halfWidth);
    if (fullWidth != nullptr) FT_Done_Face(fullWidth);
    if (library != nullptr) FT_Done_FreeType(library);
  }

  // The caller owns the returned face; null when it cannot be opened.
  FT_Face Open(const std::string& path, FT_Long index) const {
    FT_Face face = nullptr;
    return FT_New_Face(library, path.c_str(), index, &face) == 0 ? face : nullptr;
  }

  bool HasStrike(FT_Face face) const {
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
      // y_ppem is in 26.6 fixed point: a 12-pixel strike holds 768, and 768 >> 6 is 12.
      if ((face->available_sizes[i].y_ppem >> 6) == pixelSize) return true;
    }
    return false;
  }

  // Whether every visible ASCII character that the face has advances by the same width.
  static bool IsMonospace(FT_Face face) {
    FT_Fixed width = 0;
    for (char32_t c = kAsciiFirst + 1; c < kAsciiFirst + kAsciiCount; ++c) {
      const FT_UInt glyph = FT_Get_Char_Index(face, c);
      FT_Fixed advance = 0;
      // A missing glyph does not count against the face. The advance is read in font units, so no
      // pixel size need be set yet.
      if (glyph == 0 || FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) continue;
      if (width != 0 && advance != width) return false;
      width = advance;
    }
    // A face with none of these characters is not taken as monospace.
    return width != 0;
  }

  void OpenFaces(const std::filesystem::path& fontFile) {
    const std::string path = fontFile.string();
    // Face 0 is opened first just to learn how many faces the file holds.
    FT_Face first = Open(path, 0);
    if (first == nullptr) throw std::runtime_error("cannot open font " + path);
    const FT_Long faces = first->num_faces;
    FT_Done_Face(first);
    FT_Long fullIndex = -1;
    FT_Long halfIndex = -1;
    for (FT_Long index = 0; index < faces && (fullIndex < 0 || halfIndex < 0); ++index) {
      FT_Face candidate = Open(path, index);
      if (candidate == nullptr) continue;
      if (fullIndex < 0 && HasStrike(candidate)) fullIndex = index;
      if (halfIndex < 0 && IsMonospace(candidate)) halfIndex = index;
      FT_Done_Face(candidate);
    }
    // Recorded before the fallback, which would make the index look like a found strike. The
    // half-width fallback comes last because it copies the settled full-width index.
    strike = fullIndex >= 0;
    if (!strike) fullIndex = 0;
    if (halfIndex < 0) halfIndex = fullIndex;
    // Opened separately even when both indices are equal, because the destructor releases each
    // handle on its own.
    fullWidth = Open(path, fullIndex);
    halfWidth = Open(path, halfIndex);
    if (fullWidth == nullptr || halfWidth == nullptr) throw std::runtime_error("cannot open font " + path);
  }
};

CGlyphRasterizer::CGlyphRasterizer(const std::filesystem::path& fontFile, int pixelSize)
    : impl_(std::make_unique<Impl>()) {
  impl_->pixelSize = pixelSize;
  if (FT_Init_FreeType(&impl_->library) != 0) {
    impl_->library = nullptr;
    throw std::runtime_error("cannot start FreeType");
  }
  impl_->OpenFaces(fontFile);
  for (FT_Face face : {impl_->fullWidth, impl_->halfWidth}) {
    // A width of 0 means the same as the height.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
      throw std::runtime_error("font " + fontFile.string() + " has no size " + std::to_string(pixelSize));
    }
  }
  // FreeType gives the descender as a negative number, hence the sign change. With ascender 900
  // and descender -300, a 12-pixel cell gets its baseline at 12 * 900 / 1200 = 9 rows from the
  // top.
  const double ascent = impl_->fullWidth->ascender;
  const double descent = -static_cast<double>(impl_->fullWidth->descender);
  impl_->baseline = ascent + descent > 0 ? static_cast<int>(std::lround(pixelSize * ascent / (ascent + descent)))
                                         : pixelSize;
}

CGlyphRasterizer::~CGlyphRasterizer() = default;

bool CGlyphRasterizer::UsesBitmapStrike() const { return impl_->strike; }

// Each call loads into the face's single glyph slot, so calls on one rasterizer must not overlap
// even though the method is const.
GlyphCell CGlyphRasterizer::Render(char32_t codePoint, int cellWidth) const {
  GlyphCell cell;
  cell.width = cellWidth;
  cell.height = impl_->pixelSize;
  cell.ink.assign(static_cast<std::size_t>(cell.width) * cell.height, 0);

  const bool halfWidth = IsHalfWidth(codePoint);
  const FT_Face face = halfWidth ? impl_->halfWidth : impl_->fullWidth;
  const FT_UInt glyph = FT_Get_Char_Index(face, codePoint);
  if (glyph == 0) return cell;
  // Half-width glyphs are drawn unhinted: at 12 and 14 pixels the hinter bends narrow letters
  // out of shape (an e that reads as c).
  const FT_Int32 hinting = halfWidth ? FT_LOAD_NO_HINTING : 0;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME | hinting) != 0) {
    return cell;
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  const int rows = static_cast<int>(bitmap.rows);
  const int columns = static_cast<int>(bitmap.width);
  const int pitch = std::abs(bitmap.pitch);

  // The glyph's advance is centred in the cell (a glyph of a proportional face would otherwise
  // leave its gap on one side); keep it inside the cell: shift it back in where it would stick out.
  const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
  // In a 12-pixel cell, an advance of 8 with a left bearing of 1 starts at 1 + 2 = 3.
  int left = slot->bitmap_left + (cell.width - advance) / 2;
  if (left + columns > cell.width) left = cell.width - columns;
  // Tested after the right edge, so a glyph wider than its cell starts at 0 and the copying loop
  // cuts off its right side. The rows below follow the same order and lose their bottom.
  if (left < 0) left = 0;
  int top = impl_->baseline - slot->bitmap_top;
  if (top + rows > cell.height) top = cell.height - rows;
  if (top < 0) top = 0;

  for (int row = 0; row < rows && top + row < cell.height; ++row) {
    const int sourceRow = bitmap.pitch >= 0 ? row : rows - 1 - row;
    const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(sourceRow) * pitch;
    for (int column = 0; column < columns && left + column < cell.width; ++column) {
      // Monochrome rows pack eight pixels to a byte, leftmost in bit 7: column 10 is bit 5 of byte
      // 1. In other modes a byte is read per pixel and counts as ink from 128.
      const bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (line[column / 8] >> (7 - column % 8)) & 1
                                                               : line[column] >= 128;
      if (ink) cell.ink[static_cast<std::size_t>(top + row) * cell.width + left + column] = 1;
    }
  }
  return cell;
}

// Rows of 191 trail bytes per lead byte: D6 D0 gives 85 * 191 + 144 = 16379.
int GbkGlyphIndex(BYTE lead, BYTE trail) {
  if (lead < kGbkLeadFirst || lead >= kGbkLeadFirst + kGbkLeadCount) return -1;
  if (trail < kGbkTrailFirst || trail >= kGbkTrailFirst + kGbkTrailCount) return -1;
  return (lead - kGbkLeadFirst) * kGbkTrailCount + (trail - kGbkTrailFirst);
}

char32_t GbkCodePoint(BYTE lead, BYTE trail) {
  // Trail 0x7F has a place in the table but no character; the place is kept so that the numbers
  // after it do not shift.
  if (GbkGlyphIndex(lead, trail) < 0 || trail == 0x7F) return 0;
  const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  return SingleCodePoint(platform::GbkToUtf8(std::string_view(code, 2)));
}

std::vector<BYTE> BuildAsciiFont(const CGlyphRasterizer& rasterizer, int width, int height) {
  std::vector<BYTE> out;
  out.reserve(static_cast<std::size_t>(kAsciiCount) * width * height * 2);
  for (int c = kAsciiFirst; c < kAsciiFirst + kAsciiCount; ++c) {
    const GlyphCell cell = rasterizer.Render(static_cast<char32_t>(c), width);
    for (int y = 0; y < height; ++y) {
      // The height is tested before At, which does not check its range.
      for (int x = 0; x < width; ++x) AppendWord(out, y < cell.height && cell.At(x, y) ? kAsciiInk : 0);
    }
  }
  return out;
}

std::vector<BYTE> BuildGbkFont(const CGlyphRasterizer& rasterizer, int height) {
  // Cells are as wide as they are high, so a greater height would also run past the two bytes of a
  // row.
  if (height > 16) throw std::invalid_argument("GBK glyph rows hold at most 16 pixels");
  // Zeroed at full size, so that codes skipped below leave blank glyphs.
  std::vector<BYTE> out(static_cast<std::size_t>(kGbkGlyphCount) * height * 2, 0);
  for (int lead = kGbkLeadFirst; lead < kGbkLeadFirst + kGbkLeadCount; ++lead) {
    for (int trail = kGbkTrailFirst; trail < kGbkTrailFirst + kGbkTrailCount; ++trail) {
      const char32_t codePoint = GbkCodePoint(static_cast<BYTE>(lead), static_cast<BYTE>(trail));
      if (codePoint == 0) continue;
      const GlyphCell cell = rasterizer.Render(codePoint, height);
      BYTE* glyph = out.data() + static_cast<std::size_t>(GbkGlyphIndex(static_cast<BYTE>(lead),
                                                                        static_cast<BYTE>(trail))) *
                                     height * 2;
      for (int y = 0; y < height && y < cell.height; ++y) {
        for (int x = 0; x < cell.width; ++x) {
          // Pixel 10 sets 0x20 in the second byte.
          if (cell.At(x, y)) glyph[y * 2 + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
      }
    }
  }
  return out;
}

std::vector<BYTE> BuildFaceFont() {
  // Pixels of the faces in A4R4G4B4.
  constexpr WORD kClear = 0x0000, kSkin = 0xFFD0, kEdge = 0xFA50, kDark = 0xF310, kRed = 0xFE44,
                 kBlue = 0xF6AF;
  // Features over rows 3 to 9 of the round face: '#' dark, 'r' red, 'b' blue, ' ' the face.
  using Features = std::array<std::string_view, 7>;
  static constexpr Features kFaces[] = {
      {"            ", "    #  #    ", "    #  #    ", "            ", "   #    #   ", "    ####    ", "            "},  // smile
      {"            ", "   # #  # # ", "    #    #  ", "            ", "   ######   ", "    #rr#    ", "            "},  // laugh
      {"            ", "    #  #    ", "    #  #    ", "            ", "    ####    ", "   #    #   ", "            "},  // sad
      {"            ", "    #  #    ", "    #  #    ", "     ##     ", "    #  #    ", "     ##     ", "            "},  // surprised
      {"            ", "   ##  #    ", "       #    ", "            ", "   #    #   ", "    ####    ", "            "},  // wink
      {"   #    #   ", "    #  #    ", "    #  #    ", "            ", "    ####    ", "            ", "            "},  // angry
      {"            ", "    #  #    ", "    #  #    ", "            ", "    ####    ", "            ", "            "},  // plain
      {"            ", "    #  #    ", "    #  #    ", "            ", "   ######   ", "      rr    ", "            "},  // tongue
      {"            ", "   ##  ##   ", "            ", "            ", "     ##     ", "            ", "            "},  // sleepy
      {"            ", "    #  #    ", "   b#  #    ", "   b        ", "    ####    ", "   #    #   ", "            "},  // crying
  };
  // The drawing loop indexes each row up to column 11 without a check, so a row of another length
  // must stop the build.
  static_assert([] {
    for (const Features& features : kFaces) {
      for (std::string_view row : features) {
        if (row.size() != kFaceSide) return false;
      }
    }
    return true;
  }());
  std::vector<BYTE> out;
  AppendWord(out, static_cast<WORD>(std::size(kFaces)));
  for (const Features& features : kFaces) {
    for (int y = 0; y < kFaceSide; ++y) {
      for (int x = 0; x < kFaceSide; ++x) {
        // The centre of a 12-pixel side lies between pixels 5 and 6. The squared distance is
        // compared with squared radii: (0, 0) gives 60.5 and stays clear, (2, 2) gives 24.5 and is
        // edge, (3, 3) gives 12.5 and is skin.
        const double dx = x - 5.5, dy = y - 5.5;
        const double distance = dx * dx + dy * dy;
        WORD pixel = distance > 5.6 * 5.6 ? kClear : distance > 4.4 * 4.4 ? kEdge : kSkin;
        if (y >= 3 && y < 10) {
          switch (features[static_cast<std::size_t>(y - 3)][x]) {
            case '#': pixel = kDark; break;
            case 'r': pixel = kRed; break;
            case 'b': pixel = kBlue; break;
            default: break;
          }
        }
        AppendWord(out, pixel);
      }
    }
  }
  return out;
}

void WriteFontFiles(const std::filesystem::path& root, const std::filesystem::path& fontFile) {
  const std::filesystem::path data = root / "data";
  std::error_code error;
  std::filesystem::create_directories(data, error);
  if (error) throw std::runtime_error("cannot create " + data.string() + ": " + error.message());

  struct Size {
    int height;
    int asciiWidth;
    const char* asciiName;
    const char* gbkName;
  };
  // An ASCII cell is half as wide as the font is high, so two of them fill one full-width cell.
  static constexpr Size kSizes[] = {{12, 6, "ASC12.fnt", "gbk12.fnt"}, {14, 7, "ASC14.fnt", "gbk14.fnt"}};
  for (const Size& size : kSizes) {
    // The pixel size is fixed at construction, so each size needs its own rasterizer. If a later
    // step throws, the files already written stay.
    const CGlyphRasterizer rasterizer(fontFile, size.height);
    WriteFontFile(data / size.asciiName, BuildAsciiFont(rasterizer, size.asciiWidth, size.height));
    WriteFontFile(data / size.gbkName, BuildGbkFont(rasterizer, size.height));
  }
  WriteFontFile(data / "face.fnt", BuildFaceFont());
}

}  // namespace datakit
