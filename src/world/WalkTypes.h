// The records the walkers plan with: a destination of the program's tables (212 bytes), the
// walker's 68-byte copy of it (also a patrol point), and a leg of a planned walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/PathFinder.h"

#pragma pack(push, 1)
struct WalkDestRecord {
  char name[64];
  int32_t kindMask;  // bit 0: the mail walker follows the recorded route of routeType
  int32_t map;
  int32_t x;
  int32_t y;
  int32_t routeType;  // the built-in recorded route leading there, 0 none
  char mapName[64];
  char npcName[64];
};
#pragma pack(pop)
static_assert(sizeof(WalkDestRecord) == 212);

#pragma pack(push, 1)
struct WalkDest {
  char name[16];
  int32_t kind;  // patrol points made by the program carry 16; bit 2 makes a waypoint exact
  int32_t map;
  int32_t x;
  int32_t y;
  int32_t value;
  char mapName[16];
  char npcName[16];
};
#pragma pack(pop)
static_assert(sizeof(WalkDest) == 68);

// Copies a table record into the walker's form, texts cut on a character boundary.
WalkDest ToWalkDest(const WalkDestRecord& record);
// Copies a text into a fixed field, cut on a character boundary and always terminated.
void CopyWalkText(char* field, std::size_t size, const char* text);

// A leg of a walk: on fromMap to `point` (the jump tile, or the target when the leg stays on
// one map); a map-changing leg lands on `landing` on toMap.
struct WalkLeg {
  static constexpr int kExact = 4;  // the maps differ, or the leg ends on an exact waypoint
  static constexpr int kLoose = 16; // arrival within 5 tiles; planned again when lost
  int fromMap = 0;
  int toMap = 0;
  int flags = 0;
  PathPoint point;
  PathPoint landing;
};

// Chebyshev distance of two tiles.
inline int TileDistance(PathPoint a, PathPoint b) {
  const int dx = a.x > b.x ? a.x - b.x : b.x - a.x;
  const int dy = a.y > b.y ? a.y - b.y : b.y - a.y;
  return dx > dy ? dx : dy;
}

// A walker's route request; the route thread keeps a copy of the request being computed and
// one result slot of the same form.
struct RouteRequest {
  enum Status { kNone = 0, kSubmitted = 1, kTaken = 2, kWanting = 3 };
  int status = kNone;
  DWORD tick = 0;
  int failure = 0;  // 1: the search did not run (blocked start or goal, start = goal, map too large)
  int startX = 0;
  int startY = 0;
  int startMap = 0;
  int goalX = 0;
  int goalY = 0;
  int goalMap = 0;
  std::vector<PathPoint> route;

  bool IsSameRequest(const RouteRequest& other) const {
    return startX == other.startX && startY == other.startY && startMap == other.startMap && goalX == other.goalX &&
           goalY == other.goalY && goalMap == other.goalMap;
  }
  // Clears the status, the stamps and the route.
  void Clear() { *this = RouteRequest{}; }
};
