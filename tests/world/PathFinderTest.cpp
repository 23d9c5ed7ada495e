#include "world/PathFinder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestMaps.h"

namespace {

constexpr int kSide = 30;

// A 30 x 30 window of flag words with the given cells blocked.
struct WindowGrid {
  std::vector<DWORD> flags = std::vector<DWORD>(kSide * kSide, 0);
  void Block(int x, int y) { flags[x + y * kSide] = 1; }
  void BlockAll() { std::fill(flags.begin(), flags.end(), 1); }
  void Free(int x, int y) { flags[x + y * kSide] = 0; }
  SearchWindowRec Window(int startX, int startY, int goalX, int goalY, int originX = 100, int originY = 100) const {
    return SearchWindowRec{101, originX, originY, kSide, kSide, flags.data(), startX, startY, goalX, goalY};
  }
};

// Walls at x = 3, 6, ... 27, open alternately at the bottom and the top: the way from the
// top left to the bottom right runs through every corridor.
std::vector<std::string> SerpentineRows() {
  std::vector<std::string> rows(kSide, std::string(kSide, '.'));
  for (int wall = 0, x = 3; x < kSide; ++wall, x += 3) {
    for (int y = 0; y < kSide; ++y) rows[y][x] = '#';
    rows[wall % 2 == 0 ? kSide - 1 : 0][x] = '.';
  }
  return rows;
}

WindowGrid FromRows(const std::vector<std::string>& rows) {
  WindowGrid grid;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if (rows[y][x] == '#') grid.Block(x, y);
  return grid;
}

bool IsWalkable(const std::vector<PathPoint>& route, const CMapCellGrid& grid) {
  for (std::size_t i = 0; i < route.size(); ++i) {
    if (grid.IsBlocked(route[i].x, route[i].y)) return false;
    if (i > 0 && (std::abs(route[i].x - route[i - 1].x) > 1 || std::abs(route[i].y - route[i - 1].y) > 1)) return false;
  }
  return true;
}

struct WindowCase {
  const char* name;
  std::vector<PathPoint> blocked;
  bool corridor;  // everything blocked but row 5 from x 5 to 11
  PathPoint start, goal;
  bool stopShort;
  bool found;
  PathPoint next;
  PathPoint last;  // the result's last point
  std::size_t points;
};

TEST(PathFinderTest, WindowSearchCases) {
  const std::vector<WindowCase> cases = {
      {"escape step from a blocked start", {{10, 10}}, false, {10, 10}, {11, 10}, false, true, {11, 10}, {11, 10}, 2},
      {"escape step leaves toward the goal", {{10, 10}, {11, 10}}, false, {10, 10}, {14, 10}, false, true, {11, 11}, {11, 11}, 2},
      {"blocked goal next to the start", {{11, 10}}, false, {10, 10}, {11, 10}, true, false, {}, {}, 0},
      {"blocked goal farther without stop-short", {{14, 10}}, false, {10, 10}, {14, 10}, false, false, {}, {}, 0},
      {"stop-short reaches the goal's neighbour toward the start", {{14, 10}}, false, {10, 10}, {14, 10}, true, true, {11, 10}, {13, 10}, 3},
      {"stop-short ends one tile before a free goal", {}, false, {10, 10}, {14, 10}, true, true, {12, 10}, {13, 10}, 3},
      {"corridor of six tiles at stride 2", {}, true, {5, 5}, {11, 5}, false, true, {7, 5}, {11, 5}, 4},
      {"start equals goal", {}, false, {10, 10}, {10, 10}, false, false, {}, {}, 0},
      {"goal outside the window", {}, false, {10, 10}, {30, 10}, false, false, {}, {}, 0},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    WindowGrid grid;
    if (c.corridor) {
      grid.BlockAll();
      for (int x = 5; x <= 11; ++x) grid.Free(x, 5);
    }
    for (const PathPoint& cell : c.blocked) grid.Block(cell.x, cell.y);
    CPathFinder finder;
    PathPoint next{-9, -9};
    EXPECT_EQ(finder.SearchWindow(grid.Window(c.start.x, c.start.y, c.goal.x, c.goal.y), next, c.stopShort, false), c.found);
    if (!c.found) continue;
    EXPECT_EQ(next, c.next);
    ASSERT_EQ(finder.GetResult().size(), c.points);
    EXPECT_EQ(finder.GetResult().front(), c.start);
    EXPECT_EQ(finder.GetResult().back(), c.last);
  }
}

TEST(PathFinderTest, StridesAndTheirLimits) {
  EXPECT_FALSE(CPathFinder().SetStride(0));
  EXPECT_FALSE(CPathFinder().SetStride(4));
  WindowGrid grid;
  for (int stride = 1; stride <= 3; ++stride) {
    CPathFinder finder;
    ASSERT_TRUE(finder.SetStride(stride));
    ASSERT_TRUE(finder.SearchGrid(kSide, kSide, grid.flags.data(), 0, 0, 12, 0));
    EXPECT_EQ(finder.GetResult().size(), static_cast<std::size_t>(12 / stride + 1)) << "stride " << stride;
  }
}

TEST(PathFinderTest, WindowSearchStopsAfter324Expansions) {
  const WindowGrid maze = FromRows(SerpentineRows());
  CPathFinder finder;
  PathPoint next;
  EXPECT_FALSE(finder.SearchWindow(maze.Window(0, 0, 29, 29), next, false, false));
  EXPECT_EQ(finder.GetLastIterations(), CPathFinder::kWindowIterations);

  finder.SetIterationLimit(CMapPathFinder::kMapIterations);
  EXPECT_TRUE(finder.SearchWindow(maze.Window(0, 0, 29, 29), next, false, true));
  EXPECT_GT(finder.GetLastIterations(), CPathFinder::kWindowIterations);
  EXPECT_EQ(finder.GetResult().back(), (PathPoint{29, 29}));
}

TEST(PathFinderTest, WindowSearchReusesItsResultWhileThePlayerFollowsIt) {
  WindowGrid grid;
  CPathFinder finder;
  PathPoint next;
  ASSERT_TRUE(finder.SearchWindow(grid.Window(10, 10, 20, 10), next, false, false));
  EXPECT_EQ(next, (PathPoint{12, 10}));

  // The view moved two tiles with the player: same goal on the map, start on the point reached.
  ASSERT_TRUE(finder.SearchWindow(grid.Window(10, 10, 18, 10, 102), next, false, false));
  EXPECT_EQ(next, (PathPoint{12, 10}));
  EXPECT_EQ(finder.GetCursor(), 2);

  // A tile that became blocked on the way makes a new search.
  WindowGrid changed;
  changed.Block(11, 10);
  ASSERT_TRUE(finder.SearchWindow(changed.Window(10, 10, 16, 10, 104), next, false, false));
  EXPECT_EQ(finder.GetCursor(), 1);
  EXPECT_NE(next, (PathPoint{12, 10}));

  // Forced, or another goal: a new search too.
  ASSERT_TRUE(finder.SearchWindow(grid.Window(10, 10, 20, 12), next, false, false));
  EXPECT_EQ(finder.GetResult().back(), (PathPoint{20, 12}));
}

TEST(PathFinderTest, NeighbourOrderTurnsAwayFromTheDirection) {
  int order[8];
  GetNeighbourOrder(5, 5, 9, 5, order);  // to the right
  EXPECT_EQ(std::vector<int>(order, order + 8), (std::vector<int>{2, 3, 1, 4, 0, 5, 7, 6}));
  GetNeighbourOrder(5, 5, 5, 1, order);  // up
  EXPECT_EQ(std::vector<int>(order, order + 8), (std::vector<int>{0, 1, 7, 2, 6, 3, 5, 4}));
}

class MapPathFinderTest : public ::testing::Test {
 protected:
  TempInstall install;
  CMapCellGrid grid;
};

TEST_F(MapPathFinderTest, RouteAroundAWallInWalkingOrder) {
  std::vector<std::string> rows(20, std::string(20, '.'));
  for (int y = 0; y < 15; ++y) rows[y][10] = '#';
  ASSERT_TRUE(LoadTestMap(install, grid, "101", MapFileFromRows(rows)));
  CMapPathFinder finder;
  ASSERT_TRUE(finder.CreatePath(&grid, 2, 2, 18, 2));
  const std::vector<PathPoint>& route = finder.GetPath();
  ASSERT_GE(route.size(), 2u);
  EXPECT_EQ(route.front(), (PathPoint{2, 2}));
  EXPECT_EQ(route.back(), (PathPoint{18, 2}));
  EXPECT_TRUE(IsWalkable(route, grid));

  // The same goal again from the route's first point keeps the route without a search, even
  // when the map changed meanwhile.
  const std::vector<PathPoint> before = route;
  *grid.SetBlocked(before[3].x, before[3].y) |= 2;
  ASSERT_TRUE(finder.CreatePath(&grid, 2, 2, 18, 2));
  EXPECT_EQ(finder.GetPath(), before);
  // From elsewhere it searches again.
  ASSERT_TRUE(finder.CreatePath(&grid, 3, 2, 18, 2));
  EXPECT_TRUE(IsWalkable(finder.GetPath(), grid));
}

TEST_F(MapPathFinderTest, RefusalsAndUnreachableGoals) {
  std::vector<std::string> rows(12, std::string(12, '.'));
  rows[5] = "############";
  rows[8][8] = '#';
  ASSERT_TRUE(LoadTestMap(install, grid, "101", MapFileFromRows(rows)));
  CMapPathFinder finder;
  EXPECT_FALSE(finder.CreatePath(&grid, 1, 1, 8, 8));  // blocked goal
  EXPECT_FALSE(finder.CreatePath(&grid, 1, 5, 8, 1));  // blocked start
  EXPECT_FALSE(finder.CreatePath(&grid, 1, 1, 1, 1));
  EXPECT_FALSE(finder.CreatePath(&grid, 1, 1, 40, 1));  // outside the map
  // Across the wall: the search runs and finds no way, leaving one point.
  ASSERT_TRUE(finder.CreatePath(&grid, 1, 1, 1, 10));
  EXPECT_EQ(finder.GetPath().size(), 1u);
}

TEST_F(MapPathFinderTest, MapsWiderThanTheWorkAreaAreRefused) {
  ASSERT_TRUE(LoadTestMap(install, grid, "102", OpenMapFile(1100, 3)));
  CMapPathFinder finder;
  EXPECT_FALSE(finder.CreatePath(&grid, 1, 1, 1090, 1));
  EXPECT_TRUE(finder.GetPath().empty());
  EXPECT_FALSE(finder.CreatePath(&grid, 1030, 1, 1090, 1));
  // The window search is not touched by the map's size.
  WindowGrid window;
  PathPoint next;
  EXPECT_TRUE(CPathFinder().SearchWindow(window.Window(1, 1, 5, 1, 1060), next, false, false));
}

TEST_F(MapPathFinderTest, IterationLimitOfTheWorldViewsFinder) {
  ASSERT_TRUE(LoadTestMap(install, grid, "103", MapFileFromRows(SerpentineRows())));
  CMapPathFinder view;
  view.SetIterationLimit(CPathFinder::kWindowIterations);
  ASSERT_TRUE(view.CreatePath(&grid, 0, 0, 29, 29));
  EXPECT_EQ(view.GetPath().size(), 1u);
  CMapPathFinder walker;
  ASSERT_TRUE(walker.CreatePath(&grid, 0, 0, 29, 29));
  EXPECT_EQ(walker.GetPath().back(), (PathPoint{29, 29}));
  EXPECT_TRUE(IsWalkable(walker.GetPath(), grid));
}

TEST_F(MapPathFinderTest, WaypointsAreThinnedAndPassedOnes) {
  ASSERT_TRUE(LoadTestMap(install, grid, "101", OpenMapFile(40, 5)));
  CMapPathFinder finder;
  ASSERT_TRUE(finder.CreatePath(&grid, 0, 2, 19, 2));
  ASSERT_EQ(finder.GetPath().size(), 20u);
  int destination = 0;
  finder.SetRoute(&destination);
  EXPECT_TRUE(finder.IsPathReady());
  EXPECT_EQ(finder.GetDestination(), &destination);
  EXPECT_EQ(finder.GetCurrentPoint(), (PathPoint{0, 2}));
  ASSERT_EQ(finder.GetWaypoints().size(), 3u);  // points 6, 12 and the last
  EXPECT_EQ(finder.GetNextWaypoint(), (PathPoint{6, 2}));

  finder.SkipPassed(1, 2, 0);
  EXPECT_EQ(finder.GetCurrentPoint(), (PathPoint{0, 2}));
  finder.SkipPassed(1, 2, 4);  // nearer to 6 than the current point: 6 becomes current
  EXPECT_EQ(finder.GetCurrentPoint(), (PathPoint{6, 2}));
  finder.SkipPassed(13, 2, 4);  // beyond 12; the last waypoint always stays
  EXPECT_EQ(finder.GetCurrentPoint(), (PathPoint{12, 2}));
  EXPECT_EQ(finder.GetNextWaypoint(), (PathPoint{19, 2}));
  EXPECT_TRUE(finder.PopPoint());
  EXPECT_FALSE(finder.PopPoint());
  EXPECT_EQ(finder.GetCurrentPoint(), (PathPoint{-1, -1}));
  EXPECT_EQ(finder.GetNextWaypoint(), (PathPoint{-1, -1}));
}

}  // namespace
