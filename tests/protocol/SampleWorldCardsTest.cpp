// The sample world's card board and its ranking of yesterday's card openings with the real
// client: the legend card of Hero's bag, opened with its key, deals the world's board, and the
// first opening's prize lands in the bag; the ranking window asks as it opens and shows the rows
// the world sends; Hero, among the first three treasure-bag openers, claims that reward into the
// bag. Straight from the world: the board's openings and what a claim leaves unanswered.
#include <atomic>
#include <cstring>
#include <ctime>
#include <functional>

#include "events/TreasureBoxMgr.h"
#include "events/TreasureBoxWnd.h"
#include "platform/Time.h"
#include "support/KitScreen.h"
#include "support/RecordedWorldOutput.h"
#include "support/SampleWorldFixture.h"

using namespace testserver;

namespace {

// The same number is the ranking window's chosen kind, the kind field of a ranking row and the
// first value of a claim request.
constexpr int kTreasureBagKind = 4;

// The screen can only be built after the base SetUp, because it takes install_ and root_. A failed
// log-in ends SetUp early and skips the test body, but TearDown still runs, hence its null checks.
class SampleWorldCards : public SampleWorld {
 protected:
  void SetUp() override {
    SampleWorld::SetUp();
    screen_.emplace(install_, *root_);
    std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Hero");
    ASSERT_TRUE(EnterWorld(LoadWorld())) << ServerErrors();
  }
  void TearDown() override {
    // The client has to hang up first, because the wait below is for the server to finish. That
    // wait is checked with EXPECT, so a failure still lets the rest of the clean-up run.
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    if (server_ != nullptr) {
      EXPECT_TRUE(server_->WaitDone(3000));
    }
    root_->DestroyChildren();
    // The tick source installed by Advance captures this fixture, so it must be gone before the
    // fixture is.
    platform::SetTickSource(nullptr);
    g_TreasureBoxMgr = CTreasureBoxMgr();
    SampleWorld::TearDown();
    screen_.reset();
  }
  // Moves the clock on by `ms` a frame until `done`: the card board's light runs for seconds.
  bool Advance(const std::function<bool()>& done, std::uint64_t ms = 40, int passes = 2000) {
    // The source is installed on the first call and stays until TearDown, so later calls only add
    // to the same offset and the clock does not jump back between them.
    if (!clockMoved_) {
      platform::SetTickSource([this] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        // Widening before the multiplication keeps the sum in 64 bits: 12 s and 345,678,901 ns
        // give 12,345 ms, plus the offset.
        return static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000000 +
               offset_.load();
      });
      clockMoved_ = true;
    }
    // With the defaults the offset grows by at most 2000 x 40 ms, which is 80 seconds of game
    // time. The condition is tested before each frame, so one that already holds draws nothing.
    for (int i = 0; i < passes && !done(); ++i) {
      offset_ += ms;
      root_->Draw();
      root_->DrawTop();
      Pump([] { return true; }, 5);
    }
    // Asked once more so that the effect of the last pass counts; `done` must therefore bear being
    // called again after it has held.
    return done();
  }
  // Returns the first match as a pointer into the pack itself, not a copy, so what it shows can
  // change with the bag.
  static const CGoodRecord* InBag(const char* name) {
    const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
    for (int i = 0; i < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag); ++i)
      if (!bag[i].IsEmpty() && std::strcmp(bag[i].Wire().name, name) == 0) return &bag[i];
    return nullptr;
  }

  std::optional<CKitScreen> screen_;
  std::atomic<std::uint64_t> offset_{0};
  bool clockMoved_ = false;
};

