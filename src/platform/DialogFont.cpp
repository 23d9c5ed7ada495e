/*
 * Finds a Chinese font through fontconfig, opens it with FreeType and draws text from it into
 * 32-bit pixels. Open yields a usable object or null, so the other methods can rely on a loaded,
 * sized face. Measuring and drawing load each glyph into the face's single glyph slot, so calls on
 * one object must not overlap. The UTF-8 and UTF-32 converters at the end need no font.
 */
#include "platform/DialogFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace platform {

namespace {

// The file of the desktop's best match for simplified Chinese, when that match has the
// characters (a desktop without a Chinese font answers with a Latin one).
std::string ChineseFontFile(int* faceIndex) {
  std::string file;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
  if (pattern != nullptr) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      FcChar8* path = nullptr;
      FcCharSet* characters = nullptr;
      // Two sample characters stand for the whole script. The charset is looked into only after it
      // was found, and it belongs to the match.
      const bool chinese = FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch &&
                           FcCharSetHasChar(characters, U'中') && FcCharSetHasChar(characters, U'错');
      if (chinese && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        // The path points into the match, so it is copied before the match is destroyed.
        file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, faceIndex) != FcResultMatch) *faceIndex = 0;
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return file;
}

std::uint32_t Blend(std::uint32_t under, std::uint32_t over, unsigned alpha) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    // Works on one 8-bit channel at a time: 0 under 200 at alpha 128 gives 25600 / 255 = 100.
    // Alpha 0 keeps the old value and 255 takes the new one. The top byte of the result is 0.
    const unsigned a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
    out |= ((a * (255 - alpha) + b * alpha) / 255) << shift;
  }
  return out;
}

}  // namespace

struct CDialogFont::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes first because closing the library also frees the faces it still holds. The null
  // checks let a half-finished Open clean up through the same path.
  ~Face() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

CDialogFont::CDialogFont(std::unique_ptr<Face> face, int lineHeight) : face_(std::move(face)), lineHeight_(lineHeight) {}

CDialogFont::~CDialogFont() = default;

std::unique_ptr<CDialogFont> CDialogFont::Open(int pixelSize) {
  int index = 0;
  const std::string file = ChineseFontFile(&index);
  if (file.empty()) return nullptr;
  auto face = std::make_unique<Face>();
  if (FT_Init_FreeType(&face->library) != 0 || FT_New_Face(face->library, file.c_str(), index, &face->face) != 0 ||
      FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    return nullptr;
  }
  // FreeType gives sizes in 1/64 pixel, hence the shift by 6. The minimum keeps two pixels of
  // room: at size 12 a line is at least 14 high.
  const int lineHeight = std::max(pixelSize + 2, static_cast<int>(face->face->size->metrics.height >> 6));
  return std::unique_ptr<CDialogFont>(new CDialogFont(std::move(face), lineHeight));
}

bool CDialogFont::Covers(std::u32string_view text) const {
  // Control characters such as line breaks have no glyph and must not make a text count as
  // uncovered. Glyph index 0 is the font's missing-character glyph.
  return std::all_of(text.begin(), text.end(),
                     [this](char32_t c) { return c < 0x20 || FT_Get_Char_Index(face_->face, c) != 0; });
}

int CDialogFont::Advance(char32_t character) const {
  if (FT_Load_Char(face_->face, character, FT_LOAD_DEFAULT) != 0) return 0;
  // Adding 32, half a pixel in 1/64 units, rounds to the nearest pixel: 480 (7.5 pixels) becomes
  // 512 >> 6 = 8.
  return static_cast<int>((face_->face->glyph->advance.x + 32) >> 6);
}

int CDialogFont::Measure(std::u32string_view text) const {
  int width = 0;
  for (char32_t c : text) width += Advance(c);
  return width;
}

void CDialogFont::Draw(std::uint32_t* pixels, int stride, const Clip& clip, int x, int top, std::u32string_view text,
                       std::uint32_t colour) const {
  FT_Face face = face_->face;
  // Centres the font's own height in the line. With ascender 11, descender -3 and line height 16,
  // the spare 2 pixels are halved and the baseline lies at top + 11 + 1.
  const int baseline = top + static_cast<int>(face->size->metrics.ascender >> 6) + (lineHeight_ - static_cast<int>((face->size->metrics.ascender - face->size->metrics.descender) >> 6)) / 2;
  for (char32_t c : text) {
    if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot glyph = face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const int py = baseline - glyph->bitmap_top + static_cast<int>(row);
      // The clip tests come before the pixel is addressed, so the clip rectangle has to lie within
      // the pixel buffer.
      if (py < clip.top || py >= clip.bottom) continue;
      for (unsigned column = 0; column < bitmap.width; ++column) {
        const int px = x + glyph->bitmap_left + static_cast<int>(column);
        if (px < clip.left || px >= clip.right) continue;
        const unsigned alpha = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
        std::uint32_t& pixel = pixels[py * stride + px];
        if (alpha != 0) pixel = Blend(pixel, colour, alpha);
      }
    }
    // Rounded as in Advance, so the drawn text is as wide as Measure says; a glyph that fails to
    // load adds nothing in either.
    x += static_cast<int>((glyph->advance.x + 32) >> 6);
  }
}

std::u32string Utf8ToUtf32(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The high bits of the lead byte give the sequence length: 0xE4 >> 4 is 14, so three bytes. A
    // stray continuation byte matches no case and gets 0.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > utf8.size()) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    // The mask strips the length bits from the lead: E4 B8 AD starts with 4, then takes in 0x38
    // and 0x2D to make U+4E2D.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    bool whole = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      whole = whole && (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    out += whole ? c : U'\uFFFD';
    // After a broken sequence only the lead is skipped, so the bytes behind it are read afresh: E4
    // 41 42 becomes U+FFFD, A, B.
    i += whole ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

std::string Utf32ToUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // Six bits go into each continuation byte and the rest into the lead: U+4E2D splits into 4,
      // 0x38 and 0x2D and is written as E4 B8 AD.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace platform
