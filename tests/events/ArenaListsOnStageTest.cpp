// The arena master's list windows on the game stage, opened by the root's commands as the
// server's replies open them and pressed by the pointer.
#include <string>

#include "ArenaStream.h"
#include "events/ArenaWnds.h"
#include "gamedata/PKMgr.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"

namespace {

using testserver::SquadEntry;

class ArenaListsOnStage : public stagetest::GameStageRig {
 protected:
  static const BYTE* Bytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }
  CPKMgr& Pk() { return g_pSelfData->m_pkMgr; }
  std::string SquadNames() {
    std::string names;
    for (int i = 0; i < Pk().m_group.GetGroupCount(); ++i) names += std::string(Pk().m_group.GetGroup(i)->m_szName) + " ";
    return names;
  }
};

// The match list shows its headers over the rows as the squad list does, and a press on one
// orders the squad list, which the squad window then shows in that order.
TEST_F(ArenaListsOnStage, TheMatchListsHeadersOrderTheSquadList) {
  const std::string squads = SquadEntry("S40", 3, 40, 1) + SquadEntry("S30", 2, 30, 2) + SquadEntry("S50", 2, 50, 1);
  Pk().ReadGroupList(Bytes(squads), squads.size(), 0, {21, 0, 0});
  const std::string matches = SquadEntry("M1", 2, 35, 1);
  Pk().ReadMatchList(Bytes(matches), matches.size(), 2, {22, 0, 0});
  root_->Msg(870, 2, 0);
  auto* window = Find<CGroupArenaWndS>();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GetMode(), 2);
  FrameWithPicturesLoaded();
  const std::string before = SquadNames();
  // The level header at (164, 73), pressed once: levels one way; again: the other way.
  ClickIn(*window, 164 + 8, 73 + 6);
  Frame();
  const std::string once = SquadNames();
  EXPECT_NE(once, before) << "the level header orders the squad list";
  ClickIn(*window, 164 + 8, 73 + 6);
  Frame();
  EXPECT_NE(SquadNames(), once);
  EXPECT_TRUE(SquadNames() == "S30 S40 S50 " || once == "S30 S40 S50 ") << once << "/" << SquadNames();
  EXPECT_EQ(Find<CGroupArenaWndS>(), window) << "a header keeps the window open";
}

}  // namespace
