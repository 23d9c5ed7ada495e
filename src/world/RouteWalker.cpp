/*
 * Walks the character to a destination, across maps if needed. A destination becomes a list of
 * legs, walks on one map alternating with jumps between maps, and a tile path is planned for the
 * front leg, either at once or through the route finder. Step is the repeated drive: it checks
 * arrival, lets Follow use up waypoints and legs, and plans again from the present tile. Legs and
 * route can be dropped while the destination stays, and then planning aims straight at its tile if
 * the map is right.
 */
#include "world/RouteWalker.h"

#include <cstdlib>
#include <cstring>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "platform/Time.h"
#include "world/Character.h"
#include "world/JumpPointGraph.h"
#include "world/MapCellGrid.h"
#include "world/RouteFinder.h"

namespace {
// The two skip ranges let Follow drop legs early when the character is already near a later leg's
// point.
constexpr int kSkipThirdLegRange = 6;
constexpr int kSkipSecondLegRange = 4;
constexpr int kStepWaitMs = 300;
constexpr int kFollowWaitMs = 250;
constexpr int kMaxSkippedWaypoints = 4;
// How near, in tiles, a waypoint counts as reached; exact legs use 0 instead.
constexpr int kLooseTolerance = 5;
constexpr int kPlainTolerance = 3;
}  // namespace

// Null counts as an empty text. The length is fitted to size - 1, and the rest of the field is
// zeroed, which ends the text. The size must be at least 1, or size - 1 would wrap.
void CopyWalkText(char* field, std::size_t size, const char* text) {
  const std::size_t length = GbkFitLength(text != nullptr ? text : "", size - 1);
  std::memcpy(field, text, length);
  std::memset(field + length, 0, size - length);
}

WalkDest ToWalkDest(const WalkDestRecord& record) {
  WalkDest dest{};
  CopyWalkText(dest.name, sizeof(dest.name), record.name);
  dest.kind = record.kindMask;
  dest.map = record.map;
  dest.x = record.x;
  dest.y = record.y;
  dest.value = record.routeType;
  CopyWalkText(dest.mapName, sizeof(dest.mapName), record.mapName);
  CopyWalkText(dest.npcName, sizeof(dest.npcName), record.npcName);
  return dest;
}

// The finder is shared by the process and not owned by the walker.
CRouteWalker::CRouteWalker() : m_pRouteFinder(&GetRouteFinder()) {}

CRouteWalker::~CRouteWalker() = default;

// Compares up to the full field, so a name that fills it without a closing zero still matches. The
// first of equal names wins, and the pointer leads into the caller's table.
const WalkDestRecord* CRouteWalker::FindDest(const char* name) const {
  for (const WalkDestRecord& record : m_table)
    if (std::strncmp(record.name, name, sizeof(record.name)) == 0) return &record;
  return nullptr;
}

// Keeps a view and no copy, so the table must outlive its use here. Null or a count of 0 or less
// leaves an empty table, in which Plan finds nothing.
void CRouteWalker::SetNpcTable(const WalkDestRecord* table, int count) {
  m_table = table != nullptr && count > 0 ? std::span<const WalkDestRecord>(table, count) : std::span<const WalkDestRecord>();
}

void CRouteWalker::ClearDest() {
  m_dest = WalkDest{};
}

// Leaves m_dest alone; LegTarget can still aim at it afterwards.
void CRouteWalker::DropWalk() {
  m_legs.clear();
  DropRoute();
}

// Switching on just sets the flag. Switching off also drops the walk and the destination, and
// zeroes the plan tick so that the next Plan is not held back by the interval.
void CRouteWalker::Enable(bool on) {
  TRACE_SCOPE("CRouteWalker::Enable");
  m_bEnabled = on;
  if (on) return;
  DropWalk();
  m_dwPlanTick = 0;
  ClearDest();
}

void CRouteWalker::Reset(bool destination) {
  DropWalk();
  if (destination) ClearDest();
}

void CRouteWalker::SetTimeout(DWORD ms) {
  m_dwDeadline = ms == 0 ? 0 : GetTickCount() + ms;
}

// The signed difference stays right when the tick counter wraps: with the deadline at 100 and the
// clock 100 ms before the wrap, it is 200 and the wait goes on. An expired deadline is cleared to
// 0, which means no wait.
bool CRouteWalker::IsWaiting() {
  if (m_dwDeadline == 0) return false;
  if (static_cast<int32_t>(m_dwDeadline - GetTickCount()) > 0) return true;
  m_dwDeadline = 0;
  return false;
}

// A new label switches the walker off and forgets its walk; Enable(true) is needed before it can
// plan again. The same label changes nothing.
void CRouteWalker::SetLabel(const char* label) {
  TRACE_SCOPE("CRouteWalker::SetLabel");
  const std::string text = label != nullptr ? label : "";
  if (text == m_label) return;
  Enable(false);
  m_label = text;
}

