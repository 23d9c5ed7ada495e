/*
 * Checks bitmap font loading, the rendering of strings to 16-bit images, line splitting, and the
 * cache that draws those images through the renderer. The first tests compare rendered pixels with
 * the font files' own glyph bits, so an expectation follows the kit's fonts instead of a stored
 * picture. The later ones draw on a software device, then read back both the pixels and the
 * cache's entry list, whose order shows what was drawn last. Both fixtures need the font files
 * written and g_pStream set before a cache is constructed, because the constructor loads the
 * fonts. Double-byte literals must compile to GBK bytes, or the glyph lookups and expected widths
 * no longer hold.
 */
#include "render/FontCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Fonts.h"
#include "Packages.h"
#include "render/Stream.h"
#include "render/TexManage.h"
#include "render/TextureD3Df.h"
#include "support/GraphicD3DnTestRig.h"
#include "support/TempDir.h"

namespace {

// Image pixels hold four bits each of alpha, red, green and blue: opaque white 0xFFFFFFFF becomes
// 0xFFFF, 0xFF0000FF becomes 0xF00F and 0xFF00FF00 becomes 0xF0F0.
constexpr WORD kInk = 0xFFFF;

// The kit's fonts in a scratch installation and the resource reader to open them, shared by
// the whole suite (rendering the kit's fonts takes a moment).
class FontFiles : public ::testing::Test {
 protected:
  static constexpr DWORD kWhite = 0xFFFFFFFF;
  static void SetUpTestSuite() {
    install_ = std::make_unique<TempInstall>();
    datakit::WriteFontFiles(install_->Root());
    stream_ = std::make_unique<CStream>();
    g_pStream = stream_.get();
    cache_ = std::make_unique<CFontCacheD3D>();
  }
  // Runs in the reverse order of the setup, and clears g_pStream before the reader is freed so the
  // global never points at a dead object.
  static void TearDownTestSuite() {
    cache_.reset();
    g_pStream = nullptr;
    stream_.reset();
    install_.reset();
  }

