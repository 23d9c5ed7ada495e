/*
 * Checks three calculations: the points CalcArcPoints lays on a circle, the clamped ratio from
 * ScaleValue, and the screen position GetObjectScreenPos derives from an object's cell. The first
 * two are pure tables run through a loop. The last needs the world fixture, because it depends on
 * the registry and on the global g_actorRange.
 */
#include "world/ArcPoints.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "support/WorldFixture.h"
#include "world/GameWnd.h"
#include "world/MapArray.h"

namespace {

struct Point {
  LONG x;
  LONG y;
  bool operator==(const Point&) const = default;
};

std::vector<Point> Arc(int count, int step, bool reverse, int radius = 100) {
  // No case expects a coordinate of -7, so a slot the call leaves unwritten fails the comparison.
  std::vector<POINT> out(static_cast<std::size_t>(count), POINT{-7, -7});
  CalcArcPoints(200, 300, radius, count, step, out.data(), reverse);
  std::vector<Point> points;
  for (const POINT& p : out) points.push_back({p.x, p.y});
  return points;
}

// With radius 100 around (200, 300), 60 degrees gives x = 200 + 50 and y = 300 - 86.6, cut to 213.
TEST(ArcPoints, AnglesStartLeftOfTheTopAndRunUnwrapped) {
  struct Case {
    int count;
    int step;
    bool reverse;
    std::vector<Point> points;
  } cases[] = {
      // one point: straight above the centre
      {1, 30, false, {{200, 200}}},
      // 60, 90, 120 degrees: right of the top, the top, left of the top (truncated toward 0)
      {3, 30, false, {{250, 213}, {200, 200}, {150, 213}}},
      {3, 30, true, {{150, 213}, {200, 200}, {250, 213}}},
      // -30 becomes 330; then 390, 450, 510, 570 as 30, 90, 150, 210
      {5, 60, false, {{286, 350}, {286, 250}, {200, 200}, {113, 250}, {113, 350}}},
      // an even count: half the spread is truncated (90 - 24 * 3 / 2 = 54)
      {4, 24, false, {{258, 219}, {220, 202}, {179, 202}, {141, 219}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Arc(c.count, c.step, c.reverse), c.points) << c.count << " x " << c.step << (c.reverse ? " reversed" : "");
  }
}

TEST(ArcPoints, NothingIsWrittenWithoutPointsOrArray) {
  POINT untouched{-7, -7};
  CalcArcPoints(0, 0, 10, 0, 30, &untouched, false);
  CalcArcPoints(0, 0, 10, -2, 30, &untouched, true);
  EXPECT_EQ(untouched.x, -7);
  EXPECT_EQ(untouched.y, -7);
  CalcArcPoints(0, 0, 10, 3, 30, nullptr, false);  // no crash
}

TEST(ScaleValue, DividesFirstInFloatingPointAndTruncatesTowardZero) {
  struct Case {
    int a, b, c;
    int expected;
  } cases[] = {
      {88, 20, 160, 11},  // 0.55 * 20
      {7, 2, 4, 3},
      {-7, 2, 4, -3},  // toward zero
      {5, 0, 9, 0},
      {5, 9, 0, 0},  // no divisor: 0, never a division by zero
      {INT_MAX, INT_MAX, 1, INT_MAX},  // held at the end of the range
      {INT_MIN, INT_MAX, 1, INT_MIN},
  };
  for (const Case& c : cases) {
    // The start value matches no expected result, so the second check shows that the result is
    // also stored in out, even when it is 0.
    int out = 12345;
    EXPECT_EQ(ScaleValue(out, c.a, c.b, c.c), c.expected) << c.a << "/" << c.c << "*" << c.b;
    EXPECT_EQ(out, c.expected);
  }
}

using ObjectScreenPos = WorldFixture;

TEST_F(ObjectScreenPos, ConvertsTheObjectsCellOverTheViewOrigin) {
  // Cell 13 lies 3 columns past 10 and cell 25 lies 5 rows past 20; the last two values are added
  // as pixels.
  g_actorRange = ActorRange{10, 30, 20, 40, -16, 8};
  CSimpleCharacter* board = Registry().AddCharacter(13, 25, 77, 0);
  board->m_nTileX = 13;
  board->m_nTileY = 25;
  const POINT at = GetObjectScreenPos(77);
  EXPECT_EQ(at.x, 3 * CGameWnd::kTileWidth - 16);
  EXPECT_EQ(at.y, 5 * CGameWnd::kTileHeight + 8);
  const POINT missing = GetObjectScreenPos(78);
  EXPECT_EQ(missing.x, 0);
  EXPECT_EQ(missing.y, 0);
  // The range is global and would carry over into later tests.
  g_actorRange = ActorRange{};
}

}  // namespace
