// The hands-free assistant: potions, equipment swaps, stack merges, its schedule, special items,
// stop reasons and the drop list, with the requests it leaves in the game control.
#include "support/HandsFreeFixture.h"
#include "world/SelfHelper.h"

namespace {

using handsfree::GoodSpec;
using handsfree::HandsFreeFixture;

constexpr int kBag = CCtrlGoodIcon::kPackWholeBag;
constexpr int kEquip = CCtrlGoodIcon::kPackEquip;

class AutoPlayTest : public HandsFreeFixture {
 protected:
  void SetHP(int hp, int max) {
    Self().m_record.hp = static_cast<WORD>(hp);
    Self().m_record.hpMax = static_cast<WORD>(max);
  }
  // The good of the last use request, 0 without one.
  DWORD LastUsed() const {
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
      if (it->header.id == CGameControl::kUseItemId) return static_cast<DWORD>(it->header.value);
    return 0;
  }
};

TEST_F(AutoPlayTest, HpPotionChoiceForADeficitOf600) {
  Activate();
  struct Case {
    WORD first, second;
    DWORD chosen;
  } cases[] = {{250, 500, 12}, {500, 250, 11}, {800, 900, 11}, {900, 800, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    NextMove();
    requests.clear();
    SetHP(100, 2000);
    Put(kBag, 0, {.id = 11, .name = "药一", .count = 5, .hp = c.first});
    Put(kBag, 1, {.id = 12, .name = "药二", .count = 5, .hp = c.second});
    Play().DrinkHP(700);
    EXPECT_EQ(LastUsed(), c.chosen);
    EXPECT_EQ(requests.at(0).Byte(7), 253);
  }
}

TEST_F(AutoPlayTest, HpDrinkLimits) {
  Activate();
  struct Case {
    WORD value;
    bool drunk;
  } cases[] = {{500, true}, {950, false}, {1000, true}, {1200, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    NextMove();
    requests.clear();
    SetHP(100, 1000);
    Put(kBag, 0, {.id = 11, .name = "药", .count = 2, .hp = c.value});
    Play().DrinkHP(700);
    EXPECT_EQ(!requests.empty(), c.drunk);
  }
}

TEST_F(AutoPlayTest, SmallestMpPotionWinsAndDrinksKeepTheirGap) {
  Activate();
  Self().m_record.mp = 100;
  Put(kBag, 0, {.id = 11, .name = "大蓝", .count = 2, .mp = 400});
  Put(kBag, 1, {.id = 12, .name = "小蓝", .count = 2, .mp = 100});
  Put(kBag, 2, {.id = 13, .name = "中蓝", .count = 2, .mp = 200});
  Play().DrinkMP(500);
  EXPECT_EQ(LastUsed(), 12u);

  // Another drink 300 ms later waits; after 500 ms it goes.
  g_pSelfData->m_helper.EndSubmit();
  m_now += 300;
  requests.clear();
  Play().DrinkMP(500);
  EXPECT_TRUE(requests.empty());
  m_now += 300;
  Play().DrinkMP(500);
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(Play().GetStatistics().mpSpent, 200);
}

TEST_F(AutoPlayTest, OutOfHpPotionsEndsThePlayForClassZero) {
  Activate();
  Self().m_record.classId = 0;
  SetHP(100, 1000);
  Play().DrinkHP(700);
  EXPECT_FALSE(GetAutoPickMgr().IsAutoFlagOn(CXmlAutoPickMgr::kDrink));
  EXPECT_FALSE(Play().IsActive());
  EXPECT_EQ(g_pSelfData->m_helper.CountFrameMsg(1290, 0, 0), 1);
  EXPECT_STREQ(Play().TakeStopReasonText(), "您没有恢复HP的药了");
  EXPECT_EQ(Play().TakeStopReasonText(), nullptr);
}

TEST_F(AutoPlayTest, StacksMergeUnderTheirLimits) {
  struct Case {
    WORD stdMode;
    WORD lower, upper;  // counts, or maximum durabilities of kinds 210-245
    bool merges;
  } cases[] = {{260, 599, 1, true}, {260, 600, 1, false}, {220, 30000, 30000, true}, {220, 30000, 30001, false}};
  Activate();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stdMode << ": " << c.lower << " + " << c.upper);
    NextMove();
    requests.clear();
    const bool dura = c.stdMode == 220;
    Put(kBag, 3, {.id = 21, .name = "石", .stdMode = c.stdMode, .count = dura ? WORD{1} : c.lower,
                  .duraMax = dura ? c.lower : WORD{0}});
    Put(kBag, 9, {.id = 22, .name = "石", .stdMode = c.stdMode, .count = dura ? WORD{1} : c.upper,
                  .duraMax = dura ? c.upper : WORD{0}});
    Play().MergeStacks(false);
    ASSERT_EQ(requests.size(), c.merges ? 1u : 0u);
    if (c.merges) {
      EXPECT_EQ(requests[0].header.id, 4112);
      EXPECT_EQ(static_cast<DWORD>(requests[0].header.value), 22u);  // the upper slot's stack
      EXPECT_TRUE(g_pSelfData->m_helper.CheckSubmit());
    }
  }
}

TEST_F(AutoPlayTest, WornItemsBelow300AreReplacedAndTheSlotWaitsForTheResult) {
  Activate();
  Put(kEquip, 2, {.id = 31, .name = "旧帽", .stdMode = 22, .dura = 300});
  Play().SwapWornEquipment(false);
  EXPECT_TRUE(requests.empty());

  Put(kEquip, 2, {.id = 31, .name = "旧帽", .stdMode = 22, .dura = 299});
  Play().SwapWornEquipment(false);
  ASSERT_EQ(requests.size(), 1u);
  // No replacement in the bag: taken off into the bag.
  EXPECT_EQ(requests[0].Byte(6), 4);
  EXPECT_EQ(requests[0].Byte(7), 1);
  // The worn record stays until the server answers; the slot is not asked again meanwhile.
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(kEquip)[2].Wire().id, 31u);
  NextMove();
  Play().SwapWornEquipment(false);
  EXPECT_EQ(requests.size(), 1u);
  Play().OnItemMoveResult();
  Play().SwapWornEquipment(false);
  EXPECT_EQ(requests.size(), 2u);
  // Without an answer the slot is free again after 5000 ms.
  NextMove();
  Play().SwapWornEquipment(false);
  EXPECT_EQ(requests.size(), 2u);
  m_now += CAutoPlay::kSwapHold;
  Play().SwapWornEquipment(false);
  EXPECT_EQ(requests.size(), 3u);
}

