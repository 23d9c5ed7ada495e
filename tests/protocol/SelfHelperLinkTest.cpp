// What the message handlers reach through the own-character helper and the assistant's links:
// a move result that leaves the pig slot empty resets the pig state, an NPC leaving closes the
// NPC windows, the busy byte raises the free-time alarm once, and the recipe books follow the
// packs every ten seconds of the root window's frames.
#include <cstdint>

#include "items/CtrlGoodIcon.h"
#include "platform/Time.h"
#include "quests/ImportHelpMgr.h"
#include "support/ProtocolFixture.h"
#include "world/PigState.h"
#include "world/SelfHelper.h"

namespace {

class SelfHelperLink : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    platform::SetTickSource([this] { return now_; });
  }
  void TearDown() override {
    platform::SetTickSource(nullptr);
    ProtocolTest::TearDown();
  }
  std::vector<int> Commands(int first, int last) const {
    std::vector<int> ids;
    for (int id : CommandIds())
      if (id >= first && id <= last) ids.push_back(id);
    return ids;
  }
  std::uint64_t now_ = 100000;
};

TEST_F(SelfHelperLink, AMoveResultWithThePigTakenOffResetsThePigState) {
  const BYTE pig[20] = {0x25, 0x00};
  GetPigState().SetPigData(pig, sizeof pig);
  ASSERT_EQ(GetPigState().GetLevel(), 5);
  Handle(Message(601, "", 60, static_cast<WORD>(4 | 253 << 8), 0, 0));
  EXPECT_EQ(GetPigState().GetLevel(), 0);
  EXPECT_EQ(g_pSelfData->m_helper.CountFrameMsg(CPigState::kPigWnd, 0, 0), 1);

  // A worn pig keeps its state.
  GetPigState().SetPigData(pig, sizeof pig);
  CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackEquip)[16].SetId(99);
  Handle(Message(601, "", 61, static_cast<WORD>(4 | 253 << 8), 0, 0));
  EXPECT_EQ(GetPigState().GetLevel(), 5);
}

TEST_F(SelfHelperLink, TheNpcWindowsCloseForTheNpcTalkedTo) {
  g_pGameData->m_exchangeMenus[0].SetNpcId(500);
  CSelfHelper::CloseNpcWnd(501);
  EXPECT_TRUE(Commands(780, 876).empty()) << "another NPC";
  CSelfHelper::CloseNpcWnd(500);
  const std::vector<int> order = {780, 835, 844, 848, 845, 846, 843, 876, 836};
  EXPECT_EQ(Commands(780, 876), order);
  EXPECT_EQ(g_pGameData->m_exchangeMenus[0].GetNpcId(), 500) << "only 0 forgets the NPC";
  commands_.clear();
  Handle(Message(633));  // the player leaves the map
  EXPECT_EQ(Commands(780, 876), order);
  EXPECT_EQ(g_pGameData->m_exchangeMenus[0].GetNpcId(), 0);
}

TEST_F(SelfHelperLink, TheBusyByteRaisesTheFreeTimeAlarmOnce) {
  const BYTE busy[] = {1, 0, 277 & 0xFF, 277 >> 8, 1};
  const BYTE free[] = {1, 0, 277 & 0xFF, 277 >> 8, 0};
  g_pSelfData->m_helper.SetStatus(1, false);
  g_pSelfData->m_character.ApplyFieldPatch(busy, sizeof busy);
  EXPECT_TRUE(Commands(824, 824).empty()) << "option bit 1 off";
  g_pSelfData->m_character.ApplyFieldPatch(free, sizeof free);
  g_pSelfData->m_helper.SetStatus(1, true);
  g_pSelfData->m_character.ApplyFieldPatch(busy, sizeof busy);
  ASSERT_EQ(Commands(824, 824).size(), 1u);
  EXPECT_EQ(g_pClientData->m_importHelpMgr.GetWaiting().front().part1, 40);
  g_pSelfData->m_character.ApplyFieldPatch(free, sizeof free);
  g_pSelfData->m_character.ApplyFieldPatch(busy, sizeof busy);
  EXPECT_EQ(Commands(824, 824).size(), 1u) << "the same help already waits in front";
}

TEST_F(SelfHelperLink, TheRootWindowUpdatesTheRecipeBooksOnceMoreThanTenSecondsHavePassed) {
  int updates = 0;
  const auto saved = GetRootServices().packageUpdate;
  GetRootServices().packageUpdate = [&updates] { ++updates; };
  root_->Draw();
  EXPECT_EQ(updates, 1);
  now_ += 10000;
  root_->Draw();
  EXPECT_EQ(updates, 1);
  now_ += 1;
  root_->Draw();
  EXPECT_EQ(updates, 2);
  GetRootServices().packageUpdate = saved;
}

}  // namespace