TEST_F(SampleWorldCards, TheLegendCardDealsTheWorldsBoardAndTheFirstOpeningsPrizeLandsInTheBag) {
  const CGoodRecord* card = InBag("传说纸牌");
  ASSERT_NE(card, nullptr);
  ASSERT_NE(InBag("传说钥匙"), nullptr);
  // What the card's use and the choice of the card game leave behind them.
  g_TreasureBoxMgr.SetCardType(1, card->Wire().id);
  root_->Msg(CTreasureBoxWnd::kId, 1, 0);
  auto* board = static_cast<CTreasureBoxWnd*>(root_->GetSonCtrl(TAGCLASS(CTreasureBoxWnd)));
  ASSERT_NE(board, nullptr);
  // The board comes over the connection, so the test waits for its entries; the spent card is then
  // looked up without a further wait.
  ASSERT_TRUE(Pump([] { return g_TreasureBoxMgr.EntryCount() == 19; })) << ServerErrors();
  EXPECT_EQ(InBag("传说纸牌"), nullptr) << "the card is spent";
  EXPECT_STREQ(g_TreasureBoxMgr.Entry(0)->good.Wire().name, "复活币");
  EXPECT_EQ(g_TreasureBoxMgr.m_dwExpFull, 100u);
  // The light needs the clock moved on, which is why this waits with Advance where the server's
  // replies are awaited with Pump.
  ASSERT_TRUE(Advance([&] { return board->GetState() == CTreasureBoxWnd::kReady; })) << ServerErrors();

  screen_->ClickOn(board->GetStartButton());
  ASSERT_TRUE(Advance([&] { return board->GetState() == CTreasureBoxWnd::kResult; })) << ServerErrors();
  ASSERT_TRUE(Pump([] { return CountInBag("复活币") == 3; })) << ServerErrors();
  // The sample bag starts with four keys, so one opening leaves 4 - 1 = 3.
  EXPECT_EQ(CountInBag("传说钥匙"), 3) << "one key spent";
  ASSERT_TRUE(Pump([] { return g_TreasureBoxMgr.m_dwExp == 25u; })) << ServerErrors();
}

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
  // Checked before the claim, so a click that missed the tab shows up here and not only as a
  // reward that never comes.
  EXPECT_EQ(ranking->GetKind(), kTreasureBagKind);
  screen_->ClickOn(ranking->GetClaimButton());
  ASSERT_TRUE(Pump([] { return CountInBag("百宝袋") == 1; })) << ServerErrors();
}

// Builds a request 836 with its sub-code in at6 and two 32-bit values in the body. Oper(20, card,
// key) puts the card's instance in bytes 0 to 3 and the key's in bytes 4 to 7.
WorldMessage Oper(WORD op, std::int32_t first = 0, std::int32_t second = 0) {
  WorldMessage m;
  m.header.id = 836;
  m.header.at6 = op;
  m.body = std::string(8, '\0');
  std::memcpy(m.body.data(), &first, sizeof first);
  std::memcpy(m.body.data() + 4, &second, sizeof second);
  return m;
}

// The instance of the bag's good of an item, 0 when none.
std::int32_t HeldId(const CWorld& world, long item) {
  for (const HeldGood& good : world.State().goods.Held())
    if (good.item == item) return static_cast<std::int32_t>(good.instance);
  return 0;
}
// Adds up the counts of all matching goods, since one item may lie in several stacks.
int HeldCount(const CWorld& world, long item) {
  int count = 0;
  for (const HeldGood& good : world.State().goods.Held())
    if (good.item == item) count += good.count;
  return count;
}

// These are item numbers, which find goods in the bag; the requests carry the instance that HeldId
// returns for them.
constexpr long kCard = 2501, kKey = 2502, kPotion = 2004;  // items.world

