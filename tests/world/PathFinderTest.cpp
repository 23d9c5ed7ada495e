#include "world/PathFinder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "WorldKit.h"
#include "support/SeededRandom.h"
#include "support/TestMaps.h"

namespace {

constexpr int kWindowSide = 30;

// A 30 x 30 window of flag words with the given cells blocked.
struct WindowGrid {
  std::vector<DWORD> flags = std::vector<DWORD>(kWindowSide * kWindowSide, 0);
  void Block(int x, int y) { flags[x + y * kWindowSide] = 1; }
  void BlockAll() { std::fill(flags.begin(), flags.end(), 1); }
  void Free(int x, int y) { flags[x + y * kWindowSide] = 0; }
  SearchWindowRec Window(int startX, int startY, int goalX, int goalY, int originX = 100, int originY = 100) const {
    return SearchWindowRec{101, originX, originY, kWindowSide, kWindowSide, flags.data(), startX, startY, goalX, goalY};
  }
};

// Walls at x = 3, 6, ... 27, open alternately at the bottom and the top: the way from the
// top left to the bottom right runs through every corridor.
std::vector<std::string> SerpentineRows() {
  std::vector<std::string> rows(kWindowSide, std::string(kWindowSide, '.'));
  for (int wall = 0, x = 3; x < kWindowSide; ++wall, x += 3) {
    for (int y = 0; y < kWindowSide; ++y) rows[y][x] = '#';
    rows[wall % 2 == 0 ? kWindowSide - 1 : 0][x] = '.';
  }
  return rows;
}

WindowGrid FromRows(const std::vector<std::string>& rows) {
  WindowGrid grid;
  for (int y = 0; y < kWindowSide; ++y)
    for (int x = 0; x < kWindowSide; ++x)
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
    ASSERT_TRUE(finder.SearchGrid(kWindowSide, kWindowSide, grid.flags.data(), 0, 0, 12, 0));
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

// ---- Routes over many grids ---------------------------------------------------------------

using seededrandom::Lcg;

std::vector<std::string> RandomRows(int width, int height, int blockedPercent, std::uint32_t seed) {
  Lcg random(seed);
  std::vector<std::string> rows(height, std::string(width, '.'));
  for (std::string& row : rows)
    for (char& c : row)
      if (random.Below(100) < blockedPercent) c = '#';
  return rows;
}

// The map-wide search written the plain way, as the finder did it before its work area was packed
// for speed: a binary heap of tile numbers whose costs are read from the tile records, entries
// swapped level by level, parents kept as coordinates. The route from `start` to `goal`, or one
// point (the goal) when the search gives up, or none when it is refused.
std::vector<PathPoint> PlainRoute(const CMapCellGrid& grid, PathPoint start, PathPoint goal, int limit) {
  const int width = grid.GetWidth(), height = grid.GetHeight();
  if (grid.IsBlocked(goal.x, goal.y) || grid.IsBlocked(start.x, start.y) || start == goal) return {};
  struct Tile {
    int g = 0, h = 0;
    PathPoint parent{};
    int state = 0;  // 0 untouched, 1 open, 2 closed
    std::size_t heapPos = 0;
  };
  std::vector<Tile> tiles(static_cast<std::size_t>(width) * height);
  std::vector<std::size_t> heap(1);  // 1-based
  const auto index = [&](int x, int y) { return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width; };
  const auto cost = [&](std::size_t tile) { return tiles[tile].g + tiles[tile].h; };
  const auto place = [&](std::size_t pos, std::size_t tile) {
    heap[pos] = tile;
    tiles[tile].heapPos = pos;
  };
  const auto up = [&](std::size_t pos) {
    const std::size_t tile = heap[pos];
    for (; pos > 1 && cost(heap[pos / 2]) >= cost(tile); pos /= 2) place(pos, heap[pos / 2]);
    place(pos, tile);
  };
  const auto down = [&](std::size_t pos) {
    for (;;) {
      const std::size_t left = pos * 2, right = left + 1;
      if (left >= heap.size()) return;
      std::size_t chosen = cost(heap[pos]) < cost(heap[left]) ? pos : left;
      if (right < heap.size() && !(cost(heap[chosen]) < cost(heap[right]))) chosen = right;
      if (chosen == pos) return;
      const std::size_t tile = heap[pos];
      place(pos, heap[chosen]);
      place(chosen, tile);
      pos = chosen;
    }
  };
  // From the goal toward the start, so that the parents lead from the start to the goal.
  const auto estimate = [&](int x, int y) { return (start.x - x) * (start.x - x) + (start.y - y) * (start.y - y); };
  const std::size_t first = index(goal.x, goal.y);
  tiles[first] = Tile{0, estimate(goal.x, goal.y), {}, 1, 0};
  heap.push_back(first);
  up(1);
  bool found = false;
  for (int iteration = 0; iteration < limit && heap.size() > 1 && !found; ++iteration) {
    const std::size_t tile = heap[1];
    place(1, heap.back());
    heap.pop_back();
    if (heap.size() > 1) down(1);
    tiles[tile].state = 2;
    const int x = static_cast<int>(tile % width), y = static_cast<int>(tile / width);
    const int g = tiles[tile].g + 1;
    for (int nx = x - 1; nx <= x + 1; ++nx) {
      for (int ny = y - 1; ny <= y + 1; ++ny) {
        if (nx < 0 || nx >= width || ny < 0 || ny >= height || (nx == x && ny == y)) continue;
        Tile& next = tiles[index(nx, ny)];
        if (next.state == 2 || grid.IsBlocked(nx, ny)) continue;
        if (next.state == 1) {
          if (g < next.g) {
            next.g = g;
            next.parent = PathPoint{x, y};
            up(next.heapPos);
          }
          continue;
        }
        next = Tile{g, estimate(nx, ny), PathPoint{x, y}, 1, 0};
        heap.push_back(index(nx, ny));
        up(heap.size() - 1);
      }
    }
    found = tiles[index(start.x, start.y)].state != 0;
  }
  if (!found) return {goal};
  std::vector<PathPoint> route;
  for (PathPoint p = start; !(p == goal); p = tiles[index(p.x, p.y)].parent) route.push_back(p);
  route.push_back(goal);
  return route;
}

struct RouteCase {
  const char* name;
  std::string map;  // the map file
  int pairs;
  int limit;
};

// The finder gives the routes of the plain search, tile for tile, between random free tiles of
// the kit's maps and of random grids of several densities and sizes, with both expansion limits
// (routes found, searches that give up, refusals): any change to the order in which tiles are
// opened, taken or updated would show.
TEST_F(MapPathFinderTest, RoutesAreThoseOfThePlainSearch) {
  std::vector<std::string> walledCorner = RandomRows(300, 300, 10, 7);
  for (int i = 0; i <= 40; ++i) walledCorner[40][i] = walledCorner[i][40] = '#';
  const std::string dense = MapFileFromRows(RandomRows(80, 80, 35, 2));
  // Pillars on every other tile both ways: many ways of the same length and cost.
  std::vector<std::string> pillars(61, std::string(61, '.'));
  for (int y = 1; y < 61; y += 2)
    for (int x = 1; x < 61; x += 2) pillars[y][x] = '#';
  const RouteCase cases[] = {
      {"kit map 101", datakit::world::BuildMap101(), 300, CMapPathFinder::kMapIterations},
      {"kit map 102", datakit::world::BuildMap102(), 200, CMapPathFinder::kMapIterations},
      {"open 64", OpenMapFile(64, 64), 100, CMapPathFinder::kMapIterations},
      {"pillars 61", MapFileFromRows(pillars), 200, CMapPathFinder::kMapIterations},
      {"serpentine 30", MapFileFromRows(SerpentineRows()), 100, CMapPathFinder::kMapIterations},
      {"sparse 80", MapFileFromRows(RandomRows(80, 80, 10, 1)), 150, CMapPathFinder::kMapIterations},
      {"dense 80", dense, 150, CMapPathFinder::kMapIterations},
      {"dense 80, the world view's limit", dense, 150, CPathFinder::kWindowIterations},
      {"wide 300 by 120", MapFileFromRows(RandomRows(300, 120, 25, 3)), 60, CMapPathFinder::kMapIterations},
      {"walled corner 300", MapFileFromRows(walledCorner), 12, CMapPathFinder::kMapIterations},
  };
  int number = 200;
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(LoadTestMap(install, grid, std::to_string(number++), c.map));
    std::vector<PathPoint> free;
    for (int y = 0; y < grid.GetHeight(); ++y)
      for (int x = 0; x < grid.GetWidth(); ++x)
        if (!grid.IsBlocked(x, y)) free.push_back(PathPoint{x, y});
    Lcg random(11);
    for (int i = 0; i < c.pairs; ++i) {
      const PathPoint from = free[random.Below(static_cast<int>(free.size()))];
      const PathPoint to = free[random.Below(static_cast<int>(free.size()))];
      CMapPathFinder finder;
      finder.SetIterationLimit(c.limit);
      finder.CreatePath(&grid, from.x, from.y, to.x, to.y);
      if (finder.GetPath() != PlainRoute(grid, from, to, c.limit)) {
        ADD_FAILURE() << "route from (" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")";
        break;
      }
    }
  }
}


// ---- Recorded routes ------------------------------------------------------------------------

// FNV-1a over the outcome of a run of searches: what each returned, its expansions and its route.
class RouteDigest {
 public:
  void Add(std::int64_t value) {
    for (int byte = 0; byte < 8; ++byte) {
      m_hash ^= static_cast<std::uint64_t>(value >> (byte * 8)) & 0xFFu;
      m_hash *= 0x100000001B3u;
    }
  }
  void AddSearch(bool result, int iterations, const std::vector<PathPoint>& route) {
    Add(result ? 1 : 0);
    Add(iterations);
    Add(static_cast<std::int64_t>(route.size()));
    for (const PathPoint& point : route) Add(static_cast<std::int64_t>(point.x) << 32 | static_cast<std::uint32_t>(point.y));
  }
  std::uint64_t Value() const { return m_hash; }

