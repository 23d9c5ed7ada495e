// The pack table: every pack's storage and size, the predicates and the lookups.
#include "gamedata/GameData.h"
#include "gamedata/XmlSimItemMgr.h"
#include "quests/NewbieGuide.h"
#include "quests/NpcTradeWnd.h"
#include "support/GameStageRig.h"
#include "support/ItemsFixture.h"
#include "world/Character.h"

namespace itemstest {
namespace {

// Compares the address of each pack's first record and its size. Pack numbers are not the indices
// of the goods stores: pack 4, for example, is store 0 of the own data.
TEST_F(ItemsTest, EveryPackHasItsStoreAndSize) {
  struct Case {
    int pack;
    CGoodRecord* head;
    int size;
  };
  CGoodRecord* bag = self_->GetGoodsPack(1).data();
  // Several packs are views of one store. Pack 1 is the first 36 bag records, pack 6 the 7 after
  // them and pack 47 all 43; packs 19 and 20 share a head but offer 32 and 18 slots. Numbers
  // without a pack, such as -1 and 60, give a null head and size 0.
  const Case cases[] = {
      {0, &self_->m_mouseGood.good, 1},
      {1, bag, 36},
      {2, self_->GetGoodsPack(2).data(), 18},
      {3, self_->GetGoodsPack(3).data(), 2},
      {4, self_->GetGoodsPack(0).data(), 19},
      {5, self_->GetGoodsPack(4).data(), 2},
      {6, bag + 36, 7},
      {7, self_->GetGoodsPack(5).data(), 75},
      {8, self_->GetGoodsPack(6).data(), 30},
      {9, client_->GetGoodsPack(3).data(), 39},
      {10, self_->GetGoodsPack(12).data(), 32},
      {11, self_->GetGoodsPack(10).data(), 9},
      {12, self_->GetGoodsPack(11).data(), 9},
      {13, self_->GetGoodsPack(9).data(), 32},
      {14, nullptr, 0},
      {15, client_->GetGoodsPack(0).data(), 19},
      {17, client_->GetGoodsPack(2).data(), 2},
      {18, nullptr, 0},  // the NPC goods list is empty
      {19, client_->GetGoodsPack(1).data(), 32},
      {20, client_->GetGoodsPack(1).data(), 18},
      {21, self_->GetGoodsPack(13).data(), 8},
      {22, self_->GetGoodsPack(14).data(), 5},
      {24, self_->GetGoodsPack(15).data(), 1},
      {25, self_->GetGoodsPack(16).data(), 3},
      {27, client_->GetGoodsPack(4).data(), 5},
      {30, self_->GetGoodsPack(7).data(), 0},  // no safe-box size given yet
      {31, self_->GetGoodsPack(8).data(), 2},
      {34, nullptr, 0},
      {40, g_ClientGoodBufMgr.GetBuf(), CClientGoodBufMgr::kMaxGoods},  // the buffer's limit
      {41, self_->GetGoodsPack(17).data(), 2},
      {42, self_->GetGoodsPack(18).data(), 9},
      {43, self_->GetGoodsPack(19).data(), 8},
      {47, bag, 43},
      {51, self_->GetGoodsPack(20).data(), 1},
      {52, nullptr, 0},
      {-1, nullptr, 0},
      {60, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pack);
    EXPECT_EQ(CCtrlGoodIcon::FindPackHead(c.pack), c.head);
    EXPECT_EQ(CCtrlGoodIcon::FindPackMax(c.pack), c.size);
  }
}

// A pack's size is worked out on each call. Mode 1 cuts pack 9 from 39 slots to 2, and the safe
// box follows its size byte only up to the 30 records of its store, so 200 gives 30.
TEST_F(ItemsTest, SizesThatFollowModesAndCounts) {
  CCtrlGoodIcon::PackMode(9) = 1;
  EXPECT_EQ(CCtrlGoodIcon::FindPackMax(9), 2);
  self_->m_bySafeBoxSize = 12;
  EXPECT_EQ(CCtrlGoodIcon::FindPackMax(30), 12);
  self_->m_bySafeBoxSize = 200;
  EXPECT_EQ(CCtrlGoodIcon::FindPackMax(30), 30);
  // The client buffer offers every place up to its limit, also the empty ones a good is dropped on.
  g_ClientGoodBufMgr.InitBuf(2, false);
  CCtrlGoodIcon::PackCount(40) = 1;
  EXPECT_EQ(CCtrlGoodIcon::FindPackMax(40), 2);

  std::vector<CGoodRecord>& shop = TalkRecord().m_goodsMenu;  // the NPC's goods list
  shop.resize(4);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(18), shop.data());
  EXPECT_EQ(CCtrlGoodIcon::FindPackMax(18), 4);
}

// Slot 2 of pack 6 is record 36 + 2 = 38 of pack 47. Pack 1 ends at record 35, so a search there
// does not see the good.
TEST_F(ItemsTest, ShortcutCellIsABagRecord) {
  Put(6, 2, {.id = 7, .stdMode = 1});
  EXPECT_EQ(At(47, 38).Wire().id, 7u);
  EXPECT_TRUE(CCtrlGoodIcon::PackHasStdMode(47, 1));
  EXPECT_FALSE(CCtrlGoodIcon::PackHasStdMode(1, 1));
}

// 19 is the answer for "no pair". It lies just past the equipment's slots 0 to 18, so it cannot be
// mistaken for one. Slot 4 gets it from GetMainSlot because it is itself the main slot of its
// pair.
TEST_F(ItemsTest, PairedSlotsBothWays) {
  const int pairs[][2] = {{4, 11}, {9, 10}, {3, 13}, {7, 12}, {8, 14}, {1, 15}, {6, 18}};
  for (const auto& p : pairs) {
    EXPECT_EQ(CCtrlGoodIcon::GetPairedSlot(p[0]), p[1]);
    EXPECT_EQ(CCtrlGoodIcon::GetMainSlot(p[1]), p[0]);
  }
  EXPECT_EQ(CCtrlGoodIcon::GetPairedSlot(0), 19);
  EXPECT_EQ(CCtrlGoodIcon::GetMainSlot(4), 19);
}

// Three rules meet here: in pack 1 the record's lock byte decides, pack 12 is locked even with
// nothing put into the slot, and in pack 8 the mode decides whether the same lock byte counts, not
// in mode 1 but in mode 3.
TEST_F(ItemsTest, LockedByPackAndByRecord) {
  Put(1, 0, {.id = 1, .stdMode = 1});
  CCtrlGoodIcon* icon = Icon(1, 0);
  EXPECT_FALSE(icon->IsLocked());
  At(1, 0).SetLockByte(0x01);
  EXPECT_TRUE(icon->IsLocked());
  CCtrlGoodIcon* other = Icon(12, 0);
  EXPECT_TRUE(other->IsLocked());
  CCtrlGoodIcon* stall = Icon(8, 0);
  Put(8, 0, {.id = 2, .stdMode = 1}).SetLockByte(0x01);
  CCtrlGoodIcon::PackMode(8) = 1;
  EXPECT_FALSE(stall->IsLocked());
  CCtrlGoodIcon::PackMode(8) = 3;
  EXPECT_TRUE(stall->IsLocked());
}

TEST_F(ItemsTest, TheHouseTutorialHandsOutOnlyItsGiftMaterial) {
  struct Case {
    int key;
    WORD looks;
  };
  const Case cases[] = {{12, 2089}, {15, 1379}, {17, 1373}};
  Put(1, 0, {.id = 1, .stdMode = 1, .looks = 533});
  CCtrlGoodIcon* other = Icon(1, 0);
  CCtrlGoodIcon* gift = Icon(7, 3);
  CCtrlGoodIcon* empty = Icon(1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The cell is refilled with the material of this step; the icon made before the loop finds it
    // because it refers to the pack and slot.
    Put(7, 3, {.id = 2, .stdMode = 351, .looks = c.looks});
    g_HomeGuide.SetStep(c.key);
    ASSERT_TRUE(g_HomeGuide.IsRunning());
    EXPECT_EQ(gift->GetGood(), &At(7, 3));
    EXPECT_EQ(other->GetGood(), nullptr) << "every other good is out of reach";
    EXPECT_TRUE(other->NoRefGood());
    EXPECT_EQ(empty->GetGood(), &At(1, 1)) << "an empty cell stays a cell";
  }
  g_HomeGuide.SetStep(13);
  EXPECT_EQ(other->GetGood(), &At(1, 0)) << "other steps hide nothing";
  // The guide is global, so a step left running would hide goods from other tests as well.
  g_HomeGuide.Clear();
  EXPECT_EQ(other->GetGood(), &At(1, 0));
}

// The NPC's buy list where the program opens it, its basket holding goods worth 80 of the
// player's 50: a click on a stackable good asks for the split dialog with a limit of nothing.
class PackTableOnStage : public stagetest::GameStageRig {
 protected:
  // The goods list outlives the fixture, and the pack table test expects pack 18 to be empty.
  void TearDown() override {
    TalkRecord().m_goodsMenu.clear();
    GameStageRig::TearDown();
  }
  static void Make(CGoodRecord& good, DWORD id, WORD count) {
    good.SetId(id);
    good.SetStdMode(255);
    good.SetCount(count);
    good.SetPrice(10);
  }
};

// The limit is the money left after the basket, divided by the price. 50 - 8 * 10 is below zero
// and gives 0 instead of a negative number; with 2 pieces in the basket, 50 - 20 = 30 buys 3 at 10
// each.
TEST_F(PackTableOnStage, ShopLimitIsZeroWhenMoreIsCommittedThanOwned) {
  std::vector<CGoodRecord>& shop = TalkRecord().m_goodsMenu;
  shop.assign(2, CGoodRecord{});
  Make(shop[0], 9, 20);
  g_pSelfData->m_character.m_record.money = 50;
  root_->Msg(781, 1, 0);
  auto* trade = Find<CNpcTradeWndS>();
  ASSERT_NE(trade, nullptr);
  root_->Msg(kCmdNewPackWnd, 0, 0);  // the bag that opened over the window is closed
  Frame();
  CGoodRecord& basket = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackSubmit)[0];
  Make(basket, 5, 8);
  ClickOn(trade->GetGoodsIcon(0));
  Frame();
  std::vector<uitest::StageRoot::Command> limit = RootCommands(CCtrlGoodIcon::kCmdSplitLimit);
  ASSERT_EQ(limit.size(), 1u);
  EXPECT_EQ(limit[0].first, 0);
  std::vector<uitest::StageRoot::Command> split = RootCommands(CCtrlGoodIcon::kCmdSplitDialog);
  ASSERT_FALSE(split.empty());
  // The split dialog is asked for with the number of the pack clicked on, 18 for the NPC's goods
  // list.
  EXPECT_EQ(split[0].first, 18);