TEST(SampleWorldCardsRules, ACardWithItsKeyDealsTheBoardAndEachOpeningSpendsAKeyForTheNextPrize) {
  std::shared_ptr<CWorld> world = LoadSampleWorld();
  ASSERT_NE(world, nullptr);
  const std::int32_t card = HeldId(*world, kCard), key = HeldId(*world, kKey);
  ASSERT_NE(card, 0);
  ASSERT_NE(key, 0);
  CRecordedOutput out;
  EXPECT_FALSE(world->Handle(Oper(21, 0, key), out)) << "no card opened yet";

  // Refused: the key offered as the card, a card without its key; the card window closes.
  for (const auto& [first, second] : {std::pair{key, key}, std::pair{card, 0}}) {
    // Cleared for each pair, so the count of one below belongs to this request alone.
    out.sent.clear();
    // A refused card is still answered, so Handle returns true and the refusal shows in sub-code
    // 2; an opening without a card gets false instead.
    ASSERT_TRUE(world->Handle(Oper(20, first, second), out));
    ASSERT_EQ(out.sent.size(), 1u);
    EXPECT_EQ(out.sent[0].header.at6, 2);
  }
  EXPECT_EQ(HeldCount(*world, kCard), 1) << "nothing spent";

  out.sent.clear();
  ASSERT_TRUE(world->Handle(Oper(20, card, key), out));
  EXPECT_EQ(HeldCount(*world, kCard), 0) << "the card is spent";
  // The board is read from the last message, as other messages may go out before it.
  ASSERT_EQ(out.sent.back().header.id, 837);
  EXPECT_EQ(out.sent.back().header.at6, 20);
  // The client's own reader takes the bytes apart, so the world's layout is checked against what
  // the client expects.
  CTreasureBoxMgr board;
  board.ReadData(reinterpret_cast<const BYTE*>(out.sent.back().body.data()), static_cast<int>(out.sent.back().body.size()));
  ASSERT_EQ(board.EntryCount(), 19);
  EXPECT_STREQ(board.Entry(3)->good.Wire().name, "蓝药水") << "the fourth opening's prize";
  EXPECT_EQ(board.Entry(5)->type, CTreasureBoxMgr::kTagEmpty);
  EXPECT_EQ(board.m_dwExpFull, 100u);

  // Counted beforehand because the bag may already hold potions; only the gain of two over the
  // four openings matters.
  const int potions = HeldCount(*world, kPotion);
  for (int opening = 0; opening < 4; ++opening) ASSERT_TRUE(world->Handle(Oper(21, 0, key), out)) << opening;
  EXPECT_EQ(HeldCount(*world, kKey), 0) << "a key for each opening";
  EXPECT_EQ(HeldCount(*world, kPotion), potions + 2);
  EXPECT_FALSE(world->Handle(Oper(21, 0, key), out)) << "four openings a card";

  // Without this the first message would be a leftover from the openings, not the answer to
  // request 23.
  out.sent.clear();
  ASSERT_TRUE(world->Handle(Oper(23), out));
  CTreasureBoxMgr account;
  account.ReadData(reinterpret_cast<const BYTE*>(out.sent[0].body.data()), static_cast<int>(out.sent[0].body.size()));
  // Four openings at 25 each make 100, the same as the board's full mark.
  EXPECT_EQ(account.m_dwExp, 100u) << "25 an opening";
  ASSERT_TRUE(world->Handle(Oper(24), out));
  out.sent.clear();
  ASSERT_TRUE(world->Handle(Oper(23), out));
  // Starting from a fresh manager keeps the 100 read earlier from passing for the new answer.
  account = CTreasureBoxMgr();
  account.ReadData(reinterpret_cast<const BYTE*>(out.sent[0].body.data()), static_cast<int>(out.sent[0].body.size()));
  EXPECT_EQ(account.m_dwExp, 0u) << "taken out";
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

  // Emptied so that the check after the three refused claims proves they sent nothing.
  out.sent.clear();
  EXPECT_FALSE(world->Handle(Oper(25, 1), out)) << "Hero is not among the first three legend openers";
  EXPECT_FALSE(world->Handle(Oper(25, 2), out)) << "no reward for magic cards";
  EXPECT_FALSE(world->Handle(Oper(25, 9), out)) << "no such kind";
  EXPECT_TRUE(out.sent.empty());
  EXPECT_TRUE(world->Handle(Oper(25, kTreasureBagKind), out));
  EXPECT_FALSE(out.sent.empty());
  // The same request succeeded just above, so the refusal can only come from the world remembering
  // the claim.
  EXPECT_FALSE(world->Handle(Oper(25, kTreasureBagKind), out)) << "claimed once";
}

}  // namespace
