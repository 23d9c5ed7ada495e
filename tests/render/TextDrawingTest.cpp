#include "render/TextDrawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Fonts.h"
#include "Packages.h"
#include "core/NumberHelpers.h"
#include "render/FontCache.h"
#include "render/Stream.h"
#include "render/TexManage.h"
#include "support/GraphicD3DnTestRig.h"
#include "support/TempDir.h"

namespace {

using rendertest::Expand4444;
using rendertest::kBackground;

// Pictures of the interface package (3) in the fixture installation.
constexpr int kPackage = 3;
constexpr int kDigitFirst = 100;      // digits 0-9 at 100..109
constexpr int kWideDigitFirst = 7319;  // the same digits again; its "1" is picture 7320
constexpr int kGapDigitFirst = 120;   // digits 0-8 only: there is no picture 129
constexpr int kMarker = 200;
constexpr int kDigitWidth = 8;
constexpr int kDigitHeight = 12;

// Every picture is one solid colour, so that each piece can be told by its pixels.
constexpr WORD DigitPixel(int digit) { return static_cast<WORD>(0xF00F | digit << 8); }
constexpr WORD PiecePixel(int piece) { return static_cast<WORD>(0xF000 | (piece + 1) * 0x110); }
constexpr WORD kPointerUpPixel = 0xF0F0;
constexpr WORD kPointerDownPixel = 0xF0FF;
constexpr WORD kMarkerPixel = 0xFF00;
constexpr DWORD kBlack = 0xFF000000;

std::string Picture(int width, int height, WORD pixel) {
  datakit::KitTexture texture;
  texture.frames.push_back({datakit::KitImage(width, height, pixel), 0, 0});
  return datakit::EncodeTexPackRecord(texture);
}

std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// The renderer, the kit's fonts and a texture manager over an interface package holding
// digit sets, the bubble pieces and a chart marker.
class TextDrawingTest : public rendertest::RendererRig {
 protected:
  static constexpr DWORD kWhite = 0xFFFFFFFF;
  static void SetUpTestSuite() {
    install_ = std::make_unique<TempInstall>();
    datakit::WriteFontFiles(install_->Root());
    datakit::CSglWriter package;
    for (int digit = 0; digit < 10; ++digit) {
      const std::string record = Picture(kDigitWidth, kDigitHeight, DigitPixel(digit));
      package.SetEntry(static_cast<WORD>(kDigitFirst + digit), record);
      package.SetEntry(static_cast<WORD>(kWideDigitFirst + digit), record);
      if (digit < 9) package.SetEntry(static_cast<WORD>(kGapDigitFirst + digit), record);
    }
    for (int piece = 0; piece < 9; ++piece) package.SetEntry(static_cast<WORD>(4460 + piece), Picture(36, 20, PiecePixel(piece)));
    package.SetEntry(4469, Picture(8, 6, kPointerUpPixel));
    package.SetEntry(4470, Picture(8, 6, kPointerDownPixel));
    package.SetEntry(kMarker, Picture(8, 8, kMarkerPixel));
    ASSERT_TRUE(package.WriteTo(install_->Root() / "data" / "interface.sgl"));
  }
  static void TearDownTestSuite() { install_.reset(); }

  void SetUp() override {
    stream_ = std::make_unique<CStream>();
    g_pStream = stream_.get();
    rendertest::RendererRig::SetUp();
    fonts_ = std::make_unique<CFontCacheD3D>();
    g_pFontCache = fonts_.get();
    textures_ = std::make_unique<CTexManage>();
    g_pTexManage = textures_.get();
  }
  void TearDown() override {
    g_pTexManage = nullptr;
    textures_.reset();
    g_pFontCache = nullptr;
    fonts_.reset();
    rendertest::RendererRig::TearDown();
    g_pStream = nullptr;
    stream_.reset();
  }