 private:
  std::uint64_t m_hash = 0xCBF29CE484222325u;
};

// A map-wide finder over a grid of its own of up to the work area's size, blocked as a random
// picture of the given density; the start's corner can be walled in along x = wall and y = wall.
class RandomGridFinder : public CMapPathFinder {
 public:
  RandomGridFinder(int width, int height, int blockedPercent, std::uint32_t seed, int wall)
      : m_width(width), m_height(height), m_blocked(static_cast<std::size_t>(width) * height, 0) {
    Lcg random(seed);
    for (auto& cell : m_blocked) cell = random.Below(100) < blockedPercent ? 1 : 0;
    for (int i = 0; i <= wall && wall > 0; ++i) m_blocked[Index(i, wall)] = m_blocked[Index(wall, i)] = 1;
  }
  bool IsBlocked(int x, int y) const override {
    return x < 0 || y < 0 || x >= m_width || y >= m_height || m_blocked[Index(x, y)] != 0;
  }
  bool Search(PathPoint from, PathPoint to) { return CreatePathIn(m_width, m_height, from.x, from.y, to.x, to.y); }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * m_width; }
  int m_width, m_height;
  std::vector<unsigned char> m_blocked;
};

struct RecordedCase {
  const char* name;
  int width, height, blockedPercent;
  std::uint32_t seed;
  int wall;  // 0: none
  int pairs, limit;
  std::uint64_t digest;
};