  // ASCII glyphs take one byte a pixel and start at the space, so ch must be 32 or more. In the 6
  // x 12 font 'A' (65) is glyph 33 and starts at byte 33 * 72 = 2376.
  static bool AsciiInk(const BitmapFont& font, char ch, int column, int row) {
    return font.ascii[static_cast<size_t>(ch - 32) * font.width * font.height + row * font.width + column] != 0;
  }
  // GBK glyphs take one bit a pixel, two bytes a row, leftmost pixel in the high bit. Each lead
  // byte from 0x81 has 191 places for trail bytes from 0x40. 中 is D6 D0, so its glyph is 85 * 191
  // + 144 = 16379.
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
  // The length of -1 measures the whole string: four characters of 6 pixels give 24. This size has
  // no margins, unlike the rendered image's.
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
  // An image is the sum of its characters plus 2 columns, and the font's height plus 1 row. The
  // emoticon case is 6 for the A, 16 for the emoticon and 2 for the margins, 24 in total; its two
  // bytes leave one emoticon record.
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
      // Glyph cells start at (1, 1) because of the clear margin. The second character follows the
      // 6 columns of the A, hence the 7 further down.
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
  // Guards against a blank font, with which the comparisons above would pass without testing any
  // ink.
  EXPECT_GT(inkCount, 10);
  // Row 0 and the first and last columns stay clear.
  for (int x = 0; x < image.width; ++x) EXPECT_EQ(At(image, x, 0), 0);
  // The image is 1 + 6 + 12 + 1 = 20 wide, so column 19 lies outside both glyph cells and the
  // background colour must not reach it.
  for (int y = 0; y < image.height; ++y) EXPECT_EQ(At(image, image.width - 1, y), 0);
}

TEST_F(FontFiles, UnderlineOutlineAndBadBytes) {
  const BitmapFont& font = cache_->GetFont(1);
  StringImage image;
  RenderStringImage(font, "-", 1, kWhite, 0, true, false, image);
  // The image is 13 rows high, so the underline lies on its last row, 12, and spans the 6 columns
  // of the character.
  for (int x = 1; x <= 6; ++x) EXPECT_EQ(At(image, x, 12), kInk);

  RenderStringImage(font, "I", 1, 0xFF00FF00, 0, false, true, image);
  const auto lit = [](const StringImage& i) { return std::count_if(i.pixels.begin(), i.pixels.end(), [](WORD p) { return p != 0; }); };
  // Counts ink and outline together. Any opaque colour is nonzero, so the same letter in black
  // must give the same number below.
  const auto greenLit = lit(image);
  int outlined = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Ink is 0xF0F0 here, so an opaque black pixel can only belong to the outline, and it has to
      // touch ink on one of its four sides.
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
  // Three bytes make three blanks of 6 pixels plus the margins, 20 in total. Had 0x81 taken the
  // 0x20 as its trail byte, there would be two characters, not three.
  EXPECT_EQ(image.width, 6 * 3 + 2);
  for (WORD p : image.pixels) EXPECT_EQ(p, 0);
}

TEST_F(FontFiles, LongTextIsCutToTheWidestTexture) {
  const std::string text(3000, 'W');
  StringImage image;
  RenderStringImage(cache_->GetFont(1), text.data(), static_cast<int>(text.size()), kWhite, 0, false, false, image);
  EXPECT_LE(image.width, kMaxStringWidth);
  // The cut may give up no more than one 6-pixel character, so the text fills the width as far as
  // whole characters allow.
  EXPECT_GE(image.width, kMaxStringWidth - 6);
  // A double-byte character is never split by the cut.
  std::string wide;
  for (int i = 0; i < 400; ++i) wide += "中";
  RenderStringImage(cache_->GetFont(2), wide.data(), static_cast<int>(wide.size()), kWhite, 0, false, false, image);
  // A pixel takes two bytes, so the rendered image has to fit the scratch buffer as well as the
  // width limit.
  EXPECT_LE(image.width * image.height * 2, kStringScratchBytes);
  // Without its 2 margin columns the width must be a multiple of 14. A character cut in half would
  // leave a 7-pixel blank and a remainder of 7.
  EXPECT_EQ((image.width - 2) % 14, 0);
}

TEST(SplitScrollLines, BreaksAtWidthAndLineEnds) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  // Widths count 6 pixels a byte, so 24 holds four letters and 12 one double-byte character. CR
  // LF, CR and LF each end a line, and empty lines are dropped. A character wider than the limit
  // still gets its own line, so the split keeps advancing.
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
  // EXPECT_EXIT runs the constructor in a child process, so the exit leaves this test running; the
  // pattern requires the message to name the file at fault.
  EXPECT_EXIT(CFontCacheD3D(), ::testing::ExitedWithCode(1), "gbk14.fnt");
  install.Write("data/gbk14.fnt", std::string(100, '\0'));
  EXPECT_EXIT(CFontCacheD3D(), ::testing::ExitedWithCode(1), "gbk14.fnt");
  // A full-length file again, so that the face file is the one to fail: 126 lead bytes * 191
  // places * 28 bytes for a 14-row glyph = 673848. Zeros will do, as the length is what counts.
  install.Write("data/gbk14.fnt", std::string(673848, '\0'));
  install.Write("data/face.fnt", std::string("\x05\x00", 2));
  EXPECT_EXIT(CFontCacheD3D(), ::testing::ExitedWithCode(1), "face.fnt");
  // The reader is a local object, so the global must let go of it before the test returns.
  g_pStream = nullptr;
}

}  // namespace

namespace {

using rendertest::kBackground;

// The font cache drawing through the renderer on the software device.
class FontDrawing : public rendertest::RendererRig {
 protected:
  // Writing the fonts is slow, so the files are shared by the suite, while each test gets its own
  // reader, renderer and empty cache.
  static void SetUpTestSuite() {
    install_ = std::make_unique<TempInstall>();
    datakit::WriteFontFiles(install_->Root());
  }
  static void TearDownTestSuite() { install_.reset(); }

  void SetUp() override {
    stream_ = std::make_unique<CStream>();
    g_pStream = stream_.get();
    rendertest::RendererRig::SetUp();
    cache_ = std::make_unique<CFontCacheD3D>();
  }
  void TearDown() override {
    // Cached strings hold textures, so the cache goes while the renderer still exists.
    cache_.reset();
    rendertest::RendererRig::TearDown();
    g_pStream = nullptr;
    stream_.reset();
  }

