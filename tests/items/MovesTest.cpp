// Moves between packs: pick-up, drop, merge, split, return and clear, with the requests sent.
#include <functional>
#include <map>
#include <random>

#include "quests/NewbieGuide.h"
#include "support/ItemsFixture.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace itemstest {
namespace {

// Splitting off all 5 pieces of a stack is the same as picking it up: the mouse gets state 1 and
// the cell is emptied. A partial split gives state 3 and leaves the rest behind, so 5 taken from 8
// leaves 3 in the cell.
TEST_F(ItemsTest, SplittingTheWholeStackCarriesTheGood) {
  CGoodRecord& five = Put(1, 0, {.id = 5, .stdMode = 255, .count = 5});
  CCtrlGoodIcon::SplitOnMouse(&five, 1, 0, 5);
  EXPECT_EQ(Mouse().state, 1);
  EXPECT_TRUE(At(1, 0).IsEmpty());

  // The five from the first half is still on the mouse, and the second split has to start from an
  // empty one.
  ClearMouse();
  CGoodRecord& eight = Put(1, 1, {.id = 8, .stdMode = 255, .count = 8});
  CCtrlGoodIcon::SplitOnMouse(&eight, 1, 1, 5);
  EXPECT_EQ(Mouse().state, 3);
  EXPECT_EQ(Mouse().good.Wire().count, 5);
  EXPECT_EQ(At(1, 1).Wire().count, 3);
  EXPECT_EQ(Mouse().srcSlot, 1);
}

TEST_F(ItemsTest, PickingUpTheGuideItemFinishesTheTutorialsPickUpStep) {
  // The class must be set before the guide steps, because the guide item is chosen by it.
  self_->m_character.m_record.classId = 1;
  CMainGuide.SetStep(2);  // built for the class: the guide item is 558
  CMainGuide.SetStep(10);
  Put(1, 0, {.id = 5, .looks = 533});
  Put(1, 1, {.id = 6, .looks = 558});
  // Setting the steps may send requests too; from here on only those of the two pick-ups count.
  requests_.clear();
  Icon(1, 0)->TackMouse();
  EXPECT_TRUE(requests_.empty()) << "another good";
  ClearMouse();
  Icon(1, 1)->TackMouse();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.id, 834) << "the finished step is reported";
  EXPECT_EQ(requests_[0].header.at6, 11);
  CMainGuide.Clear();
}

// The stack drops to 6 when 2 are split off and is 8 again after the drop. Both halves are settled
// in the client, so the server hears nothing of it.
TEST_F(ItemsTest, SplitPartBackOnItsStackAddsWithoutRequest) {
  CGoodRecord& stack = Put(1, 3, {.id = 8, .stdMode = 255, .count = 8});
  CCtrlGoodIcon::SplitOnMouse(&stack, 1, 3, 2);
  Icon(1, 3)->TackMouse();
  EXPECT_EQ(At(1, 3).Wire().count, 8);
  EXPECT_EQ(Mouse().state, 0);
  EXPECT_TRUE(requests_.empty());
}

// The client does not place the part itself: it sends the request, puts the 2 pieces back on the
// stack (6 + 2 = 8) and frees the mouse.
TEST_F(ItemsTest, SplitPartOnAnEmptyBagCellAsksTheServerAndShowsItBack) {
  CGoodRecord& stack = Put(1, 3, {.id = 8, .stdMode = 255, .count = 8});
  CCtrlGoodIcon::SplitOnMouse(&stack, 1, 3, 2);
  Icon(1, 10)->TackMouse();
  ASSERT_EQ(RequestIds(), std::vector<int>{4112});
  const Request& r = requests_[0];
  EXPECT_EQ(r.header.value, 8);
  EXPECT_EQ(r.Dword(6), 0u);
  EXPECT_EQ(r.header.at10, 2);
  // The length has to be given, since a string built from the literal alone would end at the first
  // zero byte and be empty.
  EXPECT_EQ(r.body, std::string("\0\0", 2));
  EXPECT_EQ(At(1, 3).Wire().count, 8);
  EXPECT_EQ(Mouse().state, 0);
}

