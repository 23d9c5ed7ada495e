#include "render/FontCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "Fonts.h"
#include "render/Stream.h"
#include "support/TempDir.h"

namespace {

constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr WORD kInk = 0xFFFF;

// The kit's fonts in a scratch installation and the resource reader to open them, shared by
// the whole suite (rendering the kit's fonts takes a moment).
class FontFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    install_ = std::make_unique<TempInstall>();
    datakit::WriteFontFiles(install_->Root());
    stream_ = std::make_unique<CStream>();
    g_pStream = stream_.get();
    cache_ = std::make_unique<CFontCacheD3D>();
  }
  static void TearDownTestSuite() {
    cache_.reset();
    g_pStream = nullptr;
    stream_.reset();
    install_.reset();
  }

  static bool AsciiInk(const BitmapFont& font, char ch, int column, int row) {
    return font.ascii[static_cast<size_t>(ch - 32) * font.width * font.height + row * font.width + column] != 0;
  }
  static bool GbkInk(const BitmapFont& font, const std::string& gbk, int column, int row) {
    const size_t glyph = static_cast<size_t>(static_cast<BYTE>(gbk[0]) - 0x81) * 191 + (static_cast<BYTE>(gbk[1]) - 0x40);
    const BYTE b = font.gbk[glyph * font.height * 2 + row * 2 + column / 8];
    return (b >> (7 - column % 8)) & 1;
  }
  static WORD At(const StringImage& image, int x, int y) { return image.pixels[static_cast<size_t>(y) * image.width + x]; }

  static std::unique_ptr<TempInstall> install_;
  static std::unique_ptr<CStream> stream_;
  static std::unique_ptr<CFontCacheD3D> cache_;
};

std::unique_ptr<TempInstall> FontFiles::install_;
std::unique_ptr<CStream> FontFiles::stream_;
std::unique_ptr<CFontCacheD3D> FontFiles::cache_;

TEST_F(FontFiles, LoadsBothFontsAndTheFaces) {
  EXPECT_EQ(cache_->GetFontHeight(1), 12);
  EXPECT_EQ(cache_->GetFontHeight(2), 14);
  EXPECT_EQ(cache_->GetFont(2).width, 7);
  EXPECT_GT(cache_->GetFaceCount(), 0);
  int width = 0, height = 0;
  cache_->GetTextSize(1, -1, "abcd", &width, &height);
  EXPECT_EQ(width, 24);
  EXPECT_EQ(height, 12);
}

TEST_F(FontFiles, ImageSizeFollowsCharacterClasses) {
  struct Case {
    std::string text;
    int font;
    int width;
    int height;
    size_t emoticons;
  };
  const Case cases[] = {
      {"AB", 1, 14, 13, 0},
      {"中", 1, 14, 13, 0},
      {std::string("A\xFF\x05", 3), 1, 24, 13, 1},
      {"AB", 2, 16, 15, 0},
      // A lone 0xFF, or one before a byte of 200 or more, is a one-byte blank like any other.
      {std::string("\xFF", 1), 1, 8, 13, 0},
      {std::string("\xFF\xC8", 2), 1, 14, 13, 0},
  };
  for (const Case& c : cases) {
    StringImage image;
    RenderStringImage(cache_->GetFont(c.font), c.text.data(), static_cast<int>(c.text.size()), kWhite, 0, false, false,
                      image);
    EXPECT_EQ(image.width, c.width) << c.text;
    EXPECT_EQ(image.height, c.height) << c.text;
    EXPECT_EQ(image.emoticons.size(), c.emoticons) << c.text;
  }
}

TEST_F(FontFiles, GlyphBitsBecomeInkAndBackground) {
  const BitmapFont& font = cache_->GetFont(1);
  const std::string text = "A中";
  StringImage image;
  RenderStringImage(font, text.data(), static_cast<int>(text.size()), kWhite, 0xFF0000FF, false, false, image);
  int inkCount = 0;
  for (int row = 0; row < 12; ++row) {
    for (int column = 0; column < 6; ++column) {
      const bool ink = AsciiInk(font, 'A', column, row);
      EXPECT_EQ(At(image, 1 + column, 1 + row), ink ? kInk : 0xF00F) << column << "," << row;
      inkCount += ink;
    }
    for (int column = 0; column < 12; ++column) {
      const bool ink = GbkInk(font, text.substr(1), column, row);
      EXPECT_EQ(At(image, 7 + column, 1 + row), ink ? kInk : 0xF00F) << column << "," << row;
      inkCount += ink;
    }
  }
  EXPECT_GT(inkCount, 10);
  // Row 0 and the first and last columns stay clear.
  for (int x = 0; x < image.width; ++x) EXPECT_EQ(At(image, x, 0), 0);
  for (int y = 0; y < image.height; ++y) EXPECT_EQ(At(image, image.width - 1, y), 0);
}

