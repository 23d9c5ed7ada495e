/*
 * Looks up each team member by name among the players in the map registry and returns one mark per
 * member, found or not.
 */
#include "world/TeamMarks.h"

#include "gamedata/GameData.h"
#include "gamedata/TeamList.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr WORD kUnplacedTeamMark = 1;

}  // namespace

std::vector<TeamMark> TeamMarks() {
  std::vector<TeamMark> marks;
  if (g_pGameData == nullptr) return marks;
  const CMapArray* seen = FindMapArray();
  const int map = g_pMapCellGrid != nullptr ? g_pMapCellGrid->GetMapNumber() : 0;
  for (const TeamMemberRecord& member : g_pGameData->m_teamList.Members()) {
    TeamMark& mark = marks.emplace_back();
    mark.name = TeamMemberName(member);
    // Set before the lookup, so a member that is not found, or a missing registry, leaves a mark
    // that IsPlacedOn rejects for every map.
    mark.state = kUnplacedTeamMark;
    const CSimpleCharacter* player = seen != nullptr ? seen->FindCharacterByName(mark.name.c_str(), kNodePlayer) : nullptr;
    if (player == nullptr) continue;
    mark.state = 0;
    mark.map = map;
    mark.x = player->m_nTileX;
    mark.y = player->m_nTileY;
  }
  return marks;
}