// Bytes 6 to 9 of the header hold source pack, target pack, source slot and target slot, here 1,
// 4, 5 and 0. The mouse is free as soon as the request is out, while the good belongs to the
// pending move.
TEST_F(ItemsTest, BagGoodOnAnEquipmentSlotSendsTheMove) {
  Put(1, 5, {.id = 21, .stdMode = 10});
  Icon(1, 5)->TackMouse();
  ASSERT_EQ(Mouse().state, 1);
  Icon(4, 0)->TackMouse();
  ASSERT_EQ(RequestIds(), std::vector<int>{1000});
  const Request& r = requests_[0];
  EXPECT_EQ(r.header.value, 21);
  EXPECT_EQ(r.Byte(6), 1);
  EXPECT_EQ(r.Byte(7), 4);
  EXPECT_EQ(r.Byte(8), 5);
  EXPECT_EQ(r.Byte(9), 0);
  EXPECT_TRUE(self_->m_helper.CheckSubmit());
  EXPECT_EQ(Mouse().state, 0);
}

// The pack in the request can differ from the one the good was dropped on. A good of StdMode 10
// dropped on pack 7 is sent to pack 1, and one of StdMode 400 dropped on pack 1 is sent to pack 7
// when it comes from the safe box.
TEST_F(ItemsTest, TargetPackFollowsTheGoodsKind) {
  struct Case {
    int srcPack;
    WORD stdMode;
    int dstPack;
    int sentPack;
  };
  const Case cases[] = {
      {7, 400, 1, 1},    // resource bag to a bag cell keeps the bag
      {30, 10, 7, 1},    // safe box to the resource bag: StdMode below 351 goes to the bag
      {30, 400, 1, 7},   // and above to the resource bag
      {30, 250, 7, 7},   // pets keep the pack they were dropped on
  };
  // Without a size the safe box has no slots, and the cases that start in pack 30 would have
  // nothing to pick up.
  self_->m_bySafeBoxSize = 30;
  for (const Case& c : cases) {
    // The trace number joins both values: pack 30 with StdMode 400 reads 30400.
    SCOPED_TRACE(c.srcPack * 1000 + c.stdMode);
    requests_.clear();
    NextMove();
    Put(c.srcPack, 2, {.id = 40, .stdMode = c.stdMode});
    Icon(c.srcPack, 2)->TackMouse();
    Icon(c.dstPack, 9)->TackMouse();
    ASSERT_EQ(RequestIds(), std::vector<int>{1000});
    EXPECT_EQ(requests_[0].Byte(7), c.sentPack);
    // Two of the cases drop on slot 9 of pack 1, so mouse and target cell are emptied to keep one
    // case from meeting the good of another.
    ClearMouse();
    At(c.dstPack, 9).SetId(0);
  }
}

// The refusal happens in the client: the gem returns to its cell with an alert and no request.
// Pack 47 starts at the same record as pack 1, so slot 0 is the same cell in both.
TEST_F(ItemsTest, GemOnAHolelessWeaponGoesBack) {
  Put(1, 0, {.id = 30, .stdMode = 272, .count = 1});
  Put(1, 1, {.id = 31, .stdMode = 10});
  Icon(1, 0)->TackMouse();
  Icon(1, 1)->TackMouse();
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"宝石只能镶嵌到打好孔的武器、衣服、帽子上！"});
  EXPECT_EQ(Mouse().state, 0);
  EXPECT_EQ(At(47, 0).Wire().id, 30u);
  EXPECT_TRUE(requests_.empty());
}

// Where a good goes depends on its recorded source pack. Good 50 has pack 1 recorded and lands in
// the first free bag cell; both submit slots and the count end up empty.
TEST_F(ItemsTest, ReturnItemsEmptiesTheSubmitGrid) {
  Put(13, 0, {.id = 50, .stdMode = 1}).SetSrcPack(1);
  Put(13, 1, {.id = 51, .stdMode = 1});  // no recorded source: it vanishes
  CCtrlGoodIcon::PackCount(13) = 2;
  CCtrlGoodIcon::ReturnItems(13, 0);
  EXPECT_EQ(CCtrlGoodIcon::PackCount(13), 0);
  EXPECT_TRUE(At(13, 0).IsEmpty());
  EXPECT_TRUE(At(13, 1).IsEmpty());
  EXPECT_EQ(At(47, 0).Wire().id, 50u);
}

// All 43 records are filled, the 36 bag cells and the 7 shortcut cells, so the returned good finds
// no room and is carried by the mouse as a whole good.
TEST_F(ItemsTest, ReturnedGoodStaysOnTheMouseWhenTheBagIsFull) {
  for (int slot = 0; slot < 43; ++slot) Put(47, slot, {.id = 100u + slot, .stdMode = 1});
  Put(13, 0, {.id = 50, .stdMode = 1}).SetSrcPack(1);
  CCtrlGoodIcon::PackCount(13) = 1;
  CCtrlGoodIcon::ReturnItems(13, 0);
  EXPECT_EQ(Mouse().state, 1);
  EXPECT_EQ(Mouse().good.Wire().id, 50u);
}

