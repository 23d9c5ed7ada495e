// The maps' team dots: the members of the own team in the team list's order, each at the tile
// where the client sees that player on the current map. The team messages carry no position,
// so a member the client does not see (on another map or out of sight) stays unplaced and
// gets no dot.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

// One member of the own team, in the team list's order: the state word (0 when the member's
// map number and tile are known), the map number and the tile.
struct TeamMark {
  std::string name;
  WORD state = 0;
  int map = 0;
  int x = 0;
  int y = 0;

  bool IsPlacedOn(int mapNumber) const { return state == 0 && map == mapNumber; }
};

// The own team's members (empty without a team or without the game data).
std::vector<TeamMark> TeamMarks();
