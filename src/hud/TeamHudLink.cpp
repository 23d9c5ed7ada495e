// The maps' team dots: the members of the own team in the team list's order, each at the tile
// where the client sees that player on the current map. The team messages carry no position,
// so a member the client does not see (on another map or out of sight) stays unplaced and
// gets no dot.
#include <vector>

#include "gamedata/GameData.h"
#include "gamedata/TeamList.h"
#include "hud/HudHooks.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/SimpleCharacter.h"
#include "hud/Wiring.h"

namespace {

constexpr WORD kUnplaced = 1;

std::vector<TeamMark> TeamMarks() {
  std::vector<TeamMark> marks;
  if (g_pGameData == nullptr) return marks;
  const CMapArray* seen = FindMapArray();
  const int map = g_pMapCellGrid != nullptr ? g_pMapCellGrid->GetMapNumber() : 0;
  for (const TeamMemberRecord& member : g_pGameData->m_teamList.Members()) {
    TeamMark& mark = marks.emplace_back();
    mark.name = TeamMemberName(member);
    mark.state = kUnplaced;
    const CSimpleCharacter* player = seen != nullptr ? seen->FindCharacterByName(mark.name.c_str(), kNodePlayer) : nullptr;
    if (player == nullptr) continue;
    mark.state = 0;
    mark.map = map;
    mark.x = player->m_nTileX;
    mark.y = player->m_nTileY;
  }
  return marks;
}

}  // namespace

void InstallTeamHud() {
  GetHudHooks().teamMarks = TeamMarks;
}