// Removing good 1 of three shows the two layouts. A compact buffer moves goods 2 and 3 up and
// counts 2; the other one empties the place, keeps the rest where they are and still counts 3.
TEST_F(ItemsTest, ClearItemsInTheGoodBufferByCompactFlag) {
  for (bool compact : {false, true}) {
    SCOPED_TRACE(compact);
    g_ClientGoodBufMgr.InitBuf(40, compact);
    // The 40 asked for is cut to the buffer's own maximum.
    EXPECT_EQ(g_ClientGoodBufMgr.GetLimit(), 32);
    for (DWORD id = 1; id <= 3; ++id) {
      Put(1, static_cast<int>(id), {.id = id, .stdMode = 1});
      g_ClientGoodBufMgr.PutGood(id, false);
    }
    ASSERT_EQ(g_ClientGoodBufMgr.GetCount(), 3);
    CCtrlGoodIcon::ClearItems(40, 1);
    CGoodRecord* buf = g_ClientGoodBufMgr.GetBuf();
    if (compact) {
      EXPECT_EQ(g_ClientGoodBufMgr.GetCount(), 2);
      EXPECT_EQ(buf[0].Wire().id, 2u);
      EXPECT_EQ(buf[1].Wire().id, 3u);
    } else {
      EXPECT_EQ(g_ClientGoodBufMgr.GetCount(), 3);
      EXPECT_TRUE(buf[0].IsEmpty());
    }
    // An id of 0 clears the whole pack, so the second round starts from an empty buffer.
    CCtrlGoodIcon::ClearItems(40, 0);
  }
}

TEST_F(ItemsTest, SubmitGridModesLimitTheGoods) {
  struct Case {
    int mode;
    int before;
    bool accepted;
  };
  // Mode 4 refuses a second good, mode 12 takes a second but not a third, and mode 0 still takes
  // the 32nd, which fills the grid's last slot.
  const Case cases[] = {{4, 1, false}, {12, 1, true}, {12, 2, false}, {0, 31, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 100 + c.before);
    CCtrlGoodIcon::ClearItems(13, 0);
    for (int i = 0; i < c.before; ++i) Put(13, i, {.id = 900u + i, .stdMode = 1});
    CCtrlGoodIcon::PackMode(13) = c.mode;
    CCtrlGoodIcon::PackCount(13) = c.before;
    Put(1, 0, {.id = 60, .stdMode = 1});
    Icon(1, 0)->TackMouse();
    // The goods already there fill slots 0 to before - 1, so this is the first free one.
    Icon(13, c.before)->ReserveItem();
    EXPECT_EQ(CCtrlGoodIcon::PackCount(13), c.before + (c.accepted ? 1 : 0));
    EXPECT_EQ(Mouse().state, c.accepted ? 0 : 1);
    // Pack 0 is the mouse: a refused good still held there goes back, and the next case can pick
    // up its own.
    CCtrlGoodIcon::ReturnItems(0, 0);
  }
}

// Slot 11 is the pair of slot 4. Dropping the hat there counts as no move: it returns to slot 4
// and no request goes out.
TEST_F(ItemsTest, HatTakenOffOntoItsFashionSlotGoesBack) {
  Put(4, 4, {.id = 70, .stdMode = 24});
  Icon(4, 4)->TackMouse();
  Icon(4, 11)->TackMouse();
  EXPECT_EQ(At(4, 4).Wire().id, 70u);
  EXPECT_EQ(Mouse().state, 0);
  EXPECT_TRUE(requests_.empty());
}

// Pack -1 stands for the pending move. Returning it ends the submission and puts the good back
// into its source slot, which is what a refusal by the server needs.
TEST_F(ItemsTest, RefusedMoveReturnsTheGood) {
  Put(1, 5, {.id = 21, .stdMode = 10});
  Icon(1, 5)->TackMouse();
  Icon(4, 0)->TackMouse();
  ASSERT_TRUE(self_->m_helper.CheckSubmit());
  CCtrlGoodIcon::ReturnItems(-1, 0);
  EXPECT_FALSE(self_->m_helper.CheckSubmit());
  EXPECT_EQ(At(47, 5).Wire().id, 21u) << "back in the slot it was taken from";
}