// Routes and expansion counts recorded from the finder as it was before its inner loops were
// reworked: any change in which of the routes of equal cost is taken, or in how many tiles are
// expanded on the way, changes a digest. One finder runs all pairs of a case, so that a search
// also depends on nothing the one before it left in the work area. Starts and goals fall
// anywhere, blocked tiles (refusals) and walled-in ones (searches that give up) included.
TEST(PathFinderTest, RoutesOfRandomGridsAreTheRecordedOnes) {
  constexpr int kMap = CMapPathFinder::kMapIterations;
  const RecordedCase cases[] = {
      {"open 40", 40, 40, 0, 1, 0, 60, kMap, 0x88264043f677c981},
      {"sparse 100 by 60", 100, 60, 10, 2, 0, 60, kMap, 0xf165bb37ec68fbfc},
      {"sparse 100 by 60, another seed", 100, 60, 10, 3, 0, 60, kMap, 0x83c77f24133cf9a9},
      {"half blocked 120", 120, 120, 25, 4, 0, 60, kMap, 0xfc742cfb1a0ef2c5},
      {"dense 90 (few ways through)", 90, 90, 33, 5, 0, 60, kMap, 0x4334d052220149a0},
      {"dense 90, the world view's limit", 90, 90, 33, 5, 0, 60, CPathFinder::kWindowIterations, 0xb9e51c28a36496cf},
      {"tall 30 by 400", 30, 400, 20, 6, 0, 40, kMap, 0x173c861526458111},
      {"walled corner 300", 300, 300, 10, 7, 40, 30, kMap, 0x11236abc11b5672d},
      {"walled corner 300, the world view's limit", 300, 300, 10, 7, 40, 30, CPathFinder::kWindowIterations, 0x55628d2aeeebd7e5},
      {"open 1024 (long routes)", 1024, 1024, 0, 8, 0, 8, kMap, 0xed42a7565f816133},
      {"work area 1024, walled corner", 1024, 1024, 10, 9, 60, 8, kMap, 0xf1698011523170d6},
  };
  for (const RecordedCase& c : cases) {
    SCOPED_TRACE(c.name);
    RandomGridFinder finder(c.width, c.height, c.blockedPercent, c.seed, c.wall);
    finder.SetIterationLimit(c.limit);
    Lcg random(c.seed + 100);
    const auto anywhere = [&] { return PathPoint{random.Below(c.width), random.Below(c.height)}; };
    RouteDigest digest;
    for (int i = 0; i < c.pairs; ++i) {
      // Every third pair starts in the corner, walled in where the case has a wall.
      const PathPoint from = i % 3 == 0 ? PathPoint{random.Below(10), random.Below(10)} : anywhere();
      const PathPoint to = anywhere();
      const bool result = finder.Search(from, to);
      digest.AddSearch(result, finder.GetLastIterations(), finder.GetPath());
    }
    EXPECT_EQ(digest.Value(), c.digest) << std::hex << "0x" << digest.Value();
  }
}