TEST_F(AutoPlayTest, FullBagWithoutReplacementStopsWithReason4) {
  Activate();
  for (int i = 0; i < kBagSlots; ++i)
    Put(kBag, i, {.id = static_cast<DWORD>(100 + i), .name = "杂物", .stdMode = 260, .count = 1});
  Put(kEquip, 4, {.id = 31, .name = "旧衣", .stdMode = 24, .dura = 10});
  Play().SwapWornEquipment(false);
  EXPECT_TRUE(requests.empty());
  EXPECT_STREQ(Play().TakeStopReasonText(), "您没有空间存放低持久的装备了");
}

TEST_F(AutoPlayTest, Counter100RunsTheFiveAndFiftySchedulesButNoMarble) {
  Activate();
  while (Play().GetTickCounter() % 100 != 99) Play().Tick();
  // Due at the next tick: a worn item to take off (every 5th) and two stacks to merge (50th).
  Put(kEquip, 2, {.id = 31, .name = "旧帽", .stdMode = 22, .dura = 10});
  Put(kBag, 0, {.id = 21, .name = "石", .stdMode = 260, .count = 5});
  Put(kBag, 1, {.id = 22, .name = "石", .stdMode = 260, .count = 5});
  NextMove();
  requests.clear();
  // The marble check is due, but not on a multiple of 20; with automatic use off it answers
  // that nothing is to do, which clears the flag at the next tick.
  g_pSelfData->m_helper.SetMarblePending(true);
  Play().Tick();
  EXPECT_EQ(Play().GetTickCounter() % 100, 0);
  EXPECT_TRUE(g_pSelfData->m_helper.IsMarblePending());
  // The swap goes first; the merge is then held back by the pending move.
  EXPECT_EQ(RequestIds(), std::vector<int>{1000});
  NextMove();
  Play().Tick();
  EXPECT_FALSE(g_pSelfData->m_helper.IsMarblePending());
}

