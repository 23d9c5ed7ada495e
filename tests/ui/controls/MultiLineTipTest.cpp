/*
 * Checks how tip text with colour marks is split into segments and measured, and how a tip panel
 * grows and places its lines. These tests need no fixture or window, since parsing and layout are
 * plain calculations. The last test is of another kind: it opens a real window and looks in its
 * message queue for the mouse move that RefreshPointerHover posts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/MultiLineTip.h"

namespace {

// Holds just the parts of a segment that the markup decides; positions and sizes are checked
// separately.
struct Seg {
  std::string text;
  int colour;
};

std::vector<Seg> Segments(const TextLine& line) {
  std::vector<Seg> out;
  for (const TextSegment& s : line.segments) out.push_back({s.text, s.colour});
  return out;
}

// Comparing vectors of Seg in EXPECT_EQ needs this operator.
bool operator==(const Seg& a, const Seg& b) { return a.text == b.text && a.colour == b.colour; }

// GoogleTest finds this function by its argument type and uses it to show a segment when a
// comparison fails.
void PrintTo(const Seg& s, std::ostream* os) { *os << '"' << s.text << "\"/" << s.colour; }

// A mark is a dollar sign with at most three digits, so "$0051234" is colour 5 followed by the
// text 1234. Code 000 returns to the default colour 1. A dollar sign before another character is
// dropped, and a doubled one leaves a single dollar sign that opens a new segment.
TEST(MultiLineTipTest, ColourMarkupSplitsSegments) {
  const struct {
    const char* text;
    std::vector<Seg> expected;
  } cases[] = {
      {"HP $004120$000 / 200", {{"HP ", 1}, {"120", 4}, {" / 200", 1}}},
      {"a$$b", {{"a", 1}, {"$b", 1}}},
      {"a$xb", {{"a", 1}, {"xb", 1}}},
      {"$003$004x", {}},
      {"$0051234", {{"1234", 5}}},
      {"$99red", {{"red", 1}}},          // above 12: the default white
      {"$006黄色$007青", {{"黄色", 6}, {"青", 7}}},
      {"tail$", {{"tail", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Segments(TextLine::Parse(1, c.text, 0, 1, 0)), c.expected);
  }
}

// Only the fourth argument differs between the first two lines: 1 gives 6 by 15 per character, 2
// gives 8 by 19. Marks take no width, so the second segment starts at 2 * 6 = 12.
TEST(MultiLineTipTest, SegmentSizesFollowTheFont) {
  const TextLine small = TextLine::Parse(1, "0123456789", 0, 1, 0);
  EXPECT_EQ(small.width, 60);
  EXPECT_EQ(small.height, 15);
  const TextLine large = TextLine::Parse(1, "0123456789", 0, 2, 0);
  EXPECT_EQ(large.width, 80);
  EXPECT_EQ(large.height, 19);
  const TextLine two = TextLine::Parse(1, "ab$003cd", 0, 1, 0);
  EXPECT_EQ(two.segments.back().x, 12);
  EXPECT_EQ(two.width, 24);
}

// Numbers outside the colour table fall back to white, written as 001, so 40 still makes a valid
// mark. The closing 000 keeps the colour from running into text added later.
TEST(MultiLineTipTest, ColourTextHelpers) {
  EXPECT_EQ(CMultiLineTip::MakeColorText(5, "abc"), "$005abc$000");
  EXPECT_EQ(CMultiLineTip::MakeColorText(40, "abc"), "$001abc$000");
  EXPECT_EQ(CMultiLineTip::MakeLabelNumText("HP ", 4, -12), "HP $004-12$000");
  EXPECT_EQ(CMultiLineTip::GetColor(4), 0xFF00FF00u);
  EXPECT_EQ(CMultiLineTip::GetColor(13), 0xFFFFFFFFu);
  EXPECT_EQ(CMultiLineTip::GetColor(-1), 0xFFFFFFFFu);
}

// The panel has a border of 4 on each side, hence 8 by 8 when empty. Its width follows the widest
// line, 102 + 8 = 110, and its height adds up: 8 + 15 = 23, then 38. An empty text adds no line at
// all.
TEST(MultiLineTipTest, PanelGrowsAndPlacesLines) {
  CMultiLineTip tip;
  tip.AddLine(1, "");
  EXPECT_TRUE(tip.GetLines().empty());
  EXPECT_EQ(tip.GetWidth(), 8);
  EXPECT_EQ(tip.GetHeight(), 8);
  tip.AddLine(1, "$003" + std::string(17, 'x'), 1);  // centred, 102 x 15
  ASSERT_EQ(tip.GetLines().size(), 1u);
  EXPECT_EQ(tip.GetWidth(), 110);
  EXPECT_EQ(tip.GetHeight(), 23);
  EXPECT_EQ(tip.GetLines().front().x, 4);
  EXPECT_EQ(tip.GetLines().front().y, 4);
  tip.AddLine(1, "abc", 0);  // left-aligned, 18 wide
  EXPECT_EQ(tip.GetWidth(), 110);
  EXPECT_EQ(tip.GetHeight(), 38);
  EXPECT_EQ(tip.GetLines().back().x, 4);
  EXPECT_EQ(tip.GetLines().back().y, 19);
  tip.AddLine(1, "abc", 2);  // right-aligned
  EXPECT_EQ(tip.GetLines().back().x, 110 - 4 - 18);
  tip.AddLine(1, "abc", 1);  // centred
  // The free width inside the borders is halved: 4 + (102 - 18) / 2 = 46.
  EXPECT_EQ(tip.GetLines().back().x, 4 + (110 - 8 - 18) / 2);
  const int height = tip.GetHeight();
  tip.AddLine(1, "$003$004x");  // no segments: a line of width and height 0
  EXPECT_EQ(tip.GetHeight(), height);
  tip.Reset();
  EXPECT_TRUE(tip.GetLines().empty());
  EXPECT_EQ(tip.GetWidth(), 8);
}

// A panel that would cross the right or bottom edge is pushed back until it touches it: 800 - 110
// = 690 and 600 - 23 = 577. Where it fits, its corner is the given point itself.
TEST(MultiLineTipTest, PanelStaysOnTheScreen) {
  CMultiLineTip tip;
  tip.AddLine(1, std::string(17, 'x'), 1);  // 110 x 23
  int left = 0;
  int top = 0;
  tip.PanelPosition(790, 590, 800, 600, left, top);
  EXPECT_EQ(left, 690);
  EXPECT_EQ(top, 577);
  tip.PanelPosition(100, 50, 800, 600, left, top);
  EXPECT_EQ(left, 100);
  EXPECT_EQ(top, 50);
}

}  // namespace

#include "app/WinMain.h"
#include "app/WndProc.h"
#include "platform/Win32.h"

namespace {

LRESULT TipTestProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// The posted point is the cursor less the stored client origin: 130 - 100 = 30 and 70 - 50 = 20,
// with y in the high word as in any WM_MOUSEMOVE. The two globals are saved because other code in
// the process shares them.
TEST(RefreshPointerHoverTest, PostsAMoveAtTheCursorInClientCoordinates) {
  WNDCLASSA wndClass{};
  wndClass.lpfnWndProc = TipTestProc;
  wndClass.lpszClassName = "TipHoverTest";
  RegisterClassA(&wndClass);
  HWND window = CreateWindowExA(0, "TipHoverTest", "", 0, 100, 50, 400, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  const HWND savedMain = g_hMainWnd;
  const POINT savedOrigin = g_ptMainClientOrigin;
  g_hMainWnd = window;
  g_ptMainClientOrigin = POINT{100, 50};
  SetCursorPos(130, 70);
  MSG msg{};
  // Creating the window and moving the cursor can queue messages too; they are drained so that the
  // move found below comes from the call under test.
  while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) {
  }
  RefreshPointerHover();
  ASSERT_TRUE(PeekMessageA(&msg, window, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 0u);
  EXPECT_EQ(msg.lParam, (20 << 16) | 30);
  g_hMainWnd = savedMain;
  g_ptMainClientOrigin = savedOrigin;
  DestroyWindow(window);
}

}  // namespace