  // Pixels of the rectangle within `tolerance` of the colour.
  int CountNear(int left, int top, int right, int bottom, DWORD colour, int tolerance = 8) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) count += rendertest::Near(Pixel(x, y), colour, tolerance);
    return count;
  }

  // The top-left corner of the black ink in the rectangle; (-1, -1) without any.
  POINT InkCorner(int left, int top, int right, int bottom) {
    POINT corner{-1, -1};
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        if (!rendertest::Near(Pixel(x, y), kBlack, 8)) continue;
        if (corner.y == -1) corner.y = y;
        if (corner.x == -1 || x < corner.x) corner.x = x;
      }
    }
    return corner;
  }

  // Where the ink of `text` drawn in black with font 1 at (x, y) starts, relative to (x, y).
  POINT InkOffset(const std::string& text) {
    const RECT spare = {0, 540, 800, 600};
    graphic_->ClearScreen(&spare, kBackground);
    g_pFontCache->DrawTextA(10, 560, text.c_str(), kBlack, 1, 0, 0, 0);
    const POINT corner = InkCorner(0, 550, 60, 580);
    graphic_->ClearScreen(&spare, kBackground);
    return {corner.x - 10, corner.y - 560};
  }

  static std::unique_ptr<TempInstall> install_;
  std::unique_ptr<CStream> stream_;
  std::unique_ptr<CFontCacheD3D> fonts_;
  std::unique_ptr<CTexManage> textures_;
};

std::unique_ptr<TempInstall> TextDrawingTest::install_;

TEST_F(TextDrawingTest, NumberDigitsLandByAlignment) {
  struct Case {
    int alignment;
    int start;  // where 305 drawn at x 400 begins
  };
  const Case cases[] = {{kNumAlignLeft, 400}, {7, 400}, {kNumAlignCenter, 388}, {kNumAlignRight, 376}};
  int y = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    DrawNumTex(400, y, 305, kPackage, kDigitFirst, c.alignment);
    EXPECT_EQ(Pixel(c.start - 1, y), kBackground);
    EXPECT_EQ(Pixel(c.start, y), Expand4444(DigitPixel(3)));
    EXPECT_EQ(Pixel(c.start + 7, y + 11), Expand4444(DigitPixel(3)));
    EXPECT_EQ(Pixel(c.start + 8, y), Expand4444(DigitPixel(0)));
    EXPECT_EQ(Pixel(c.start + 23, y + 11), Expand4444(DigitPixel(5)));
    EXPECT_EQ(Pixel(c.start + 24, y), kBackground);
    EXPECT_EQ(Pixel(c.start, y + 12), kBackground);
    y += 20;
  }
}

TEST_F(TextDrawingTest, WideOneLeavesRoomAndTheSignHasNoPicture) {
  // 11 from the wide set: 10 blank pixels after each "1" (only the first one shows).
  DrawNumTex(100, 300, 11, kPackage, kWideDigitFirst, kNumAlignLeft);
  EXPECT_EQ(Pixel(107, 300), Expand4444(DigitPixel(1)));
  EXPECT_EQ(CountNear(108, 300, 118, 312, kBackground, 0), 10 * 12);
  EXPECT_EQ(Pixel(118, 300), Expand4444(DigitPixel(1)));
  EXPECT_EQ(Pixel(125, 300), Expand4444(DigitPixel(1)));
  // The same value from another set is packed tight, and ends at x when right-aligned (the
  // extra room counts towards the number's width).
  DrawNumTex(100, 330, 11, kPackage, kDigitFirst, kNumAlignLeft);
  EXPECT_EQ(Pixel(108, 330), Expand4444(DigitPixel(1)));
  EXPECT_EQ(Pixel(116, 330), kBackground);
  DrawNumTex(300, 360, 11, kPackage, kWideDigitFirst, kNumAlignRight);
  EXPECT_EQ(Pixel(300 - 36, 360), Expand4444(DigitPixel(1)));
  EXPECT_EQ(Pixel(300 - 37, 360), kBackground);

  DrawNumTex(200, 400, -5, kPackage, kDigitFirst, kNumAlignLeft);
  EXPECT_EQ(Pixel(199, 400), kBackground);
  EXPECT_EQ(Pixel(200, 400), Expand4444(DigitPixel(5)));
  EXPECT_EQ(Pixel(208, 400), kBackground);
}