  // The keys of the cached strings, front (most recently drawn) first.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    // Built from pointer and length, so a key is copied whole without relying on a terminator.
    for (const SStringCache* e = cache_->GetFirstEntry(); e; e = e->next) texts.emplace_back(e->text, e->length);
    return texts;
  }

  static std::unique_ptr<TempInstall> install_;
  std::unique_ptr<CStream> stream_;
  std::unique_ptr<CFontCacheD3D> cache_;
};

std::unique_ptr<TempInstall> FontDrawing::install_;

TEST_F(FontDrawing, DrawnPixelsMatchTheGlyphBits) {
  const std::string text = "Ag中";
  cache_->DrawTextA(10, 20, text.c_str(), 0xFFFFFFFF, 1, 0, 0, 0);
  const BitmapFont& font = cache_->GetFont(1);
  const size_t glyph = static_cast<size_t>(static_cast<BYTE>(text[2]) - 0x81) * 191 + (static_cast<BYTE>(text[3]) - 0x40);
  for (int row = 0; row < 12; ++row) {
    for (int column = 0; column < 24; ++column) {
      bool ink;
      if (column < 12) {
        const char ch = column < 6 ? 'A' : 'g';
        // 72 is the 6 x 12 bytes of one ASCII glyph; column % 6 gives the column inside either
        // letter.
        ink = font.ascii[static_cast<size_t>(ch - 32) * 72 + row * 6 + column % 6] != 0;
      } else {
        const int c = column - 12;
        ink = (font.gbk[glyph * 24 + row * 2 + c / 8] >> (7 - c % 8)) & 1;
      }
      // The image's margin shifts the glyphs by one, so glyph pixel (0, 0) lands on screen at (11,
      // 21). The background colour of 0 is transparent and leaves the screen as it was.
      const DWORD pixel = Pixel(10 + 1 + column, 20 + 1 + row);
      EXPECT_EQ(pixel, ink ? 0xFFFFFFFF : kBackground) << column << "," << row;
    }
  }
  EXPECT_EQ(Changed(10, 20, 36, 21), 0);  // row 0 stays clear
}

TEST_F(FontDrawing, EntriesAreFoundByTheirWholeKey) {
  cache_->DrawTextA(0, 0, "key", 0xFFFFFFFF, 1, 0, 0, 0);
  cache_->DrawTextA(0, 0, "key", 0xFFFFFFFF, 1, 0, 0, 0);
  EXPECT_EQ(cache_->GetEntryCount(), 1);
  cache_->DrawTextA(0, 0, "key", 0xFFFF0000, 1, 0, 0, 0);
  cache_->DrawTextA(0, 0, "key", 0xFFFFFFFF, 1, 0, 0xFF000000, 0);
  cache_->DrawTextA(0, 0, "key", 0xFFFFFFFF, 1, 0, 0, 1);
  cache_->DrawTextA(0, 0, "key", 0xFFFFFFFF, 2, 0, 0, 0);
  // The repeated white string shares one entry; another colour, a background, the last flag and
  // the other font add one each, which makes 5.
  EXPECT_EQ(cache_->GetEntryCount(), 5);

  // Underlined text is its own entry, so the line never shows on (or vanishes from) a string
  // that was cached the other way.
  cache_->DrawTextA(100, 100, "key", 0xFFFFFFFF, 1, 1, 0, 0);
  EXPECT_EQ(cache_->GetEntryCount(), 6);
  EXPECT_NE(Pixel(101, 112), kBackground);
  // The position is not part of the key: this draw reuses the plain white entry from (0, 0), and
  // the count stays at 6.
  cache_->DrawTextA(100, 200, "key", 0xFFFFFFFF, 1, 0, 0, 0);
  EXPECT_EQ(cache_->GetEntryCount(), 6);
  EXPECT_EQ(Changed(100, 212, 120, 213), 0);

  EXPECT_TRUE(cache_->DeleteText("key", 0xFFFFFFFF, 1, 1, 0, 0));
  // The first call removed the entry, so the same key is no longer found. With the plain one
  // deleted too, 6 entries become 4.
  EXPECT_FALSE(cache_->DeleteText("key", 0xFFFFFFFF, 1, 1, 0, 0));
  EXPECT_TRUE(cache_->DeleteText("key", 0xFFFFFFFF, 1, 0, 0, 0));
  EXPECT_EQ(cache_->GetEntryCount(), 4);
}

