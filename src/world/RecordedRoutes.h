// The built-in walking routes of the program: 18 recorded routes keyed by route type, each a
// list of waypoints and of other routes standing in their place, the mail walker's postmen and
// the guide's destination.
#pragma once

#include <span>
#include <vector>

#include "world/WalkTypes.h"

// A waypoint of a recorded route: kind 1, or 5 for an exact one (bit 2), on a map at a tile.
struct RouteWaypoint {
  int kind;
  int map;
  int x;
  int y;
};

// The waypoints of a route type with its sub-routes expanded in their places; route types
// without a table give nothing.
void ExpandRecordedRoute(int routeType, std::vector<RouteWaypoint>& out);
// How many entries the route type's own table holds (a sub-route counts as one); 0 when none.
int RecordedRouteEntries(int routeType);

// The twelve postmen, "路飞飞" first.
std::span<const WalkDestRecord> GetPostmanTable();
// The guide's destination "kekeerduo".
const WalkDestRecord& GetGuideDestination();
