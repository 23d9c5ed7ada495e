/*
 * Reads the generated bitmap fonts back and checks them against the rasterizer and against simple
 * facts about the shape of strokes. The fixture writes the files once, and its helpers decode a
 * glyph into a cell with one 0 or 1 per pixel, so both formats can be compared in the same way.
 * Half-width glyphs are stored as two bytes per pixel, full-width ones as one bit per pixel in
 * rows of two bytes. The tests outside the fixture cover the index arithmetic and the failures.
 */
#include "Fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "support/TempDir.h"

namespace {

using datakit::CGlyphRasterizer;
using datakit::GlyphCell;

// One text size and the two files that hold it. A GBK cell is as wide as it is high, an ASCII cell
// half as wide.
struct FontSize {
  int height;
  int asciiWidth;
  const char* asciiFile;
  const char* gbkFile;
};
constexpr FontSize kSizes[] = {{12, 6, "data/ASC12.fnt", "data/gbk12.fnt"}, {14, 7, "data/ASC14.fnt", "data/gbk14.fnt"}};

// The cast matters because char may be signed: a byte such as 0xD6 would otherwise turn into a
// negative number in the index arithmetic.
BYTE Lead(const std::string& gbk) { return static_cast<BYTE>(gbk[0]); }
BYTE Trail(const std::string& gbk) { return static_cast<BYTE>(gbk[1]); }

// The kit's font files, written once for the whole suite.
class KitFonts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    install_ = std::make_unique<TempInstall>();
    datakit::WriteFontFiles(install_->Root());
  }
  // Releases the shared folder when the suite ends, rather than leaving it to static destruction
  // at process exit.
  static void TearDownTestSuite() { install_.reset(); }

  static std::string File(const char* name) { return install_->Read(name); }

  // An ASCII glyph of the file as a cell.
  static GlyphCell AsciiGlyph(const std::string& file, const FontSize& size, char c) {
    GlyphCell cell{size.asciiWidth, size.height, {}};
    // At height 12 a glyph takes 6 * 12 * 2 = 144 bytes, and glyphs follow each other in character
    // order without a header.
    const std::size_t base = static_cast<std::size_t>(c - datakit::kAsciiFirst) * size.asciiWidth * size.height * 2;
    for (int i = 0; i < size.asciiWidth * size.height; ++i) {
      const std::size_t at = base + static_cast<std::size_t>(i) * 2;
      // A pixel counts as ink if either of its two bytes is set, so its exact colour value is not
      // compared.
      cell.ink.push_back(file[at] != 0 || file[at + 1] != 0 ? 1 : 0);
    }
    return cell;
  }

  // A GBK glyph of the file as a cell.
  static GlyphCell GbkGlyph(const std::string& file, int height, const std::string& code) {
    GlyphCell cell{height, height, {}};
    // A glyph takes two bytes per row, 24 at height 12. 中 (0xD6 0xD0) has index 16379 and so
    // starts at byte 393096.
    const std::size_t base = static_cast<std::size_t>(datakit::GbkGlyphIndex(Lead(code), Trail(code))) * height * 2;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < height; ++x) {
        const auto byte = static_cast<BYTE>(file[base + static_cast<std::size_t>(y) * 2 + x / 8]);
        // The leftmost pixel is the highest bit: x = 9 is bit 6 of the row's second byte.
        cell.ink.push_back((byte >> (7 - x % 8)) & 1);
      }
    }
    return cell;
  }

  static int RowInk(const GlyphCell& cell, int y) {
    int count = 0;
    for (int x = 0; x < cell.width; ++x) count += cell.At(x, y);
    return count;
  }
  static int ColumnInk(const GlyphCell& cell, int x) {
    int count = 0;
    for (int y = 0; y < cell.height; ++y) count += cell.At(x, y);
    return count;
  }

  static std::unique_ptr<TempInstall> install_;
};
std::unique_ptr<TempInstall> KitFonts::install_;

TEST_F(KitFonts, FilesHaveTheirExactSizes) {
  // The sizes follow from the glyph counts: 95 * 144 = 13680 and 95 * 196 = 18620 for ASCII, 24066
  // * 24 = 577584 and 24066 * 28 = 673848 for GBK.
  EXPECT_EQ(File("data/ASC12.fnt").size(), 13680u);
  EXPECT_EQ(File("data/ASC14.fnt").size(), 18620u);
  EXPECT_EQ(File("data/gbk12.fnt").size(), 577584u);
  EXPECT_EQ(File("data/gbk14.fnt").size(), 673848u);
  const std::string face = File("data/face.fnt");
  ASSERT_GE(face.size(), 2u);
  // The file opens with a record count, low byte first. A record is 12 * 12 pixels of two bytes,
  // which makes 288.
  const int count = static_cast<BYTE>(face[0]) | static_cast<BYTE>(face[1]) << 8;
  EXPECT_GT(count, 0);
  EXPECT_EQ(face.size(), 2u + static_cast<std::size_t>(count) * 288);
}

