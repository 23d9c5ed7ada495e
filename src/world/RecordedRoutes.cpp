/*
 * Keeps walking routes as fixed tables and flattens them on request into plain waypoint lists. A
 * table entry is either a waypoint or the type of another route, so shared stretches are stored
 * once and expanded by recursion. The postman records carry a route type that matches these
 * tables, which links a destination to its recorded way. The tables and records are function-local
 * statics, built on first use and kept until the program ends.
 */
#include "world/RecordedRoutes.h"

#include <algorithm>

#include "core/Trace.h"

namespace {

// An entry of a route table: a sub-route standing in its place, or a waypoint.
struct RouteEntry {
  // 0 marks a waypoint entry, so a route of type 0 could not stand as a sub-route.
  int subRoute;
  RouteWaypoint waypoint;
};

// The waypoint stays zeroed and is not read, because the expansion looks at subRoute first.
constexpr RouteEntry Sub(int type) { return RouteEntry{type, {}}; }
constexpr RouteEntry At(int map, int x, int y) { return RouteEntry{0, {1, map, x, y}}; }
constexpr RouteEntry Exact(int map, int x, int y) { return RouteEntry{0, {5, map, x, y}}; }

struct RouteTable {
  int type;
  // Kept in walking order; the expansion appends them as they stand.
  std::vector<RouteEntry> entries;
};

// From the post office of 长乐城 (map 1) out to the postmen of the town, the plain (map 1, west),
// 缥缈山 (map 2), 集宝区 (map 201) and 铜之门 (map 206).
const std::vector<RouteTable>& Tables() {
  // Built once, so the table pointers that FindTable hands out stay valid. A sub-route added here
  // must not lead back to the route holding it, or the expansion would recurse without end.
  static const std::vector<RouteTable> tables = {
      {1, {At(1, 0, 0)}},
      {2, {Sub(101), At(1, 632, 176), Exact(1, 638, 187), At(201, 119, 118)}},
      {3, {Sub(103), At(1, 192, 398), At(1, 185, 396), At(1, 178, 394), At(1, 171, 392), At(1, 164, 390),
           At(1, 157, 388), At(1, 150, 386), At(1, 143, 383), At(1, 137, 380), At(1, 132, 377), At(1, 128, 375)}},
      {4, {Sub(104), At(206, 40, 60), At(206, 50, 90), At(206, 60, 120), At(206, 70, 150), At(206, 80, 180),
           At(206, 90, 210), At(206, 100, 240), At(206, 110, 265), At(206, 120, 285), At(206, 126, 300),
           At(206, 130, 310)}},
      {5, {Sub(103), At(1, 190, 350), At(1, 175, 300), At(1, 165, 260), At(1, 158, 230)}},
      {6, {Sub(100), At(2, 70, 295)}},
      {7, {Sub(102), At(1, 430, 450), At(1, 415, 400), At(1, 405, 350)}},
      {8, {Sub(100), At(2, 35, 296), At(2, 30, 292), At(2, 26, 289), At(2, 22, 286)}},
      {9, {Sub(100), At(2, 80, 300), At(2, 115, 300), At(2, 150, 300), At(2, 185, 300), At(2, 215, 300),
           At(2, 245, 300), At(2, 265, 300)}},
      {10, {Sub(105), At(1, 520, 350)}},
      {11, {Sub(102)}},
      {12, {Sub(100), At(2, 90, 360), At(2, 130, 410)}},
      {100, {Sub(105), At(1, 520, 330), At(1, 560, 300), Exact(1, 590, 280), At(2, 40, 300)}},
      {101, {Sub(105), At(1, 588, 257), At(1, 605, 236)}},
      {102, {At(1, 487, 527), At(1, 471, 528), At(1, 444, 498)}},
      {103, {Sub(102), At(1, 400, 470), At(1, 330, 440), At(1, 260, 420), At(1, 200, 400)}},
      {104, {Sub(103), At(1, 150, 380), At(1, 100, 340), At(1, 60, 300), Exact(1, 40, 262), At(206, 30, 30)}},
      {105, {Sub(102), At(1, 486, 390)}},
  };
  return tables;
}

const RouteTable* FindTable(int type) {
  const auto& tables = Tables();
  // A linear search: if a type were listed twice, the first table would win.
  const auto it = std::find_if(tables.begin(), tables.end(), [type](const RouteTable& table) { return table.type == type; });
  return it == tables.end() ? nullptr : &*it;
}

// Copies by hand so that it can run in a constant expression. The record starts zeroed and a text
// gives at most 63 bytes, so the zero behind the copied text ends it; a longer text is cut by
// bytes, not by characters.
constexpr WalkDestRecord Postman(const char* name, int kind, int map, int x, int y, int route, const char* mapName,
                                 const char* npcName) {
  WalkDestRecord record{};
  for (int i = 0; name[i] != '\0' && i < 63; ++i) record.name[i] = name[i];
  for (int i = 0; mapName[i] != '\0' && i < 63; ++i) record.mapName[i] = mapName[i];
  for (int i = 0; npcName[i] != '\0' && i < 63; ++i) record.npcName[i] = npcName[i];
  record.kindMask = kind;
  record.map = map;
  record.x = x;
  record.y = y;
  record.routeType = route;
  return record;
}

}  // namespace