TEST_F(TextDrawingTest, NumberWithAMissingDigitPictureIsNotDrawn) {
  DrawNumTex(100, 100, 18, kPackage, kGapDigitFirst, kNumAlignLeft);
  EXPECT_EQ(Pixel(108, 100), Expand4444(DigitPixel(8)));
  DrawNumTex(100, 200, 198, kPackage, kGapDigitFirst, kNumAlignLeft);
  EXPECT_EQ(Changed(90, 200, 140, 212), 0);
  DrawNumTex(100, 300, 5, kPackage, 9000, kNumAlignLeft);
  EXPECT_EQ(Changed(90, 300, 140, 312), 0);

  g_pTexManage = nullptr;
  DrawNumTex(100, 400, 5, kPackage, kDigitFirst, kNumAlignLeft);
  EXPECT_EQ(Changed(90, 400, 140, 412), 0);
}

TEST_F(TextDrawingTest, BubbleFrameAndTextFollowTheAnchor) {
  struct Case {
    const char* name;
    int x, y;
    std::string text;
    bool below;
    int left, top, columns, rows;
    int pointerY;
    bool pointerDown;
    int textX;
    std::vector<std::pair<int, std::string>> lines;  // y and text of each line
  };
  const Case cases[] = {
      // 18 pixels of text: the smallest bubble, 3 columns by 2 rows, above the anchor.
      {"above", 300, 200, "abc", false, 279, 160, 3, 2, 194, false, 304, {{173, "abc"}}},
      // Three lines asked below: 4 rows starting 20 below the anchor.
      {"below", 300, 200, "ab\ncd\nef", true, 279, 220, 3, 4, 206, true, 305, {{234, "ab"}, {254, "cd"}, {274, "ef"}}},
      // No room above: the anchor moves 20 down and the bubble hangs below it.
      {"flipped", 300, 30, "abc", false, 279, 70, 3, 2, 56, true, 304, {{84, "abc"}}},
      // 70 bytes without a break: lines of 63 and 7 bytes, the frame sized by the first.
      {"cut", 300, 300, std::string(70, 'x'), false, 221, 240, 11, 3, 294, false, 232,
       {{254, std::string(63, 'x')}, {274, std::string(7, 'x')}}},
      // 64 bytes of double-byte characters: the cut keeps whole characters (62 bytes, then 2).
      {"gbk", 300, 300, Repeat("中", 32), false, 221, 240, 11, 3, 294, false, 233,
       {{254, Repeat("中", 31)}, {274, "中"}}},
      // The widest line sizes the frame, wherever it stands.
      {"widest", 300, 300, "x\n" + std::string(40, 'x'), false, 250, 240, 7, 3, 294, false, 259,
       {{254, "x"}, {274, std::string(40, 'x')}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    graphic_->ClearScreen(nullptr, kBackground);
    DrawPopBubble(c.x, c.y, c.text.c_str(), c.below);
    const int right = c.left + 36 * c.columns;
    const int bottom = c.top + 20 * c.rows;
    EXPECT_EQ(Pixel(c.left, c.top), Expand4444(PiecePixel(0)));
    EXPECT_EQ(Pixel(c.left + 36, c.top), Expand4444(PiecePixel(1)));
    EXPECT_EQ(Pixel(right - 1, c.top), Expand4444(PiecePixel(2)));
    EXPECT_EQ(Pixel(c.left, bottom - 1), Expand4444(PiecePixel(6)));
    EXPECT_EQ(Pixel(right - 1, bottom - 1), Expand4444(PiecePixel(8)));
    if (c.rows > 2) {
      EXPECT_EQ(Pixel(right - 1, c.top + 20), Expand4444(PiecePixel(5)));
    }
    EXPECT_EQ(Pixel(c.left - 1, c.top), kBackground);
    EXPECT_EQ(Pixel(c.left, c.top - 1), kBackground);
    EXPECT_EQ(Pixel(right, bottom - 1), kBackground);
    EXPECT_EQ(Pixel(right - 1, bottom), kBackground);

    EXPECT_EQ(Pixel(c.x + 1, c.pointerY + 1), Expand4444(c.pointerDown ? kPointerDownPixel : kPointerUpPixel));

    // Each line's ink starts where the same text drawn at (textX, y) would start it.
    for (const auto& [lineY, text] : c.lines) {
      const POINT offset = InkOffset(text);
      const POINT corner = InkCorner(c.textX - 8, lineY - 6, c.textX + 40, lineY + 14);
      EXPECT_EQ(corner.x, c.textX + offset.x) << text;
      EXPECT_EQ(corner.y, lineY + offset.y) << text;
    }
    EXPECT_EQ(CountNear(c.left, c.top, c.textX, bottom, kBlack), 0);
  }
}

TEST_F(TextDrawingTest, BubbleDrawsWhatIsAvailable) {
  // Without pictures only the text shows; without fonts only the frame; a null text nothing.
  g_pTexManage = nullptr;
  DrawPopBubble(300, 200, "abc", false);
  EXPECT_EQ(Pixel(279, 160), kBackground);
  EXPECT_GT(CountNear(304, 173, 322, 185, kBlack), 0);

  graphic_->ClearScreen(nullptr, kBackground);
  g_pTexManage = textures_.get();
  g_pFontCache = nullptr;
  DrawPopBubble(300, 200, "abc", false);
  EXPECT_EQ(Pixel(279, 160), Expand4444(PiecePixel(0)));
  EXPECT_EQ(CountNear(279, 160, 387, 200, kBlack), 0);

  graphic_->ClearScreen(nullptr, kBackground);
  DrawPopBubble(300, 200, nullptr, false);
  EXPECT_EQ(Changed(270, 150, 400, 210), 0);
}

TEST_F(TextDrawingTest, ChartCurveAndMarkersStayInTheirBox) {
  const std::vector<int> values = {0, 150, 180};
  std::vector<D3DVECTOR> points;
  DrawCurveChart(100, 500, 200, 100, values, GetChartMaxValue(values), kWhite, kPackage, kMarker, points);

  ASSERT_EQ(points.size(), 3u);
  const float expected[3][2] = {{100, 500}, {200, 425}, {300, 410}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(points[i].x, expected[i][0]);
    EXPECT_FLOAT_EQ(points[i].y, expected[i][1]);
    EXPECT_FLOAT_EQ(points[i].z, 0.0f);
    // An 8 x 8 marker centred on the point.
    const int px = static_cast<int>(expected[i][0]);
    const int py = static_cast<int>(expected[i][1]);
    EXPECT_EQ(Pixel(px - 4, py - 4), Expand4444(kMarkerPixel));
    EXPECT_EQ(Pixel(px + 3, py + 3), Expand4444(kMarkerPixel));
  }
  // The line between the markers, halfway along each segment.
  EXPECT_GT(CountNear(148, 460, 153, 465, kWhite), 0);
  EXPECT_GT(CountNear(248, 415, 253, 420, kWhite), 0);
  // Nothing outside the box widened by half a marker.
  EXPECT_EQ(Changed(80, 380, 320, 396) + Changed(80, 504, 320, 520) + Changed(80, 396, 96, 504) +
                Changed(304, 396, 320, 504),
            0);
}

TEST_F(TextDrawingTest, ChartEdgeCases) {
  std::vector<D3DVECTOR> points(4, D3DVECTOR{1, 1, 1});

  // One value stands at the left edge, alone: a marker but no line.
  DrawCurveChart(100, 300, 200, 100, {50}, 200, kWhite, kPackage, kMarker, points);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_FLOAT_EQ(points[0].x, 100.0f);
  EXPECT_FLOAT_EQ(points[0].y, 275.0f);
  EXPECT_EQ(Pixel(96, 271), Expand4444(kMarkerPixel));
  EXPECT_EQ(CountNear(104, 200, 310, 310, kWhite), 0);

  // No values or no scale: nothing at all, and the old points are gone.
  graphic_->ClearScreen(nullptr, kBackground);
  points.assign(4, D3DVECTOR{1, 1, 1});
  DrawCurveChart(100, 300, 200, 100, {}, 100, kWhite, kPackage, kMarker, points);
  EXPECT_TRUE(points.empty());
  DrawCurveChart(100, 300, 200, 100, {10, 20}, 0, kWhite, kPackage, kMarker, points);
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(Changed(90, 190, 310, 310), 0);

  // A marker that is not there leaves the line alone.
  DrawCurveChart(100, 300, 200, 100, {0, 100}, 100, kWhite, kPackage, 9000, points);
  EXPECT_EQ(points.size(), 2u);
  EXPECT_GT(CountNear(198, 248, 203, 253, kWhite), 0);
  EXPECT_EQ(CountNear(90, 190, 310, 310, Expand4444(kMarkerPixel), 0), 0);
}

}  // namespace