TEST_F(KitFonts, GlyphsAreTheRenderedCellsAtTheirIndex) {
  const std::string codes[] = {"中", "一", "文", "Ａ", "龥", "〓"};
  for (const FontSize& size : kSizes) {
    const CGlyphRasterizer rasterizer(datakit::kDefaultFontFile, size.height);
    const std::string ascii = File(size.asciiFile);
    // The space and ~ are the first and last of the 95 glyphs, so both ends of the file are read.
    for (char c : std::string(" A|g~_")) {
      EXPECT_EQ(AsciiGlyph(ascii, size, c).ink, rasterizer.Render(static_cast<char32_t>(c), size.asciiWidth).ink)
          << c << " at " << size.height;
    }
    const std::string gbk = File(size.gbkFile);
    for (const std::string& code : codes) {
      const char32_t codePoint = datakit::GbkCodePoint(Lead(code), Trail(code));
      ASSERT_NE(codePoint, 0u) << code;
      const GlyphCell expected = rasterizer.Render(codePoint, size.height);
      EXPECT_EQ(GbkGlyph(gbk, size.height, code).ink, expected.ink) << code << " at " << size.height;
      // Without this check two blank cells would pass as equal, for instance if the font had no
      // such glyph.
      EXPECT_GT(std::count(expected.ink.begin(), expected.ink.end(), 1), 0) << code;
    }
  }
}

TEST_F(KitFonts, StrokesSitInsideTheCell) {
  for (const FontSize& size : kSizes) {
    const std::string gbk = File(size.gbkFile);
    // 一 is one long stroke: all its ink lies within a row of its fullest row.
    const GlyphCell one = GbkGlyph(gbk, size.height, "一");
    int fullest = 0;
    for (int y = 1; y < one.height; ++y) {
      if (RowInk(one, y) > RowInk(one, fullest)) fullest = y;
    }
    EXPECT_GE(RowInk(one, fullest), size.height - 3);
    for (int y = 0; y < one.height; ++y) {
      if (y < fullest - 1 || y > fullest + 1) {
        EXPECT_EQ(RowInk(one, y), 0) << "row " << y;
      }
    }

    // The middle stroke of 中 runs nearly the full height in one of the middle columns.
    const GlyphCell middle = GbkGlyph(gbk, size.height, "中");
    int tallest = 0;
    // Looks at the four middle columns, 4 to 7 at height 12, because an even width has no single
    // centre column.
    for (int x = size.height / 2 - 2; x <= size.height / 2 + 1; ++x) tallest = std::max(tallest, ColumnInk(middle, x));
    EXPECT_GE(tallest, size.height - 2);

    const std::string ascii = File(size.asciiFile);
    const GlyphCell bar = AsciiGlyph(ascii, size, '|');
    int barHeight = 0;
    for (int x = 0; x < bar.width; ++x) barHeight = std::max(barHeight, ColumnInk(bar, x));
    EXPECT_GE(barHeight, size.height * 2 / 3);
    EXPECT_EQ(RowInk(AsciiGlyph(ascii, size, ' '), size.height / 2), 0);
  }
}

// Narrow glyphs stand in the middle of their cells, so that "hello" reads without a gap after
// each l: the half-width ones drawn from the monospace face, the narrow full-width ones centred.
TEST_F(KitFonts, NarrowGlyphsStandInTheMiddleOfTheirCells) {
  auto expectCentred = [](const GlyphCell& cell, const std::string& what) {
    int left = 0;
    while (left < cell.width && ColumnInk(cell, left) == 0) ++left;
    int right = 0;
    while (right < cell.width && ColumnInk(cell, cell.width - 1 - right) == 0) ++right;
    // A blank cell would give left and right the same count and pass the comparison below, so it
    // is ruled out first.
    ASSERT_LT(left, cell.width) << what << " has no ink";
    // One column of difference is allowed, since an odd number of blank columns cannot be shared
    // evenly: a one-pixel stroke in 6 columns leaves 2 and 3.
    EXPECT_LE(std::abs(left - right), 1) << what << ": " << left << " blank columns left, " << right << " right";
  };
  for (const FontSize& size : kSizes) {
    const std::string ascii = File(size.asciiFile);
    for (char c : std::string("ilj!|.,:'")) {
      expectCentred(AsciiGlyph(ascii, size, c), std::string(1, c) + " at " + std::to_string(size.height));
    }
    const std::string gbk = File(size.gbkFile);
    for (const std::string& code : {std::string("ī"), std::string("ǐ"), std::string("·")}) {
      expectCentred(GbkGlyph(gbk, size.height, code), code + " at " + std::to_string(size.height));
    }
  }
}