// Appends to out without clearing it, which is what lets the recursion build one list. Type 6 goes
// through 100, 105 and 102: three waypoints from 102, one from 105, four from 100 and its own last
// one, nine in total.
void ExpandRecordedRoute(int routeType, std::vector<RouteWaypoint>& out) {
  TRACE_SCOPE("ExpandRecordedRoute");
  const RouteTable* table = FindTable(routeType);
  if (table == nullptr) return;
  for (const RouteEntry& entry : table->entries) {
    // Sub-routes always have a smaller type than the route they stand in, or a larger one that
    // holds no sub-route back: the tables hold no cycle.
    if (entry.subRoute != 0) ExpandRecordedRoute(entry.subRoute, out);
    else out.push_back(entry.waypoint);
  }
}

// Counts without expanding: type 6 gives 2, although its expansion has nine waypoints.
int RecordedRouteEntries(int routeType) {
  const RouteTable* table = FindTable(routeType);
  return table == nullptr ? 0 : static_cast<int>(table->entries.size());
}

// The span points at static records, so callers may keep it. Route type 0 on the first record has
// no table and expands to nothing.
std::span<const WalkDestRecord> GetPostmanTable() {
  static const WalkDestRecord postmen[] = {
      Postman("路飞飞", 2, 1, 506, 523, 0, "长乐城", "路飞飞"),
      Postman("常穆", 1, 201, 115, 135, 2, "集宝区", "常穆大叔"),
      Postman("阿恺", 1, 1, 126, 374, 3, "太极平原", "阿恺"),
      Postman("小书", 1, 206, 132, 315, 4, "铜之门", "小书"),
      Postman("羚扬", 1, 1, 153, 218, 5, "太极平原", "羚扬"),
      Postman("林老板", 1, 2, 78, 290, 6, "缥缈山", "林老板"),
      Postman("小春子", 1, 1, 398, 331, 7, "长乐城", "小春子"),
      Postman("小威", 1, 2, 20, 284, 8, "缥缈山", "小威"),
      Postman("菁菁", 1, 2, 274, 300, 9, "缥缈山", "菁菁"),
      Postman("段阿姨", 1, 1, 541, 333, 10, "长乐城", "段阿姨"),
      Postman("蒋婶婶", 1, 1, 372, 360, 11, "长乐城", "蒋婶婶"),
      Postman("小景", 1, 2, 148, 424, 12, "缥缈山", "小景"),
  };
  return postmen;
}

// Built by the same helper as the postmen, with route type 0, so no recorded route belongs to it.
const WalkDestRecord& GetGuideDestination() {
  static const WalkDestRecord guide = Postman("kekeerduo", 2, 1, 574, 492, 0, "太极平原", "kekeerduo");
  return guide;
}