TEST_F(ItemsTest, MoveWithinHalfASecondIsRefusedWithANote) {
  Put(1, 0, {.id = 1, .stdMode = 10});
  Put(1, 1, {.id = 2, .stdMode = 10});
  Icon(1, 0)->TackMouse();
  Icon(4, 0)->TackMouse();
  // The first move is closed so that the second is refused for its timing alone and not because
  // another is still pending. The clock is not moved between the two.
  self_->m_helper.EndSubmit();
  Icon(1, 1)->TackMouse();
  Icon(4, 1)->TackMouse();
  EXPECT_EQ(RequestIds(), std::vector<int>{1000});
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"你操作太快，请稍后再试"});
}

// A move the client itself refuses (too soon after the last one, the busy byte, the input
// hold) sends nothing and leaves the mouse good and the packs as they were, for a whole good
// moved to the equipment, a split part moved onto a stack of the safe box and a split part
// moved to the exchange return window.
TEST_F(ItemsTest, ARefusedMoveKeepsTheGoodOnTheMouse) {
  struct Refusal {
    const char* name;
    std::function<void(CSelfData&)> set;
  };
  // Every round starts just after another move, so the time limit applies to all three. Only the
  // first gives the note, which means the busy byte and the input hold are checked before the
  // time.
  const Refusal refusals[] = {
      {"too soon", [](CSelfData&) {}},
      {"busy", [](CSelfData& self) { self.m_character.m_record.busyByte = 1; }},
      {"input hold", [](CSelfData& self) { self.m_character.m_nInputHold = 1; }},
  };
  struct Drop {
    const char* name;
    int pack;
    int slot;
    int split;  // pieces split off the bag's stack, 0 for the whole equipment good
  };
  const Drop drops[] = {{"to the equipment", 4, 0, 0}, {"onto a safe-box stack", 30, 0, 2}, {"to the exchange return", 9, 0, 2}};
  self_->m_bySafeBoxSize = 30;
  for (const Refusal& refusal : refusals) {
    for (const Drop& drop : drops) {
      SCOPED_TRACE(std::string(refusal.name) + " " + drop.name);
      NextMove();
      // Pack 47 covers both the bag and the shortcut cells; what the previous round left must not
      // add to the counts checked below.
      for (int pack : {47, 4, 30}) CCtrlGoodIcon::ClearItems(pack, 0);
      Put(1, 0, {.id = 1, .stdMode = 10});
      Put(1, 1, {.id = 2, .stdMode = 255, .count = 8});
      Put(30, 0, {.id = 3, .stdMode = 255, .count = 4});
      // A move just sent and answered: the next one within 500 ms is refused.
      ASSERT_TRUE(self_->m_helper.Submit(&At(1, 5), 1, 5, 4, 5, false));
      self_->m_helper.EndSubmit();
      refusal.set(*self_);
      if (drop.split == 0)
        Icon(1, 0)->TackMouse();
      else
        CCtrlGoodIcon::SplitOnMouse(&At(1, 1), 1, 1, drop.split);
      requests_.clear();
      EXPECT_FALSE(Icon(drop.pack, drop.slot)->TackMouse());
      EXPECT_TRUE(requests_.empty());
      EXPECT_FALSE(self_->m_helper.IsSubmitting());
      EXPECT_EQ(Mouse().state, drop.split == 0 ? 1 : 3);
      EXPECT_EQ(Mouse().good.Wire().id, drop.split == 0 ? 1u : 2u);
      EXPECT_EQ(Mouse().good.GetMoveCount(), drop.split == 0 ? 1 : 2);
      // The 2 split pieces are still on the mouse, so the stack shows 8 - 2 = 6. The safe-box
      // stack must stay at 4, as adding the pieces there before a request is sent would double
      // them.
      if (drop.split != 0) {
        EXPECT_EQ(At(1, 1).Wire().count, 6);
      }
      EXPECT_EQ(At(30, 0).Wire().count, 4);
      EXPECT_EQ(TakeAlerts(), std::string(refusal.name) == "too soon"
                                  ? std::vector<std::string>{"你操作太快，请稍后再试"}
                                  : std::vector<std::string>{})
          << "only a move too soon says why";
      // The held good leaves the mouse before the next round, and the two refusal fields are reset
      // because they live in the shared self data and would spoil the next round's preparing move.
      CCtrlGoodIcon::ReturnItems(0, 0);
      self_->m_character.m_record.busyByte = 0;
      self_->m_character.m_nInputHold = 0;
    }
  }
}