TEST_F(FontDrawing, TheLeastRecentlyDrawnStringIsEvicted) {
  // Fills the cache to its limit of 160 entries, so the next new string must push one out.
  for (int i = 0; i < 160; ++i) cache_->DrawTextA(0, 0, std::to_string(i).c_str(), 0xFFFFFFFF, 1, 0, 0, 0);
  EXPECT_EQ(cache_->GetEntryCount(), 160);
  cache_->DrawTextA(0, 0, "0", 0xFFFFFFFF, 1, 0, 0, 0);  // "0" is drawn again, so "1" is now the oldest
  cache_->DrawTextA(0, 0, "new", 0xFFFFFFFF, 1, 0, 0, 0);
  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 160u);
  EXPECT_EQ(texts[0], "new");
  EXPECT_EQ(texts[1], "0");
  EXPECT_EQ(texts.back(), "2");

  cache_->SetCacheSize(0);
  // Even a size of 0 keeps the string drawn last; the next new string then takes its place.
  EXPECT_EQ(cache_->GetEntryCount(), 1);
  EXPECT_EQ(Texts()[0], "new");
  cache_->DrawTextA(0, 0, "other", 0xFFFFFFFF, 1, 0, 0, 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"other"});
  cache_->ClearCache();
  EXPECT_EQ(cache_->GetEntryCount(), 0);
}

// A screen of 40 lines, each wider than 256 pixels and so drawn from two 256 x 16 strips of the
// video stock, stays in the stock from one frame to the next: no line is evicted by the others.
TEST_F(FontDrawing, AScreenOfWideLinesStaysInTheVideoStock) {
  std::vector<std::string> lines;
  // 59 or 60 characters of 7 pixels plus margins make 415 to 422 pixels, more than one strip and
  // less than two. The number at the end keeps the keys apart, since the letters repeat after 26
  // lines.
  for (int i = 0; i < 40; ++i) lines.push_back(std::string(58, static_cast<char>('a' + i % 26)) + std::to_string(i));
  for (int frame = 0; frame < 2; ++frame)
    for (int i = 0; i < 40; ++i) cache_->DrawTextA(0, i * 15, lines[i].c_str(), 0xFFFFFFFF, 2, 0, 0, 0);
  ASSERT_EQ(cache_->GetEntryCount(), 40);
  for (const SStringCache* e = cache_->GetFirstEntry(); e; e = e->next) {
    SCOPED_TRACE(std::string(e->text, e->length));
    ASSERT_GT(e->width, 256);
    // A list number below 0 would mean that the texture has lost its place in the stock to another
    // line.
    EXPECT_GE(dynamic_cast<CTextureD3Df*>(e->texture)->GetCurFramePtr()->listNumber, 0);
  }
}

TEST_F(FontDrawing, ZoomAndPartialDraws) {
  // 200 characters is the longest text the zoomed draw takes; one more and nothing is cached.
  cache_->DrawTextZoom(10, 10, std::string(201, 'x').c_str(), 0xFFFFFFFF, 2.0f, 0, 0, 0, 1);
  EXPECT_EQ(cache_->GetEntryCount(), 0);
  cache_->DrawTextZoom(10, 10, std::string(200, '-').c_str(), 0xFFFFFFFF, 2.0f, 0, 0, 0, 1);
  EXPECT_EQ(cache_->GetEntryCount(), 1);
  EXPECT_GT(Changed(10, 10, 40, 40), 0);

  // A cut of 5 leaves out the top rows and draws from row 3 at y.
  cache_->DrawTextPart(300, 300, "|", 0xFFFFFFFF, 5, 1, 0, 0, 0);
  cache_->DrawTextA(400, 300, "|", 0xFFFFFFFF, 1, 0, 0, 0);
  // Rows 3 to 12 of the 13-row image are the 10 that remain, so nothing may appear from y = 310
  // on.
  for (int row = 0; row < 10; ++row) EXPECT_EQ(Pixel(300 + 3, 300 + row), Pixel(400 + 3, 303 + row)) << row;
  EXPECT_EQ(Changed(300, 310, 310, 320), 0);
}