TEST_F(FontFiles, UnderlineOutlineAndBadBytes) {
  const BitmapFont& font = cache_->GetFont(1);
  StringImage image;
  RenderStringImage(font, "-", 1, kWhite, 0, true, false, image);
  for (int x = 1; x <= 6; ++x) EXPECT_EQ(At(image, x, 12), kInk);

  RenderStringImage(font, "I", 1, 0xFF00FF00, 0, false, true, image);
  const auto lit = [](const StringImage& i) { return std::count_if(i.pixels.begin(), i.pixels.end(), [](WORD p) { return p != 0; }); };
  const auto greenLit = lit(image);
  int outlined = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (At(image, x, y) != 0xF000) continue;
      ++outlined;
      const bool nextToInk = (x > 0 && At(image, x - 1, y) == 0xF0F0) || At(image, x + 1, y) == 0xF0F0 ||
                             (y > 0 && At(image, x, y - 1) == 0xF0F0) || At(image, x, y + 1) == 0xF0F0;
      EXPECT_TRUE(nextToInk) << x << "," << y;
    }
  }
  EXPECT_GT(outlined, 0);

  // A black outline around black ink stays one pixel wide instead of flooding the image.
  RenderStringImage(font, "I", 1, 0xFF000000, 0, false, true, image);
  EXPECT_EQ(lit(image), greenLit);

  // 0x80 and a lead byte before a byte below 0x40 are blanks of the ASCII width.
  const std::string bad("\x80" "\x81\x20", 3);
  RenderStringImage(font, bad.data(), 3, kWhite, 0, false, false, image);
  EXPECT_EQ(image.width, 6 * 3 + 2);
  for (WORD p : image.pixels) EXPECT_EQ(p, 0);
}

TEST_F(FontFiles, LongTextIsCutToTheWidestTexture) {
  const std::string text(3000, 'W');
  StringImage image;
  RenderStringImage(cache_->GetFont(1), text.data(), static_cast<int>(text.size()), kWhite, 0, false, false, image);
  EXPECT_LE(image.width, kMaxStringWidth);
  EXPECT_GE(image.width, kMaxStringWidth - 6);
  // A double-byte character is never split by the cut.
  std::string wide;
  for (int i = 0; i < 400; ++i) wide += "中";
  RenderStringImage(cache_->GetFont(2), wide.data(), static_cast<int>(wide.size()), kWhite, 0, false, false, image);
  EXPECT_LE(image.width * image.height * 2, kStringScratchBytes);
  EXPECT_EQ((image.width - 2) % 14, 0);
}

TEST(SplitScrollLines, BreaksAtWidthAndLineEnds) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"abcdef", 24, {"abcd", "ef"}},
      {"ab\r\ncd\ref\n\ngh", 100, {"ab", "cd", "ef", "gh"}},
      {"中文", 12, {"中", "文"}},
      {"中", 6, {"中"}},
      {"", 100, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitScrollLines(c.text, c.width), c.lines) << c.text;
  EXPECT_TRUE(SplitScrollLines(nullptr, 10).empty());
}

TEST(FontFileErrors, MissingOrShortFilesEndTheProcess) {
  TempInstall install;
  datakit::WriteFontFiles(install.Root());
  CStream stream;
  g_pStream = &stream;
  std::filesystem::remove(install.Root() / "data" / "gbk14.fnt");
  EXPECT_EXIT(CFontCacheD3D(), ::testing::ExitedWithCode(1), "gbk14.fnt");
  install.Write("data/gbk14.fnt", std::string(100, '\0'));
  EXPECT_EXIT(CFontCacheD3D(), ::testing::ExitedWithCode(1), "gbk14.fnt");
  install.Write("data/gbk14.fnt", std::string(673848, '\0'));
  install.Write("data/face.fnt", std::string("\x05\x00", 2));
  EXPECT_EXIT(CFontCacheD3D(), ::testing::ExitedWithCode(1), "face.fnt");
  g_pStream = nullptr;
}

}  // namespace