// A refused move with its slot taken, the bag full and another good on the mouse: the pending
// good waits for room instead of vanishing, and the next bag change places it.
TEST_F(ItemsTest, ARefusalWithAFullBagAndAHeldGoodKeepsThePendingGood) {
  Put(4, 0, {.id = 7, .stdMode = 10});
  Icon(4, 0)->TackMouse();
  Icon(1, 0)->TackMouse();  // to the bag: the good is now in flight
  ASSERT_TRUE(self_->m_helper.IsSubmitting());
  // This closes every way back for good 7: the bag is full, another good sits in its old slot, and
  // the mouse takes good 8.
  for (int slot = 0; slot < 43; ++slot) Put(47, slot, {.id = 100u + slot, .stdMode = 1});
  Put(4, 0, {.id = 9, .stdMode = 10});
  Put(4, 1, {.id = 8, .stdMode = 21});
  Icon(4, 1)->TackMouse();
  ASSERT_EQ(Mouse().good.Wire().id, 8u);
  CCtrlGoodIcon::ReturnItems(-1, 0);
  EXPECT_EQ(Mouse().good.Wire().id, 8u);
  EXPECT_FALSE(self_->m_helper.IsSubmitting());
  ASSERT_EQ(game_->m_tradeData.GetWaitingGoods().size(), 1u);
  EXPECT_EQ(game_->m_tradeData.GetWaitingGoods()[0].Wire().id, 7u);
  // An id of 0 makes the record empty, which gives the waiting good exactly one place to go.
  At(47, 5).SetId(0);
  game_->m_tradeData.PlaceWaitingGoods(CCtrlGoodIcon::PackRecords(47));
  EXPECT_EQ(At(47, 5).Wire().id, 7u);
}

// Over random picks, drops, splits and refusals each good's count across the own packs, the
// mouse and the pending move stays the same.
TEST_F(ItemsTest, RandomMovesKeepEveryGoodsCount) {
  const int packs[] = {1, 6, 4, 7};
  // The sum runs over pack 47 instead of packs 1 and 6, which are parts of it and would be counted
  // twice.
  auto total = [&] {
    std::map<DWORD, int> counts;
    for (int pack : {47, 4, 7})
      for (int i = 0; i < CCtrlGoodIcon::FindPackMax(pack); ++i)
        if (!At(pack, i).IsEmpty()) counts[At(pack, i).Wire().id] += At(pack, i).GetMoveCount();
    if (Mouse().state != 0) counts[Mouse().good.Wire().id] += Mouse().good.GetMoveCount();
    const CSelfHelper::SubmitRecord& pending = self_->m_helper.GetSubmit();
    // A pending good marked as in place still lies in its pack and was counted there; only one
    // that has left its pack is added.
    if (self_->m_helper.IsSubmitting() && !pending.goodInPlace) counts[pending.good.Wire().id] += pending.good.GetMoveCount();
    return counts;
  };
  Put(1, 0, {.id = 1, .stdMode = 255, .count = 9});
  Put(1, 1, {.id = 2, .stdMode = 10});
  Put(7, 0, {.id = 3, .stdMode = 400, .count = 4});
  Put(6, 0, {.id = 4, .stdMode = 255, .count = 3});
  const auto before = total();
  // The fixed seed repeats the same sequence on each run, so the step number of a failure can be
  // reached again.
  std::mt19937 random(7);
  for (int step = 0; step < 400; ++step) {
    const int pack = packs[random() % 4];
    const int slot = static_cast<int>(random() % 7);
    switch (random() % 4) {
      case 0:
      case 1:
        Icon(pack, slot)->TackMouse();
        break;
      case 2:
        // A split needs a free mouse and a filled cell. Taking 1 to 3 pieces can also reach the
        // whole of a small stack, which covers the carried-good path.
        if (Mouse().state == 0 && !At(pack, slot).IsEmpty())
          CCtrlGoodIcon::SplitOnMouse(&At(pack, slot), pack, slot, 1 + static_cast<int>(random() % 3));
        break;
      default:
        // 600 ms is past the 500 ms limit between moves, so later drops can be sent again. A
        // pending move is then answered with a refusal; none is ever accepted here, which is why
        // the totals can be expected to stay equal.
        now_ += 600;
        if (self_->m_helper.CheckSubmit()) CCtrlGoodIcon::ReturnItems(-1, 0);
        break;
    }
    ASSERT_EQ(total(), before) << "step " << step;
  }
}

}  // namespace
}  // namespace itemstest