// The same for the window search over flag grids, which searches from the start, and for the
// kit's maps.
TEST(PathFinderTest, WindowRoutesAreTheRecordedOnes) {
  RouteDigest digest;
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    Lcg random(seed);
    std::vector<DWORD> flags(kWindowSide * kWindowSide);
    for (DWORD& flag : flags) flag = random.Below(100) < static_cast<int>(seed) * 10 ? 1 : 0;
    CPathFinder finder;
    finder.SetStride(1);
    for (int i = 0; i < 40; ++i) {
      const int sx = random.Below(kWindowSide), sy = random.Below(kWindowSide);
      const int gx = random.Below(kWindowSide), gy = random.Below(kWindowSide);
      const bool result = finder.SearchGrid(kWindowSide, kWindowSide, flags.data(), sx, sy, gx, gy);
      digest.AddSearch(result, finder.GetLastIterations(), finder.GetResult());
    }
  }
  EXPECT_EQ(digest.Value(), 0x312b07970c41a289u) << std::hex << "0x" << digest.Value();
}

TEST_F(MapPathFinderTest, RoutesOfTheKitMapsAreTheRecordedOnes) {
  const struct {
    const char* name;
    std::string map;
    int width, height;
    std::uint64_t digest;
  } maps[] = {
      {"101", datakit::world::BuildMap101(), datakit::world::kMap101Width, datakit::world::kMap101Height, 0xe97abe5f7eae6d6c},
      {"102", datakit::world::BuildMap102(), datakit::world::kMap102Width, datakit::world::kMap102Height, 0x211c83f05e235a70},
  };
  for (const auto& map : maps) {
    SCOPED_TRACE(map.name);
    ASSERT_TRUE(LoadTestMap(install, grid, map.name, map.map));
    CMapPathFinder finder;
    Lcg random(21);
    RouteDigest digest;
    for (int i = 0; i < 150; ++i) {
      const int sx = random.Below(map.width), sy = random.Below(map.height);
      const int gx = random.Below(map.width), gy = random.Below(map.height);
      const bool result = finder.CreatePath(&grid, sx, sy, gx, gy);
      digest.AddSearch(result, finder.GetLastIterations(), finder.GetPath());
    }
    EXPECT_EQ(digest.Value(), map.digest) << std::hex << "0x" << digest.Value();
  }
}

}  // namespace