// Starts afresh: the old walk goes even when the new one cannot be planned, and the zeroed plan
// tick gets past the interval check in Plan.
bool CRouteWalker::GoTo(const char* name) {
  TRACE_SCOPE("CRouteWalker::GoTo");
  DropWalk();
  ClearDest();
  m_dwPlanTick = 0;
  m_dwDeadline = 0;
  if (g_pMapCellGrid == nullptr || g_pSelfData == nullptr) return false;
  const CCharacter& self = g_pSelfData->m_character;
  return Plan(name, g_pMapCellGrid->GetMapNumber(), self.GetTileX(), self.GetTileY(), g_pMapCellGrid, false);
}

// Takes a bare tile instead of a table name. The goal's map is replaced by the present one, so
// this walk has a single leg and no jumps.
bool CRouteWalker::WalkTo(int map, int x, int y, const WalkDest& goal, const CMapCellGrid* grid) {
  TRACE_SCOPE("CRouteWalker::WalkTo");
  DropWalk();
  m_nPlanMap = map;
  m_planTile = PathPoint{x, y};
  m_dest = goal;
  m_dest.map = map;
  const PathPoint target{goal.x, goal.y};
  m_legs.push_back(WalkLeg{map, map, 0, target, target});
  // A request the finder refused for now counts as success too, since PollRoute submits it again.
  return PlanLeg(map, x, y, grid) || m_request.status == RouteRequest::kWanting;
}

// Gives two legs for each jump and a last walk, so n jumps make 2n + 1 legs. With one jump from
// (590, 280) on map 1 to (40, 300) on map 2 and the goal (70, 295), the legs are: walk to (590,
// 280), jump to (40, 300), walk to (70, 295).
void CRouteWalker::BuildLegs(int map, int x, int y, const WalkDest& destination, const std::vector<WalkLeg>& jumps,
                             std::vector<WalkLeg>& legs) {
  TRACE_SCOPE("CRouteWalker::BuildLegs");
  legs.clear();
  int walkMap = map;
  PathPoint from{x, y};
  for (const WalkLeg& jump : jumps) {
    legs.push_back(WalkLeg{walkMap, walkMap, 0, jump.point, jump.point});
    legs.push_back(WalkLeg{jump.fromMap, jump.toMap, WalkLeg::kExact, jump.point, jump.landing});
    walkMap = jump.toMap;
    from = jump.landing;
  }
  const PathPoint target{destination.x, destination.y};
  legs.push_back(WalkLeg{walkMap, walkMap, 0, target, target});
}

// Needs m_legs empty and m_dest already set: the one-map case appends its leg, and the other case
// takes the last target from m_dest. Without a jump route it returns false and adds no leg.
bool CRouteWalker::MakeLegs(int map, int x, int y, const WalkDestRecord& record) {
  const PathPoint target{record.x, record.y};
  if (map == record.map) {
    m_legs.push_back(WalkLeg{map, map, 0, target, target});
    return true;
  }
  std::vector<WalkLeg> jumps;
  if (!GetJumpPointGraph().FindRoute(map, x, y, record.map, record.x, record.y, jumps)) return false;
  BuildLegs(map, x, y, m_dest, jumps, m_legs);
  return true;
}

bool CRouteWalker::Plan(const char* name, int map, int x, int y, const CMapCellGrid* grid, bool force) {
  TRACE_SCOPE("CRouteWalker::Plan");
  if (!m_bEnabled || name == nullptr || name[0] == '\0') return false;
  const WalkDestRecord* record = FindDest(name);
  if (record == nullptr) return false;
  // Compares map and tile, not the name, so another name for the same place also counts as
  // arrived.
  const bool sameDest = m_dest.map == record->map && m_dest.x == record->x && m_dest.y == record->y;
  if (sameDest && HasDestination() && IsArrived(map, x, y)) {
    OnArrived();
    return true;
  }
  // The walk under way is kept. Just size - 1 bytes are compared, because m_dest holds the name
  // cut to its own field.
  if (sameDest && !m_legs.empty() && !force && std::strncmp(m_dest.name, record->name, sizeof(m_dest.name) - 1) == 0)
    return true;
  const DWORD now = GetTickCount();
  // A call too soon after the last planning changes nothing and returns false.
  if (m_dwPlanTick != 0 && now - m_dwPlanTick < kPlanInterval) return false;
  m_dwPlanTick = now;
  DropWalk();
  m_nPlanMap = map;
  m_planTile = PathPoint{x, y};
  m_dest = ToWalkDest(*record);
  if (!MakeLegs(map, x, y, *record)) return false;
  // The result is ignored: true from Plan means that the legs exist, while the path itself may
  // still be pending or have failed.
  PlanLeg(map, x, y, grid);
  m_dwDeadline = 0;
  return true;
}