  // The commands of the first click are dropped so that exactly one limit, that of the second
  // click, is counted below.
  stage_->commands.clear();
  basket.SetCount(2);  // worth 20
  ClickOn(trade->GetGoodsIcon(0));
  Frame();
  limit = RootCommands(CCtrlGoodIcon::kCmdSplitLimit);
  ASSERT_EQ(limit.size(), 1u);
  EXPECT_EQ(limit[0].first, 3);
}

TEST(SingleDoubleMark, FollowsTheShapeByteOrTheTemplateName) {
  g_XmlSimItemMgr.LoadXmlText(R"(<t><item Name="单人床" Index="3" StdMode="28"/>
      <item Name="双人床" Index="4" StdMode="28"/><item Name="木椅" Index="5" StdMode="29"/></t>)");
  struct Case {
    WORD stdMode;
    BYTE kind, variant;
    WORD fengShui;
    int mark;
  };
  // StdMode 350 is marked by its variant: 1 gives 3254, 2 gives 3255. StdMode 28 and 29 look up
  // the template whose Index equals the fengShui word and go by its name. The good of StdMode 29
  // with word 4 finds a template of StdMode 28, so the two StdModes need not agree.
  const Case cases[] = {
      {350, 0, 1, 0, 3254}, {350, 0, 2, 0, 3255}, {350, 0, 3, 0, 0},
      {28, 0, 0, 3, 3254},  {29, 0, 0, 4, 3255},  {28, 0, 0, 5, 0},
      {28, 0, 0, 9, 0},  // no such template
      {28, 1, 0, 3, 0},  // a pet record has no template word
      {10, 0, 1, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stdMode << "/" << int(c.kind) << "/" << c.fengShui);
    GoodWire wire{};
    wire.id = 1;
    wire.kind = c.kind;
    wire.StdMode = c.stdMode;
    wire.variant = c.variant;
    wire.fengShui = c.fengShui;
    CGoodRecord good;
    good.SetWire(reinterpret_cast<const BYTE*>(&wire), true);
    EXPECT_EQ(CCtrlGoodIcon::SingleDoubleMark(good), c.mark);
  }
  // The templates were loaded into a global manager and must not reach other tests.
  g_XmlSimItemMgr.Clear();
}

}  // namespace
}  // namespace itemstest
