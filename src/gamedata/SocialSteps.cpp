// The friend and guild lists in the session reset (positions: gamedata/StaticData.h): the
// friend and relation groups, the block list, the name cards and the guild list window's
// entries belong to one stay in the game.
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/StaticData.h"

namespace {

void ClearSocialLists() {
  TRACE_SCOPE("ClearSocialLists");
  for (CNameGroup& group : g_pClientData->m_nameGroups) group.Clear();
  g_pClientData->m_nameCard.ClearInfo();
  g_pClientData->m_guildListMgr.ClearData();
  g_pSelfData->m_blockList.Clear();
  g_pSelfData->m_nameCard.ClearInfo();
}

const DataStep kResetSocialLists{DataStage::Reset, 66, ClearSocialLists};

}  // namespace
