// The sample world's ranking of yesterday's card openings with the real client: the window asks
// as it opens and shows the rows the world sends; Hero, among the first three treasure-bag
// openers, claims that reward into the bag. Straight from the world: what a claim leaves
// unanswered.
#include <cstring>

#include "events/TreasureBoxWnd.h"
#include "support/KitScreen.h"
#include "support/RecordedWorldOutput.h"
#include "support/SampleWorldFixture.h"

using namespace testserver;

namespace {

constexpr int kTreasureBagKind = 4;

class SampleWorldCards : public SampleWorld {
 protected:
  void SetUp() override {
    SampleWorld::SetUp();
    screen_.emplace(install_, *root_);
    std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Hero");
    ASSERT_TRUE(EnterWorld(LoadWorld())) << ServerErrors();
  }
  void TearDown() override {
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    if (server_ != nullptr) {
      EXPECT_TRUE(server_->WaitDone(3000));
    }
    root_->DestroyChildren();
    SampleWorld::TearDown();
    screen_.reset();
  }

  std::optional<CKitScreen> screen_;
};

TEST_F(SampleWorldCards, TheRankingShowsYesterdaysRowsAndHeroClaimsHisTreasureBagReward) {
  root_->Msg(CTreasureBoxRecWnd::kId, 2, 0);  // what the lower-right bar's 查看排行榜 sends
  auto* ranking = static_cast<CTreasureBoxRecWnd*>(root_->GetSonCtrl(TAGCLASS(CTreasureBoxRecWnd)));
  ASSERT_NE(ranking, nullptr);
  ASSERT_TRUE(Pump([] { return g_TreasureBoxRecMgr.GetRecords().size() == 7; })) << ServerErrors();
  const TreasureBoxRankRecord& first = g_TreasureBoxRecMgr.GetRecords()[0];
  EXPECT_STREQ(first.name, "Ann");
  EXPECT_EQ(first.count, 42u);
  EXPECT_EQ(first.level, 35);
  EXPECT_EQ(g_TreasureBoxRecMgr.GetRecords()[1].level, 0) << "铁拳 is offline";

  screen_->ClickIn(ranking, 230, 40);  // the 百宝袋 tab
  EXPECT_EQ(ranking->GetKind(), kTreasureBagKind);
  screen_->ClickOn(ranking->GetClaimButton());
  ASSERT_TRUE(Pump([] { return CountInBag("百宝袋") == 1; })) << ServerErrors();
}

WorldMessage Oper(WORD op, std::int32_t first = 0) {
  WorldMessage m;
  m.header.id = 836;
  m.header.at6 = op;
  m.body = std::string(8, '\0');
  std::memcpy(m.body.data(), &first, sizeof first);
  return m;
}

TEST(SampleWorldCardsRules, TheRankingsRowsAndTheClaimsItLeavesUnanswered) {
  std::shared_ptr<CWorld> world = LoadSampleWorld();
  ASSERT_NE(world, nullptr);
  CRecordedOutput out;
  ASSERT_TRUE(world->Handle(Oper(22), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.id, 837);
  EXPECT_EQ(out.sent[0].header.at6, 22);
  CTreasureBoxRecMgr read;
  read.ReadData(out.sent[0].body.data(), out.sent[0].body.size());
  ASSERT_EQ(read.GetRecords().size(), 7u);
  EXPECT_EQ(read.GetRecords()[6].kind, kTreasureBagKind);
  EXPECT_STREQ(read.GetRecords()[6].name, "Hero");

  out.sent.clear();
  EXPECT_FALSE(world->Handle(Oper(25, 1), out)) << "Hero is not among the first three legend openers";
  EXPECT_FALSE(world->Handle(Oper(25, 2), out)) << "no reward for magic cards";
  EXPECT_FALSE(world->Handle(Oper(25, 9), out)) << "no such kind";
  EXPECT_TRUE(out.sent.empty());
  EXPECT_TRUE(world->Handle(Oper(25, kTreasureBagKind), out));
  EXPECT_FALSE(out.sent.empty());
  EXPECT_FALSE(world->Handle(Oper(25, kTreasureBagKind), out)) << "claimed once";
}

}  // namespace
