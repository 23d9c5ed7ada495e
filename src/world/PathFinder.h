// Path finding on tile grids. One A* search runs on one static work area of 1024 x 1024 tiles
// (state and parent step, cost so far, open-list slot and the heap, about 25 MB) that every
// finder of the program shares: the world view's window finder on the UI thread and the
// map-wide finders of the walkers and of the route thread. The work area is taken under one
// lock for a search and the extraction of its result, so two threads never share it; a grid
// wider or higher than the work area is refused.
//
// CPathFinder searches a rectangular grid described by its virtual blocked test; the window
// search finds the own character's next step in the 30 x 30 window of tile flags around the
// view centre and reuses its last result while the player follows it. CMapPathFinder searches
// the whole map cell grid and keeps the route with a thinned list of waypoints.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/Types.h"

class CMapCellGrid;

struct PathPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const PathPoint&) const = default;
};
static_assert(sizeof(PathPoint) == 8);

// The record a window search takes: a grid of one 32-bit word per cell, row by row (bit 0
// blocked), placed at an origin on the map; start and goal are relative to the origin.
struct SearchWindowRec {
  int mapNumber = 0;
  int originX = 0;
  int originY = 0;
  int rows = 0;
  int columns = 0;
  const DWORD* flags = nullptr;
  int startX = 0;
  int startY = 0;
  int goalX = 0;
  int goalY = 0;

  // Whether (x, y) of the window is outside it or blocked.
  bool IsBlocked(int x, int y) const;
  // Whether the straight line from the start to (x, y), one tile at a time and diagonal while
  // both axes differ, stays inside the window and meets no blocked tile (the start itself is
  // not tested; the same point fails).
  bool IsStraightFree(int x, int y) const;
};

// The eight neighbours of (fromX, fromY) nearest the direction toward (toX, toY) first: d, d+1,
// d-1, d+2, d-2, d+3, d-3, d+4 (mod 8).
void GetNeighbourOrder(int fromX, int fromY, int toX, int toY, int order[8]);

class CPathFinder {
 public:
  static constexpr int kAreaSide = 1024;
  static constexpr int kWindowIterations = 324;
  static constexpr int kMaxResultPoints = 1024;

  CPathFinder();
  virtual ~CPathFinder();
  CPathFinder(const CPathFinder&) = delete;
  CPathFinder& operator=(const CPathFinder&) = delete;

  // One 20 x 20 box of colour 0xd0808080 per route point inside the tile rectangle.
  virtual void DrawPath(int left, int top, int xOrigin, int yBase, int width, int height);
  // Bit 0 of the window's flag grid; outside the window counts as blocked.
  virtual bool IsBlocked(int x, int y) const;

  // The search over a grid of rows x columns flag words; true with the result array filled
  // (fewer than two points when the goal could not be reached).
  bool SearchGrid(int rows, int columns, const DWORD* flags, int startX, int startY, int goalX, int goalY);
  // The own character's next step in the window: true with the next point in window
  // coordinates. Stop-short ends the path one tile before the goal; force ignores the last
  // result.
  bool SearchWindow(const SearchWindowRec& window, PathPoint& out, bool stopShort, bool force);

  // 1, 2 or 3 tiles per step; false for other values.
  bool SetStride(int stride);
  int GetStride() const { return m_nStride; }
  // Advances the cursor and gives the point under it; false with fewer than 2 points or at the end.
  bool NextPoint(PathPoint& out);
  // Nothing to release: the search keeps its state in the work area.
  void FreeNodes();

  void SetIterationLimit(int limit) { m_nIterationLimit = limit; }
  int GetIterationLimit() const { return m_nIterationLimit; }
  const std::vector<PathPoint>& GetResult() const { return m_result; }
  int GetCursor() const { return m_nCursor; }
  bool IsBusy() const { return m_bBusy.load(); }
  // Expansions of the last search (for tests and the benchmark).
  int GetLastIterations() const { return m_nLastIterations; }
  // A flag that a search tests between expansions; set, the search ends as not found.
  void SetCancelFlag(const std::atomic<bool>* cancel) { m_pCancel = cancel; }
  // Searches run from the goal back to the start.
  void SetSearchFromGoal(bool on) { m_bFromGoal = on ? 1 : 0; }

 protected:
  // The work-area lock, held by a search and its extraction.
  static std::unique_lock<std::mutex> LockWorkArea();
  // The A* search on the work area over m_nWidth x m_nHeight; the caller holds the lock.
  // False when the grid does not fit the work area or the goal was not reached.
  bool FindPath(int startX, int startY, int goalX, int goalY);
  // Extraction: the current tile, then a step to its parent; at the end once the start is given.
  bool IsExtractionEnd() const;
  PathPoint ExtractStep();

  void SetResult(const std::vector<PathPoint>& points);

  int m_nWidth = 0;
  int m_nHeight = 0;
  const DWORD* m_pFlags = nullptr;
  BYTE m_bFromGoal = 0;
  int m_nIterationLimit = kWindowIterations;
  std::atomic<bool> m_bBusy{false};

 private:
  bool RunGridSearch(int startX, int startY, int goalX, int goalY);
  bool EscapeStep(const SearchWindowRec& window);
  bool SearchNearGoal(const SearchWindowRec& window);
  void EndShort();
  bool IsSameSearch(const SearchWindowRec& window) const;

  int m_nStride = 2;
  std::vector<PathPoint> m_result;
  int m_nCursor = 0;
  int m_nLastIterations = 0;
  const std::atomic<bool>* m_pCancel = nullptr;
  SearchWindowRec m_saved;  // the window of the last search (its flag grid is not read again)
  std::vector<PathPoint> m_tiles;  // the extracted tiles before the stride thins them
};

class CMapPathFinder : public CPathFinder {
 public:
  static constexpr int kMapIterations = 40960;
  static constexpr int kWaypointSpacing = 6;

  CMapPathFinder();

  bool IsBlocked(int x, int y) const override;
  void DrawPath(int left, int top, int xOrigin, int yBase, int width, int height) override;

  // The map-wide route from the start to the goal: true when a search ran (the route may
  // still hold one point: no way). A repeated request for the last goal from the route's own
  // first point keeps the route.
  bool CreatePath(const CMapCellGrid* grid, int startX, int startY, int goalX, int goalY);
  // Waypoints from the route: the first point, every sixth one short of the end, the last;
  // the first becomes the current point.
  void SetRoute(const void* destination);
  bool PopPoint();
  void SkipPassed(int x, int y, int n);

  PathPoint GetCurrentPoint() const { return m_current; }
  PathPoint GetNextWaypoint() const;
  bool IsPathReady() const { return m_bRouteReady != 0; }
  const std::vector<PathPoint>& GetPath() const { return m_route; }
  std::vector<PathPoint>& GetPath() { return m_route; }
  const std::vector<PathPoint>& GetWaypoints() const { return m_waypoints; }
  const void* GetDestination() const { return m_pDestination; }
  const CMapCellGrid* GetGrid() const { return m_pGrid; }
  // Drops route, waypoints and current point.
  void DropRoute();

 protected:
  // The search over width x height with this finder's blocked test; the route list receives it.
  bool CreatePathIn(int width, int height, int startX, int startY, int goalX, int goalY);

  const CMapCellGrid* m_pGrid = nullptr;
  std::vector<PathPoint> m_route;
  PathPoint m_lastGoal{-1, -1};
  std::vector<PathPoint> m_waypoints;
  PathPoint m_current{-1, -1};
  DWORD m_dwCurrentTick = 0;
  BYTE m_bRouteReady = 0;
  const void* m_pDestination = nullptr;
};