TEST_F(FontDrawing, ScrollTextFitsOrScrolls) {
  // Three lines of 12 pixels need 36 of the 57, so the text stands still and the answer is 0. The
  // third line starts at y = 24.
  EXPECT_EQ(cache_->DrawScrollText(0, 0, "aaa\nbbb\nccc", 0xFFFFFFFF, 100, 57, 0, 16, 0, 0), 0);
  EXPECT_EQ(cache_->GetEntryCount(), 3);
  EXPECT_GT(Changed(0, 24, 30, 36), 0);

  cache_->ClearCache();
  EXPECT_EQ(cache_->DrawScrollText(100, 100, "1\n2\n3\n4\n5\n6", 0xFFFFFFFF, 100, 57, 0, 16, 0, 0), 0);
  // The last drawn comes first, so the list reads from the bottom line up. Six lines need 72
  // pixels; the fifth starts at 48, and the sixth would start at 60, below the 57-pixel area.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  EXPECT_EQ(Changed(100, 160, 120, 200), 0);

  // Scrolled by one line: the second line comes first, the sixth is cut at the bottom, and the
  // answer is the scroll position. Two lines further the drawing ends in the gap before the
  // text starts again, which answers 0.
  cache_->ClearCache();
  EXPECT_EQ(cache_->DrawScrollText(300, 100, "1\n2\n3\n4\n5\n6", 0xFFFFFFFF, 100, 57, 12, 16, 0, 0), 12);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"6", "5", "4", "3", "2"}));
  // Scrolled by 24, the 72 pixels of text end at 48, above the lower edge at 57; scrolled by 12
  // they ended at 60, beyond it.
  EXPECT_EQ(cache_->DrawScrollText(300, 100, "1\n2\n3\n4\n5\n6", 0xFFFFFFFF, 100, 57, 24, 16, 0, 0), 0);

  // No text, no width or no height draws nothing and answers 0.
  EXPECT_EQ(cache_->DrawScrollText(0, 0, nullptr, 0xFFFFFFFF, 100, 57, 0, 16, 0, 0), 0);
  EXPECT_EQ(cache_->DrawScrollText(0, 0, "x", 0xFFFFFFFF, 0, 57, 0, 16, 0, 0), 0);
  EXPECT_EQ(cache_->DrawScrollText(0, 0, "x", 0xFFFFFFFF, 100, 0, 0, 16, 0, 0), 0);
}

TEST_F(FontDrawing, EmoticonsAreDrawnOverTheirBlank) {
  // Emoticon 5 is picture 105 of package 4, a 16 x 16 red square here.
  datakit::CSglWriter package;
  datakit::KitTexture face;
  face.frames.push_back({datakit::KitImage(16, 16, 0xFF00), 0, 0});
  package.SetEntry(105, datakit::EncodeTexPackRecord(face));
  ASSERT_TRUE(package.WriteTo(install_->Root() / "data" / "cursor.sgl"));
  // SetUp opened the reader before this package was written, so reader and cache are built again,
  // the cache released first. The package stays in the suite's shared installation.
  cache_.reset();
  g_pStream = nullptr;
  stream_ = std::make_unique<CStream>();
  g_pStream = stream_.get();
  cache_ = std::make_unique<CFontCacheD3D>();
  CTexManage manager;
  g_pTexManage = &manager;

  // The literal is split because B is a hex digit: written together, \x05B would be read as one
  // escape.
  const std::string text("A\xFF\x05" "B", 4);
  cache_->DrawTextA(100, 100, text.c_str(), 0x80FFFFFF, 1, 0, 0, 0);
  ASSERT_EQ(cache_->GetFirstEntry()->emoticonCount, 1);
  EXPECT_EQ(cache_->GetFirstEntry()->emoticons[0].column, 6);
  // At (x + column + 1, y - 2), with the text's alpha: half red over the background.
  EXPECT_TRUE(rendertest::Near(Pixel(107, 98), 0xFF881018, 3)) << std::hex << Pixel(107, 98);
  // The 16 x 16 picture starts at (107, 98), so (122, 113) is its last pixel and x = 123 the first
  // column beyond it.
  EXPECT_TRUE(rendertest::Near(Pixel(122, 113), 0xFF881018, 3));
  EXPECT_EQ(Pixel(123, 113) == 0xFF881018, false);
  // The manager is local to this test, so the global is cleared before it goes out of scope.
  g_pTexManage = nullptr;
}

}  // namespace