// An armed leaf is used tick after tick while the bag holds one; the last one gone, the leaf
// is disarmed.
TEST_F(AutoPlayTest, AnArmedLeafIsUsedUntilTheBagHoldsNone) {
  Activate();
  Put(kBag, 0, {.id = 41, .name = "幻迷叶", .stdMode = 0, .count = 1});
  Put(kBag, 1, {.id = 42, .name = "幻迷叶", .stdMode = 0, .count = 1});
  Play().ArmLeafIfUsable();
  ASSERT_TRUE(Play().IsLeafArmed());
  std::vector<std::int32_t> used;
  for (int slot : {0, 1}) {
    NextMove();
    requests.clear();
    Play().Tick();
    ASSERT_EQ(RequestIds(), std::vector<int>{1000});
    used.push_back(requests[0].header.value);
    EXPECT_TRUE(Play().IsLeafArmed()) << "still armed after a use";
    CCtrlGoodIcon::FindPackHead(kBag)[slot].SetId(0);  // the server took the used leaf
  }
  EXPECT_EQ(used, (std::vector<std::int32_t>{41, 42}));
  NextMove();
  requests.clear();
  Play().Tick();
  EXPECT_TRUE(requests.empty());
  EXPECT_FALSE(Play().IsLeafArmed());
}

TEST_F(AutoPlayTest, SwitchedOnWithoutMasterStillDrinksButDoesNotMerge) {
  GetAutoPlay().Switch(true);
  ASSERT_FALSE(Play().IsActive());
  GetAutoPickMgr().SetAutoDrinkValue(CXmlAutoPickMgr::kHP, 700);
  while (Play().GetTickCounter() % 50 != 49) Play().Tick();
  SetHP(100, 1000);
  Put(kBag, 0, {.id = 11, .name = "药", .count = 2, .hp = 300});
  Put(kBag, 5, {.id = 21, .name = "石", .stdMode = 260, .count = 5});
  Put(kBag, 6, {.id = 22, .name = "石", .stdMode = 260, .count = 5});
  NextMove();
  requests.clear();
  Play().Tick();
  EXPECT_EQ(RequestIds(), std::vector<int>{1000});
  NextMove();
  Play().MergeStacks(false);
  EXPECT_EQ(requests.size(), 1u);
}

TEST_F(AutoPlayTest, UnwantedPickIsDroppedAgainOrForgottenAfterTwoSeconds) {
  Activate();
  Play().AddDropped(51, 10, 10, "石头");
  Play().AddDropped(52, 10, 10, "木头");
  Put(kBag, 7, {.id = 52, .name = "木头", .stdMode = 260, .count = 1});
  Play().DropUnwanted();
  // The stone is not in the bag yet and young: skipped; the wood goes.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Byte(7), 254);
  EXPECT_EQ(requests[0].Byte(8), 7);
  EXPECT_EQ(Play().GetDropList().size(), 1u);
  EXPECT_TRUE(Play().IsPicked(52, 3, 4, "木头"));
  NextMove();
  m_now += CAutoPlay::kDropWait;
  Play().DropUnwanted();
  EXPECT_TRUE(Play().GetDropList().empty());
}

TEST_F(AutoPlayTest, PickedListKeepsItsLatest129) {
  for (int i = 0; i < 140; ++i) Play().AddPicked(static_cast<DWORD>(i), 1, 1, "一个名字很长很长的物品");
  EXPECT_EQ(Play().GetPicked().size(), CAutoPlay::kPickedMax);
  EXPECT_EQ(Play().GetPicked().front().id, 11);
  EXPECT_EQ(Play().GetPicked().back().name[15], 0);
}

}  // namespace
