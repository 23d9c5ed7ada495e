/*
 * Brings the own character to a postman and asks the server for his dialogue. When the base walker
 * wants legs, MakeLegs first tries to lay them along the destination's recorded waypoints and
 * otherwise leaves the planning to CRouteWalker. On arrival the walk is dropped, the postman is
 * looked up by name among the map's characters, and a request with his id is sent. The name tests
 * compare talk texts with the destination in m_dest, which the base class holds, or with the
 * postman of the mail being sent.
 */
#include "world/MailWalker.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "net/GameControl.h"
#include "world/MapArray.h"
#include "world/RecordedRoutes.h"
#include "world/SelfHelper.h"
#include "world/WalkerWatch.h"

namespace {

// A recorded route's entry point lies this close to the own tile.
constexpr int kEntryRangeX = 9;
constexpr int kEntryRangeY = 10;
// The kind of the mail the walker delivers and of the postmen who take it.

bool Contains(const char* text, const char* name) {
  // An empty name is refused because find reports it at position 0 of any text, so a walker
  // without a destination would match every talk. The name itself must not be null.
  return text != nullptr && name[0] != '\0' && std::string_view(text).find(name) != std::string_view::npos;
}

// The leg from one waypoint to the next: within a map to the later one's tile; across maps
// from the earlier one's tile (the jump) to the later one's.
WalkLeg LegBetween(const RouteWaypoint& from, const RouteWaypoint& to) {
  const bool changes = from.map != to.map;
  // A map change is always exact, since the jump hangs on that one tile. From (50, 60) on map 1 to
  // (10, 20) on map 2, the leg walks to (50, 60) and lands on (10, 20).
  const int flags = changes || (to.kind & WalkLeg::kExact) != 0 ? WalkLeg::kExact : 0;
  const PathPoint point = changes ? PathPoint{from.x, from.y} : PathPoint{to.x, to.y};
  return WalkLeg{from.map, to.map, flags, point, PathPoint{to.x, to.y}};
}

}  // namespace

CMailWalker::CMailWalker() {
  m_bAsks = true;
  const auto postmen = GetPostmanTable();
  SetNpcTable(postmen.data(), static_cast<int>(postmen.size()));
  GetWalkerWatch().Register(this);
}

CMailWalker::~CMailWalker() {
  GetWalkerWatch().Unregister(this);
}

void CMailWalker::Restart() {
  m_bTimeUsed = m_bCertificate = m_bBagFull = false;
}

void CMailWalker::SetLabel(const char* label) {
  TRACE_SCOPE("CMailWalker::SetLabel");
  // Compared before the base call, while m_label still holds the earlier label. Setting the same
  // label again keeps the flags; null counts as an empty label.
  const bool changed = m_label != (label != nullptr ? label : "");
  CRouteWalker::SetLabel(label);
  if (changed) Restart();
}

bool CMailWalker::IsTargetNpc(const char* text) const {
  return Contains(text, m_dest.name);
}

const WalkDestRecord* CMailWalker::FindPostman(const char* text, int mask) const {
  for (const WalkDestRecord& record : m_table)
    if ((record.kindMask & mask) != 0 && Contains(text, record.name)) return &record;
  return nullptr;
}

bool CMailWalker::IsMailNpc(const char* name) const {
  TRACE_SCOPE("CMailWalker::IsMailNpc");
  if (name == nullptr || name[0] == '\0') return false;
  if (m_dest.name[0] != '\0' && IsTargetNpc(name)) return true;
  const char* mail = g_pSelfData != nullptr ? g_pSelfData->m_helper.IsSendingMail(kMailKind) : nullptr;
  const WalkDestRecord* postman = mail != nullptr ? FindPostman(mail, kMailKind) : nullptr;
  return postman != nullptr && Contains(name, postman->name);
}

const WalkDestRecord* CMailWalker::GetJob() const {
  return m_dest.name[0] != '\0' ? FindDest(m_dest.name) : nullptr;
}

bool CMailWalker::MakeLegs(int map, int x, int y, const WalkDestRecord& record) {
  // Bit 0 of the mask selects the recorded route; a false result has left m_legs untouched, so the
  // base class can plan from scratch.
  if ((record.kindMask & 1) != 0 && PlanRecordedRoute(map, x, y, record)) return true;
  return CRouteWalker::MakeLegs(map, x, y, record);
}

bool CMailWalker::PlanRecordedRoute(int map, int x, int y, const WalkDestRecord& destination) {
  TRACE_SCOPE("CMailWalker::PlanRecordedRoute");
  std::vector<RouteWaypoint> route;
  ExpandRecordedRoute(destination.routeType, route);
  const auto onMap = [map](const RouteWaypoint& waypoint) { return waypoint.map == map; };
  const auto first = std::find_if(route.begin(), route.end(), onMap);
  if (first == route.end()) return false;
  const PathPoint here{x, y};
  const auto distance = [&here](const RouteWaypoint& waypoint) { return TileDistance(here, PathPoint{waypoint.x, waypoint.y}); };

  auto entry = route.end();
  auto nearest = first;
  // Only the first unbroken run of waypoints on this map is looked at. The first one in route
  // order within 9 tiles on both axes wins, even if a later one is closer.
  for (auto it = first; it != route.end() && onMap(*it); ++it) {
    if (std::abs(it->x - x) <= kEntryRangeX && std::abs(it->y - y) < kEntryRangeY) {
      entry = it;
      break;
    }
    if (distance(*it) < distance(*nearest)) nearest = it;
  }
  if (entry == route.end()) {
    const bool destinationNearer =
        destination.map == map && TileDistance(here, PathPoint{destination.x, destination.y}) < distance(*nearest);
    if (destinationNearer) return false;
    entry = nearest;
    const auto after = std::next(nearest);
    // Skips the nearest waypoint when the character already stands past it. With waypoints at x
    // 100 and 130 in one row, x 112 is 18 from the second, less than the 30 between them, so the
    // walk enters there; x 88 is 42 away and enters at the first.
    if (after != route.end() && onMap(*after) &&
        distance(*after) <= TileDistance(PathPoint{nearest->x, nearest->y}, PathPoint{after->x, after->y}))
      entry = after;
  }
  m_legs.clear();
  m_legs.push_back(LegBetween(RouteWaypoint{0, map, x, y}, *entry));
  // With waypoints A, B, C entered at B, the legs are own tile to B, B to C, and C to the
  // destination.
  for (auto it = entry; std::next(it) != route.end(); ++it) m_legs.push_back(LegBetween(*it, *std::next(it)));
  m_legs.push_back(LegBetween(route.back(), RouteWaypoint{0, destination.map, destination.x, destination.y}));
  return true;
}

void CMailWalker::OnArrived() {
  TRACE_SCOPE("CMailWalker::OnArrived");
  DropWalk();
  if (!HasDestination() || g_pClientData == nullptr) return;
  const CSimpleCharacter* npc = g_pClientData->m_mapArray.FindCharacterByName(m_dest.npcName, kNodeNpc);
  if (npc == nullptr) return;
  // The wait for the dialogue starts only once the postman is found on the map; without him the
  // walk just ends.
  SetTimeout(kDialogueWaitMs);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Exchange_Goin(static_cast<std::int32_t>(npc->GetId()));
}

void CMailWalker::OnStuck(int, int, int) {
  if (m_bEnabled) DropWalk();
}

CMailWalker& GetMailWalker() {
  static CMailWalker walker;
  return walker;
}