TEST_F(KitFonts, UnusedBitsAndCodesWithoutGlyphsStayBlank) {
  for (const FontSize& size : kSizes) {
    const std::string gbk = File(size.gbkFile);
    // A row has 16 bits but the glyph uses just the first 12 or 14, so the mask for the second
    // byte is 0x0F or 0x03.
    const BYTE unusedBits = static_cast<BYTE>(0xFF >> (size.height - 8));
    for (std::size_t row = 0; row < gbk.size() / 2; ++row) {
      ASSERT_EQ(static_cast<BYTE>(gbk[row * 2 + 1]) & unusedBits, 0) << "row " << row;
    }
    // Both codes own a slot in the file but have no glyph. The slot must be zeros, or stray pixels
    // would be drawn for them.
    for (const std::string& code : {std::string("\xB0\x7F"), std::string("\xAA\xA1")}) {
      const GlyphCell cell = GbkGlyph(gbk, size.height, code);
      EXPECT_EQ(std::count(cell.ink.begin(), cell.ink.end(), 1), 0);
    }
  }
}

TEST_F(KitFonts, FacesAreRoundAndDistinct) {
  const std::string face = File("data/face.fnt");
  const int count = static_cast<BYTE>(face[0]) | static_cast<BYTE>(face[1]) << 8;
  std::set<std::string> records;
  for (int i = 0; i < count; ++i) {
    const std::string record = face.substr(2 + static_cast<std::size_t>(i) * 288, 288);
    auto pixel = [&record](int x, int y) {
      const std::size_t at = static_cast<std::size_t>(y * datakit::kFaceSide + x) * 2;
      return static_cast<BYTE>(record[at]) | static_cast<BYTE>(record[at + 1]) << 8;
    };
    EXPECT_EQ(pixel(0, 0), 0) << i;
    EXPECT_EQ(pixel(11, 11), 0) << i;
    // With the two corners at zero, a pixel near the middle whose top four bits are full shows a
    // filled shape that leaves its corners empty.
    EXPECT_EQ(pixel(5, 6) & 0xF000, 0xF000) << i;
    records.insert(record);
  }
  // Equal records collapse in the set, so the sizes match only if no two faces are the same.
  EXPECT_EQ(records.size(), static_cast<std::size_t>(count));
}

TEST(KitFontLayout, GlyphIndexAndCodePoints) {
  struct Case {
    BYTE lead, trail;
    int index;
  };
  // The index is (lead - 0x81) * 191 + (trail - 0x40), so 0xFE 0xFE gives 125 * 191 + 190 = 24065.
  // Bytes outside 0x81-0xFE and 0x40-0xFE give -1.
  const Case cases[] = {
      {0x81, 0x40, 0},     {0x81, 0xFE, 190}, {0x82, 0x40, 191}, {0xFE, 0xFE, 24065},
      {0x80, 0x40, -1},    {0x81, 0x3F, -1},  {0xFF, 0x40, -1},  {0x81, 0xFF, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(datakit::GbkGlyphIndex(c.lead, c.trail), c.index);
  EXPECT_EQ(datakit::GbkCodePoint(0xD6, 0xD0), U'\u4E2D');  // 中
  // This pair has a place in the index but no character, so the code point is 0.
  EXPECT_EQ(datakit::GbkCodePoint(0xB0, 0x7F), 0u);
  EXPECT_EQ(datakit::GbkCodePoint(0x80, 0x40), 0u);
}

TEST(KitFontErrors, MissingFontOrUnwritableFolderIsReported) {
  TempInstall install;
  EXPECT_THROW(datakit::WriteFontFiles(install.Root(), install.Root() / "missing.ttc"), std::runtime_error);
  // A plain file given as the root cannot contain a data folder, so writing fails without any
  // change to permissions.
  const auto blocker = install.Write("blocked", "a file where the data folder would go");
  EXPECT_THROW(datakit::WriteFontFiles(blocker), std::runtime_error);
}

}  // namespace