// Drops front legs whose landing is the present tile, then takes the target from the front leg:
// its landing on the map it leads to, its point on the map it starts from. On a map that is
// neither, the legs are cleared. For a jump from map 1 at (590, 280) to map 2 at (40, 300), the
// target is (590, 280) on map 1 and (40, 300) on map 2.
bool CRouteWalker::LegTarget(int map, int x, int y, PathPoint& target) {
  while (!m_legs.empty()) {
    const WalkLeg& leg = m_legs.front();
    if (map == leg.toMap && x == leg.landing.x && y == leg.landing.y) {
      m_legs.erase(m_legs.begin());
      continue;
    }
    if (map == leg.toMap) {
      target = leg.landing;
      return true;
    }
    if (map == leg.fromMap) {
      target = leg.point;
      return true;
    }
    m_legs.clear();
    return false;
  }
  // With no legs left, the destination tile itself is the target, provided the character is on its
  // map.
  if (map != m_dest.map || !HasDestination()) return false;
  target = PathPoint{m_dest.x, m_dest.y};
  return true;
}

// In the asking mode true means that the finder accepted the request, otherwise that a path was
// made. The direct way calls SetRoute in both cases.
bool CRouteWalker::PlanLeg(int map, int x, int y, const CMapCellGrid* grid) {
  TRACE_SCOPE("CRouteWalker::PlanLeg");
  if (m_bAsks) return PlanLegAsync(map, x, y, grid);
  PathPoint target;
  if (!LegTarget(map, x, y, target)) return false;
  const bool made = CreatePath(grid, x, y, target.x, target.y);
  SetRoute(&m_dest);
  return made;
}

bool CRouteWalker::PlanLegAsync(int map, int x, int y, const CMapCellGrid* grid) {
  TRACE_SCOPE("CRouteWalker::PlanLegAsync");
  PathPoint target;
  if (!LegTarget(map, x, y, target)) return false;
  return RequestRoute(grid, x, y, target.x, target.y);
}

bool CRouteWalker::RequestRoute(const CMapCellGrid* grid, int x, int y, int goalX, int goalY) {
  TRACE_SCOPE("CRouteWalker::RequestRoute");
  const int map = grid != nullptr ? grid->GetMapNumber() : 0;
  RouteRequest wanted;
  wanted.startX = x;
  wanted.startY = y;
  wanted.startMap = map;
  wanted.goalX = goalX;
  wanted.goalY = goalY;
  wanted.goalMap = map;
  // The same request is already waiting; leaving it alone keeps its tick, so repeated calls do not
  // put off the resubmission.
  if (m_request.status == RouteRequest::kWanting && m_request.IsSameRequest(wanted)) return false;
  // Kept because PollRoute may submit later; the grid must still exist then.
  m_pGrid = grid;
  wanted.tick = GetTickCount();
  wanted.status = RouteRequest::kWanting;
  // Stored before Submit, which marks this very object as submitted.
  m_request = std::move(wanted);
  return m_pRouteFinder != nullptr && m_pRouteFinder->Submit(m_request, grid);
}

// 1 means a request was with the finder, even if its route has just arrived, 3 that one waits to
// be accepted, 0 that nothing is pending. Follow passes the non-zero answers on.
int CRouteWalker::PollRoute() {
  TRACE_SCOPE("CRouteWalker::PollRoute");
  if (m_pRouteFinder == nullptr) return 0;
  if (m_request.status == RouteRequest::kSubmitted) {
    const int fetched = m_pRouteFinder->Fetch(m_request);
    if (fetched == 1) {
      OnRouteReady();
    } else if (fetched == -1) {
      // The result was lost, so it is asked for again at once. If that is refused, the fresh tick
      // spaces out the next try.
      m_request.status = RouteRequest::kWanting;
      m_request.tick = GetTickCount();
      m_pRouteFinder->Submit(m_request, m_pGrid);
    }
    return 1;
  }
  if (m_request.status == RouteRequest::kWanting) {
    const DWORD now = GetTickCount();
    if (now - m_request.tick >= kResubmitMs) {
      m_request.tick = now;
      m_pRouteFinder->Submit(m_request, m_pGrid);
    }
    return 3;
  }
  return 0;
}

// The route and goal are taken out before the request is cleared.
void CRouteWalker::OnRouteReady() {
  TRACE_SCOPE("CRouteWalker::OnRouteReady");
  m_route.swap(m_request.route);
  m_lastGoal = PathPoint{m_request.goalX, m_request.goalY};
  m_request.Clear();
  SetRoute(&m_dest);
}

