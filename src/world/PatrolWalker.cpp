/*
 * Walks come from two sources here. Plan turns a named route file into a chain of legs, going
 * through jump points first when the route begins on another map, and hands the chain to PlanLeg.
 * MakePatrolPoints instead spreads points over the grid, and WalkToPoint then sends the base
 * walker to one of them by index. A point that cannot be reached leaves the list through
 * DropCurrentPoint, which finds it by m_dest rather than by index.
 */
#include "world/PatrolWalker.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"
#include "platform/Time.h"
#include "world/JumpPointGraph.h"
#include "world/MapCellGrid.h"
#include "world/RouteFiles.h"
#include "world/WalkerWatch.h"

namespace {

constexpr int kLayRings = 4;
constexpr int kAddRings = 3;
constexpr int kLayPasses = 5;
constexpr int kFailedModeFirst = 4;
constexpr int kFailedModeLast = 5;

// Lattice spacing from half the smaller side of the map.
int PatrolSpacing(int halfSide) {
  if (halfSide < 17) return 8;
  if (halfSide < 25) return 16;
  if (halfSide < 33) return 24;
  if (halfSide < 49) return 32;
  if (halfSide < 65) return 48;
  return 64;
}

WalkDest PatrolPoint(int map, int x, int y) {
  WalkDest point{};
  point.kind = CPatrolWalker::kPatrolPointKind;
  point.map = map;
  point.x = x;
  point.y = y;
  return point;
}

}  // namespace

bool FindFreeTileNear(int& x, int& y, const CMapCellGrid* grid, int rings) {
  if (grid == nullptr) return false;
  const auto take = [&](int cx, int cy) {
    if (grid->IsBlocked(cx, cy)) return false;
    x = cx;
    y = cy;
    return true;
  };
  // Ring i covers offsets of exactly i tiles, so rings = 4 looks at most 3 tiles away. The loops
  // read x and y as the centre, which holds because take changes them only on the hit that ends
  // the search; on failure both keep their input values.
  for (int i = 0; i < rings; ++i) {
    for (int cx = x - i; cx <= x + i; ++cx)
      if (take(cx, y - i)) return true;
    for (int cx = x - i; cx <= x + i; ++cx)
      if (take(cx, y + i)) return true;
    for (int cy = y - i; cy <= y + i; ++cy)
      if (take(x - i, cy)) return true;
    for (int cy = y - i; cy <= y + i; ++cy)
      if (take(x + i, cy)) return true;
  }
  return false;
}

CPatrolWalker::CPatrolWalker() {
  m_bAsks = true;
  GetWalkerWatch().Register(this);
}

CPatrolWalker::~CPatrolWalker() {
  GetWalkerWatch().Unregister(this);
}

void CPatrolWalker::OnRouteReady() {
  TRACE_SCOPE("CPatrolWalker::OnRouteReady");
  // In these modes a failed route costs only the point it led to, so the patrol can go on with the
  // rest of the list; other results take the base walker's handling.
  if (m_nMode >= kFailedModeFirst && m_nMode <= kFailedModeLast && m_request.failure == 1) {
    DropCurrentPoint();
    return;
  }
  CRouteWalker::OnRouteReady();
}

void CPatrolWalker::OnStuck(int map, int x, int y) {
  if (m_onStuck) m_onStuck(map, x, y);
}

bool CPatrolWalker::Plan(const char* name, int map, int x, int y, const CMapCellGrid* grid, bool force) {
  TRACE_SCOPE("CPatrolWalker::Plan");
  if (!m_bEnabled || name == nullptr || name[0] == '\0') return false;
  if (std::strncmp(m_dest.name, name, sizeof(m_dest.name)) == 0 && !m_route.empty() && !force) return true;
  const DWORD now = GetTickCount();
  // Tick 0 means no attempt yet. The unsigned difference stays right when the tick counter wraps,
  // and the tick is stored before the file is read, so a failed load also waits out the interval.
  // A forced call waits too.
  if (m_dwPlanTick != 0 && now - m_dwPlanTick < kPlanInterval) return false;
  m_dwPlanTick = now;
  std::vector<WalkDest> points;
  if (LoadPatrolRoute(name, points) == 0) return false;
  DropWalk();
  m_dest = points.back();
  // The last point's name gives way to the route name, which the early test above compares to
  // recognise a repeated request.
  CopyWalkText(m_dest.name, sizeof(m_dest.name), name);

  const WalkDest& first = points.front();
  if (first.map == map) {
    m_legs.push_back(WalkLeg{map, map, 0, {first.x, first.y}, {first.x, first.y}});
  } else {
    std::vector<WalkLeg> jumps;
    if (!GetJumpPointGraph().FindRoute(map, x, y, first.map, first.x, first.y, jumps)) return false;
    BuildLegs(map, x, y, first, jumps, m_legs);
  }
  for (std::size_t i = 1; i < points.size(); ++i) {
    const PathPoint target{points[i].x, points[i].y};
    // Only these legs between file points are loose; the leg that leads to the first point is not,
    // which is what IsOnRoute looks at.
    m_legs.push_back(WalkLeg{points[i - 1].map, points[i].map, WalkLeg::kLoose, target, target});
  }
  // Skip ahead while the own tile is nearer to the next leg's end than that leg is long.
  const PathPoint here{x, y};
  // With leg ends at (0,0) and (20,0) and the walker at (10,0), 10 is less than 20, so the first
  // leg goes and the walker does not turn back. The last leg is never removed.
  while (m_legs.size() >= 2 && m_legs[0].fromMap == map && m_legs[0].toMap == map && m_legs[1].fromMap == map &&
         TileDistance(here, m_legs[1].point) < TileDistance(m_legs[0].point, m_legs[1].point))
    m_legs.erase(m_legs.begin());
  PlanLeg(map, x, y, grid);
  return true;
}

