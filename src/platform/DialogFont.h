// The font of the client's own dialogs: a scalable face with Chinese characters found through
// the desktop's font configuration, rasterised by FreeType. Texts here are UTF-32.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The size the client's dialogs are drawn at.
constexpr int kDialogFontPixels = 12;

class CDialogFont {
 public:
  // The desktop's font for simplified Chinese at the given pixel size; null when there is none
  // that has Chinese characters.
  static std::unique_ptr<CDialogFont> Open(int pixelSize);
  ~CDialogFont();
  CDialogFont(const CDialogFont&) = delete;
  CDialogFont& operator=(const CDialogFont&) = delete;

  // True when every character of the text has a glyph of its own.
  bool Covers(std::u32string_view text) const;
  int Advance(char32_t character) const;
  int Measure(std::u32string_view text) const;
  int LineHeight() const { return lineHeight_; }
  // Draws one line with its top at `top` into X8R8G8B8 pixels (`stride` pixels a row), blended
  // over what is there and cut to the clip rectangle [left, right) x [top, bottom).
  struct Clip {
    int left, top, right, bottom;
  };
  void Draw(std::uint32_t* pixels, int stride, const Clip& clip, int x, int top, std::u32string_view text,
            std::uint32_t colour) const;

 private:
  struct Face;
  explicit CDialogFont(std::unique_ptr<Face> face, int lineHeight);
  std::unique_ptr<Face> face_;
  int lineHeight_;
};

// UTF-8 to UTF-32 and back; a broken sequence becomes U+FFFD.
std::u32string Utf8ToUtf32(std::string_view utf8);
std::string Utf32ToUtf8(std::u32string_view text);

}  // namespace platform