// Adds the x and y offsets. With an arrive distance of 3, offsets 1 and 1 have arrived while 2 and
// 1 have not; the test for 0 lets the exact tile count even when the distance is set to 0.
bool CRouteWalker::IsArrived(int map, int x, int y) const {
  if (map != m_dest.map) return false;
  const int distance = std::abs(x - m_dest.x) + std::abs(y - m_dest.y);
  return distance < m_nArriveDistance || distance == 0;
}

void CRouteWalker::OnArrived() {
  TRACE_SCOPE("CRouteWalker::OnArrived");
  // A copy, so the callback's argument stays the same if the callback changes m_dest.
  const WalkDest dest = m_dest;
  if (m_onArrived) m_onArrived(dest);
  DropWalk();
}

// Checks run from the farthest shortcut to the plain case: pending route, third leg, second leg,
// landed jump, wrong map, arrival, and last the current waypoint. One call handles the first case
// that fits.
int CRouteWalker::Follow(int map, int x, int y, const CMapCellGrid* grid) {
  TRACE_SCOPE("CRouteWalker::Follow");
  if (m_bAsks) {
    const int polled = PollRoute();
    if (polled != 0) return polled;
  }
  const PathPoint here{x, y};
  if (m_legs.size() >= 3 && map == m_legs[2].fromMap && TileDistance(here, m_legs[2].point) <= kSkipThirdLegRange) {
    m_legs.erase(m_legs.begin(), m_legs.begin() + 2);
    PlanLeg(map, x, y, grid);
    return kFollowSkipped;
  }
  // Near the jump point the walk towards it is cut short, and the exact jump leg takes over.
  if (m_legs.size() >= 2 && map == m_legs[1].fromMap && TileDistance(here, m_legs[1].point) <= kSkipSecondLegRange) {
    m_legs.erase(m_legs.begin());
    PlanLeg(map, x, y, grid);
    return kFollowSkipped;
  }
  // Landed on the map a jump leads to: that leg is done.
  if (!m_legs.empty() && m_legs[0].fromMap != m_legs[0].toMap && map == m_legs[0].toMap) {
    PlanLeg(map, x, y, grid);
    return kFollowSkipped;
  }
  if (m_legs.empty() || map != m_legs[0].fromMap) {
    if (m_legs.empty() && IsArrived(map, x, y)) {
      OnArrived();
      return kFollowDone;
    }
    DropWalk();
    return kFollowWalk;
  }
  const WalkLeg& leg = m_legs[0];
  if (m_legs.size() == 1 && IsArrived(map, x, y)) {
    OnArrived();
    return kFollowDone;
  }
  // Exact is tested first, so it wins if both flags are set.
  const int tolerance = (leg.flags & WalkLeg::kExact) != 0 ? 0 : (leg.flags & WalkLeg::kLoose) != 0 ? kLooseTolerance : kPlainTolerance;
  // A negative x means there is no current waypoint yet. When PopPoint has none left the leg is
  // finished; the reference leg is invalid after the erase, hence the return without using it
  // again.
  if (m_current.x < 0 || TileDistance(m_current, here) <= tolerance) {
    if (!PopPoint()) {
      m_legs.erase(m_legs.begin());
      PlanLeg(map, x, y, grid);
    }
    return kFollowWalk;
  }
  // Off the waypoint but not lost: keep going. Farther away, a loose leg is planned again from
  // here, while other legs give up the walk.
  if (TileDistance(m_current, here) <= kLostDistance) return tolerance > 0 ? kFollowWalk : kFollowExact;
  if ((leg.flags & WalkLeg::kLoose) != 0) {
    PlanLeg(map, x, y, grid);
    return kFollowDone;
  }
  DropWalk();
  return kFollowDone;
}

int CRouteWalker::Step(int map, int x, int y, const CMapCellGrid* grid) {
  TRACE_SCOPE("CRouteWalker::Step");
  if (!m_bEnabled) return 0;
  // Set before the checks, so even a step with nothing to do asks for a pause; a step that follows
  // legs shortens it to 250 ms.
  SetTimeout(kStepWaitMs);
  if (g_pSelfData != nullptr) g_pSelfData->m_character.FlushActions(1);
  if (HasDestination() && IsArrived(map, x, y)) {
    OnArrived();
    return kFollowDone;
  }
  if (m_legs.empty() || !HasDestination()) return 0;
  SetTimeout(kFollowWaitMs);
  // Waypoints are skipped just on walking legs; a jump leg has to be walked to its exact point.
  if (m_legs[0].fromMap == m_legs[0].toMap) SkipPassed(x, y, kMaxSkippedWaypoints);
  const int answer = Follow(map, x, y, grid);
  // Skipped legs are planned already; a finished or dropped walk plans nothing more.
  if (answer == kFollowSkipped || answer == kFollowDone) return answer;
  return PlanLeg(map, x, y, grid) ? 1 : 0;
}

// Being stuck changes nothing here: legs, route and destination stay as they are.
void CRouteWalker::OnStuck(int, int, int) {}