bool CPatrolWalker::LayPoints(int map, const CMapCellGrid* grid, int spacing, int start) {
  m_points.clear();
  std::vector<int> columns;
  for (int x = start; x < grid->GetWidth(); x += spacing) columns.push_back(x);
  int row = 0;
  for (int y = start; y < grid->GetHeight(); y += spacing, ++row) {
    // Alternate rows change direction, so consecutive points stay close. Width 100 gives spacing
    // 48 and start 24, hence columns 24 and 72: row 0 runs 72, 24 and row 1 runs 24, 72.
    const bool leftwards = row % 2 == 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      int px = leftwards ? columns[columns.size() - 1 - i] : columns[i];
      int py = y;
      if (FindFreeTileNear(px, py, grid, kLayRings)) m_points.push_back(PatrolPoint(map, px, py));
    }
  }
  return m_points.size() > 3;
}

bool CPatrolWalker::MakePatrolPoints(int map, int x, int y, const CMapCellGrid* grid) {
  TRACE_SCOPE("CPatrolWalker::MakePatrolPoints");
  if (m_points.size() > 1 && m_points.front().map == map) return true;
  if (grid == nullptr) return false;
  const bool hadOne = m_points.size() == 1;
  int spacing = PatrolSpacing(std::min(grid->GetWidth(), grid->GetHeight()) / 2);
  int start = spacing / 2;
  // Each pass lays the whole list afresh at half the spacing until more than three points are
  // found. If there was exactly one point before, the first pass is never accepted, so the result
  // is denser. Spacing 8 ends after 4 passes, as 1 / 2 is 0. A last pass that leaves three points
  // still counts below.
  for (int pass = 0; pass < kLayPasses && spacing > 0; ++pass) {
    if (LayPoints(map, grid, spacing, start) && (!hadOne || pass > 0)) break;
    spacing /= 2;
    start /= 2;
  }
  if (m_points.size() <= 2) {
    m_points.clear();
    m_nMode = 1;
    return false;
  }
  const PathPoint here{x, y};
  m_nCurrent = 0;
  // Starts the patrol at the nearest point; on a tie the lower index stays.
  for (std::size_t i = 1; i < m_points.size(); ++i)
    if (TileDistance(here, {m_points[i].x, m_points[i].y}) <
        TileDistance(here, {m_points[m_nCurrent].x, m_points[m_nCurrent].y}))
      m_nCurrent = static_cast<int>(i);
  return true;
}

bool CPatrolWalker::AddPoint(const CMapCellGrid* grid, int x, int y) {
  TRACE_SCOPE("CPatrolWalker::AddPoint");
  // A null grid fails in this call, so the grid is not dereferenced below.
  if (!FindFreeTileNear(x, y, grid, kAddRings)) return false;
  m_points.push_back(PatrolPoint(grid->GetMapNumber(), x, y));
  return true;
}

void CPatrolWalker::RemovePointsNear(const CMapCellGrid*, int x, int y, int distance) {
  std::erase_if(m_points, [&](const WalkDest& point) {
    return std::abs(point.x - x) <= distance && std::abs(point.y - y) <= distance;
  });
}

void CPatrolWalker::DropCurrentPoint() {
  TRACE_SCOPE("CPatrolWalker::DropCurrentPoint");
  // Must run before ClearDest, since m_dest identifies the point. Every duplicate on that tile
  // goes as well. The index stays put and so names the following point, or wraps to 0 past the
  // end.
  std::erase_if(m_points, [this](const WalkDest& point) {
    return point.map == m_dest.map && point.x == m_dest.x && point.y == m_dest.y;
  });
  if (m_nCurrent >= static_cast<int>(m_points.size())) m_nCurrent = 0;
  DropWalk();
  ClearDest();
  m_request.Clear();
}

bool CPatrolWalker::WalkToPoint(std::size_t index, int map, int x, int y, const CMapCellGrid* grid) {
  TRACE_SCOPE("CPatrolWalker::WalkToPoint");
  if (index >= m_points.size()) return false;
  m_nCurrent = static_cast<int>(index);
  if (WalkTo(map, x, y, m_points[index], grid)) return true;
  DropCurrentPoint();
  return false;
}

bool CPatrolWalker::IsOnRoute() const {
  return (m_nMode == 2 || m_nMode == 3) && !m_legs.empty() && HasDestination() && (m_legs[0].flags & WalkLeg::kLoose) == 0;
}
