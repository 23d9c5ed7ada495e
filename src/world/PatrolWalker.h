// The patrol walker of the hands-free assistant: follows a patrol route file from point to point
// as loose legs, or lays patrol points over the whole map by itself, or takes them from clicks on
// the zoomed map. Its routes come from the route thread; it is registered with the stuck watch.
#pragma once

#include <functional>
#include <vector>

#include "world/RouteWalker.h"

// The first tile of rings 0 .. rings - 1 around (x, y) that the map grid does not block: each
// ring's top row left to right, its bottom row, its left column downwards, its right column.
bool FindFreeTileNear(int& x, int& y, const CMapCellGrid* grid, int rings);

class CPatrolWalker : public CRouteWalker {
 public:
  static constexpr int kPatrolPointKind = 16;

  CPatrolWalker();
  ~CPatrolWalker() override;

  void OnRouteReady() override;
  // The walk along the patrol file of that name: its last point is the destination.
  bool Plan(const char* name, int map, int x, int y, const CMapCellGrid* grid, bool force) override;
  void OnStuck(int map, int x, int y) override;

  // Points over the whole map in a snake order; false (mode back to 1) with two or fewer.
  bool MakePatrolPoints(int map, int x, int y, const CMapCellGrid* grid);
  bool AddPoint(const CMapCellGrid* grid, int x, int y);
  void RemovePointsNear(const CMapCellGrid* grid, int x, int y, int distance);
  void DropCurrentPoint();
  // The point of that index becomes the current one and the walk toward it starts; a point the
  // walker cannot start toward is dropped (false).
  bool WalkToPoint(std::size_t index, int map, int x, int y, const CMapCellGrid* grid);
  // Modes 2 and 3 while a route to a destination runs on a leg that is not loose.
  bool IsOnRoute() const;

  const std::vector<WalkDest>& GetPoints() const { return m_points; }
  int GetCurrentIndex() const { return m_nCurrent; }
  // The assistant's handling of a stuck walk.
  void SetStuckHandler(std::function<void(int map, int x, int y)> handler) { m_onStuck = std::move(handler); }

  int m_nSecond = 1;

 private:
  bool LayPoints(int map, const CMapCellGrid* grid, int spacing, int start);

  int m_nCurrent = 0;
  std::vector<WalkDest> m_points;
  std::function<void(int, int, int)> m_onStuck;
};
