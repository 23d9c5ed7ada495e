// The beehive window: it opens on the full cell list, places the slots, opens a sealed cell
// when the level and the honey allow, lists the essences an open cell lacks, keeps the final
// cell closed until every other cell is activated, throttles its cell-data request across the
// clock's wrap, plays effects only for open and activated cells, and draws a frame.
#include "BeehiveCells.h"
#include "GardenFixture.h"
#include "GardenTables.h"
#include "garden/GardenCellMgr.h"
#include "garden/GardenCellWnd.h"
#include "ui/ButtonS.h"
#include "world/Character.h"

namespace gardentest {
namespace {

// Each test starts at level 10 with 50 honey, exactly what Cell() asks for, so a sealed cell can
// be opened unless a case lowers one of the two. The count of sealed texts is static and outlives
// the window, so SetUp resets it to keep the tests independent of their order.
class Beehive : public GardenTest {
 protected:
  void SetUp() override {
    GardenTest::SetUp();
    CGardenCellWnd::s_nSealedTexts = 0;
    self_->m_character.m_record.level = 10;
    g_GardenMgr.m_shownInfo.honey = 50;
  }
  // The cell list as the reply to the beehive's request opens it, through the root window.
  CGardenCellWnd* OpenCells(const std::vector<GardenCellRecord>& records) {
    // An open garden window is reused. The arriving list is what creates the cell window, so the
    // slot is read after SendCells; the result is null if the slot holds no such window.
    CGardenWnd* garden = Garden() != nullptr ? Garden() : OpenGarden();
    SendCells(records);
    return dynamic_cast<CGardenCellWnd*>(garden->GetSlot(CGardenWnd::kCellSlot));
  }
  // Hands the click straight to the window's message handler, with the button as its parameter, so
  // no mouse position is involved.
  void Click(CGardenCellWnd& wnd, CControl* button) { wnd.Msg(kNtClicked, 0, CtrlParam(button)); }
  static bool Shown(const CCtrlButtonS* b) { return b->m_bShow != 0; }
  static bool Enabled(const CCtrlButtonS* b) { return b->m_bEnable != 0; }
};

TEST_F(Beehive, OpensOnTheCellListAndOpensASealedCellWhenLevelAndHoneyAllow) {
  CGardenWnd* garden = OpenGarden();
  garden->Msg(kNtClicked, 0, CtrlParam(garden->m_pBeehive));
  EXPECT_EQ(Codes(), (std::vector<int>{17, 43}));
  // Emptied so that the next check sees only what the arrival of the cell list causes.
  requests_.clear();
  CGardenCellWnd* wnd = OpenCells(Board(0));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(Codes(), (std::vector<int>{17}));
  // The window starts on cell 49, the middle of 0 to 98.
  EXPECT_EQ(g_GardenCellMgr.GetSelectCell(), 49);
  for (const auto& [slot, x, y] : {std::tuple{5, 281, 112}, std::tuple{93, 281, 512}, std::tuple{0, 61, 87}}) {
    EXPECT_EQ(CGardenCellWnd::SlotCentre(slot).x, x);
    EXPECT_EQ(CGardenCellWnd::SlotCentre(slot).y, y);
    const CCtrlButtonS* button = wnd->GetSlotButton(slot);
    ASSERT_NE(button, nullptr);
    // A button is placed by its left edge, so half its width is added before comparing it with the
    // slot's centre.
    EXPECT_EQ(button->m_nX + button->m_nWidth / 2, x);
  }
  struct Case {
    int level;
    DWORD honey;
    bool enabled;
  };
  // Both limits are inclusive: one level or one honey short disables the button, and exactly
  // enough enables it. The values change while the window is open, so each click must check them
  // again. The button is shown in each case, even when disabled.
  for (const Case c : {Case{9, 50, false}, Case{10, 49, false}, Case{10, 50, true}}) {
    self_->m_character.m_record.level = c.level;
    g_GardenMgr.m_shownInfo.honey = c.honey;
    Click(*wnd, wnd->GetSlotButton(5));
    EXPECT_TRUE(Shown(wnd->GetAction(CGardenCellWnd::kOpen)));
    EXPECT_EQ(Enabled(wnd->GetAction(CGardenCellWnd::kOpen)), c.enabled) << c.level << " " << c.honey;
    EXPECT_FALSE(Shown(wnd->GetAction(CGardenCellWnd::kActivate)));
  }
  Click(*wnd, wnd->GetAction(CGardenCellWnd::kOpen));
  ASSERT_EQ(requests_.size(), 2u);
  // Request 0 is the 17 sent when the list arrived. Opening sends 44 with 2 in P8 and the cell
  // index in P10; activating uses the same code with 3 in P8.
  EXPECT_EQ(requests_[1].Code(), 44);
  EXPECT_EQ(requests_[1].P8(), 2);
  EXPECT_EQ(requests_[1].P10(), 5);
  // The button is disabled as soon as the request is sent, without waiting for a reply.
  EXPECT_FALSE(Enabled(wnd->GetAction(CGardenCellWnd::kOpen)));
  // The close button closes it through the garden window.
  wnd->OnClickCloseButton();
  EXPECT_EQ(garden->GetSlot(CGardenWnd::kCellSlot), nullptr);
}

TEST_F(Beehive, TheNinthSealedTextOfTheRunLeavesOutTheHoneyRule) {
  CGardenCellWnd* wnd = OpenCells(Board(0));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(CGardenCellWnd::s_nSealedTexts, 1);  // the window starts on the centre cell
  // Opening the window has already used one text, so the count goes back to 0 and the loop
  // measures nine clicks of its own.
  CGardenCellWnd::s_nSealedTexts = 0;
  for (int i = 1; i <= 9; ++i) {
    Click(*wnd, wnd->GetSlotButton(3));
    const bool rule = wnd->GetFairy().GetTip().find("每获得100点财富") != std::string::npos;
    // Choosing the same slot again still builds and counts a new text: clicks 1 to 8 contain the
    // rule and the ninth does not.
    EXPECT_EQ(rule, i <= 8) << "click " << i;
  }
  EXPECT_EQ(wnd->GetFairy().GetTip(), "要打开这个蜂格需要50点蜂蜜，\n需要人物等级：10\n当前蜂蜜：50");
}

TEST_F(Beehive, AnOpenCellListsWhatTheStoreLacksAndActivatesOnlyWhenEverythingIsThere) {
  std::vector<GardenCellRecord> board = Board(2);
  board[5] = Cell(5, 1, {{1, 3}, {2, 3}});
  // The cell needs three each of plants 1 and 2. With one of plant 1 and none of plant 2 in the
  // store, the tip must report 2 and 3 missing.
  g_GardenMgr.m_fruitStore = {{1, 1, 0}};
  CGardenCellWnd* wnd = OpenCells(board);
  ASSERT_NE(wnd, nullptr);
  Click(*wnd, wnd->GetSlotButton(5));
  EXPECT_EQ(wnd->GetFairy().GetTip(),
            "要解除这个蜂格的封印，我需要这些植物制作精华：\n3个萝卜/（缺2个）\n3个白菜/（缺3个）\n需要人物等级：10");
  EXPECT_EQ(wnd->GetFairy().GetTipTime(), 7000u);
  EXPECT_TRUE(Shown(wnd->GetAction(CGardenCellWnd::kActivate)));
  EXPECT_FALSE(Enabled(wnd->GetAction(CGardenCellWnd::kActivate)));
  requests_.clear();
  // Called directly to go around the disabled button, which shows that DoActive checks the store
  // itself.
  wnd->DoActive();  // a plant missing from the store stops it
  EXPECT_TRUE(requests_.empty());
  EXPECT_TRUE(wnd->GetWaiting().empty());

  // The store now covers both needs, and 7 of plant 2 shows that a surplus is accepted. The slot
  // is clicked again so that the button and the waiting list are worked out from the new amounts.
  g_GardenMgr.m_fruitStore = {{1, 3, 0}, {2, 7, 0}};
  Click(*wnd, wnd->GetSlotButton(5));
  EXPECT_TRUE(Enabled(wnd->GetAction(CGardenCellWnd::kActivate)));
  EXPECT_EQ(wnd->GetWaiting(), std::vector<WORD>{5});
  Click(*wnd, wnd->GetAction(CGardenCellWnd::kActivate));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].Code(), 44);
  EXPECT_EQ(requests_[0].P8(), 3);
  EXPECT_EQ(requests_[0].P10(), 5);
  Preload({datakit::garden::CellLooks(datakit::garden::kFirstStyleCells, 1), 8111});
  DrawFrame();
}

TEST_F(Beehive, TheFinalCellWaitsUntilEveryOtherCellIsActivated) {
  std::vector<GardenCellRecord> board = Board(2);
  board[98] = Cell(98, 1);
  // Apart from the final cell itself, cell 40 is the only one not in state 2, so it alone keeps
  // cell 98 closed.
  board[40] = Cell(40, 3);
  CGardenCellWnd* wnd = OpenCells(board);
  ASSERT_NE(wnd, nullptr);
  Click(*wnd, wnd->GetSlotButton(98));
  EXPECT_EQ(wnd->GetFairy().GetTip(), "要获得这个最终封印蜂格的宝物，需要激活其他所有蜂格才行哦！");
  EXPECT_EQ(wnd->GetFairy().GetTipTime(), 5000u);
  EXPECT_FALSE(Enabled(wnd->GetAction(CGardenCellWnd::kActivate)));
  Click(*wnd, wnd->GetSlotButton(40));
  // The record's 150 seconds are shown as 2 minutes; the remaining half minute is dropped.
  EXPECT_EQ(wnd->GetFairy().GetTip(), "距离蜂格激活还需要2分钟。\n每来访一位玩家，将会减少\n30分钟。");
  board[40] = Cell(40, 2);
  // A 533 carries just the changed cell to the open window, while the other cells keep their
  // state. Cell 98 is then clicked again to get a tip that reflects the change.
  SendCells({board[40]}, 533);
  Click(*wnd, wnd->GetSlotButton(98));
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the tip.
  EXPECT_EQ(wnd->GetFairy().GetTip().rfind("恭喜你，你已经打开其他所有的蜂格", 0), 0u);
  EXPECT_TRUE(Enabled(wnd->GetAction(CGardenCellWnd::kActivate)));
}

// The fairy's tip time follows the chosen cell's state, except on the final cell, whose tip
// stays 5000 ms in every state.
TEST_F(Beehive, TheFairysTipTimeFollowsTheStateExceptOnTheFinalCell) {
  const struct {
    WORD state;
    DWORD other;
  } cases[] = {{0, 5000}, {1, 7000}, {2, 3000}, {3, 3000}};
  CGardenCellWnd* wnd = OpenCells(Board(0));
  ASSERT_NE(wnd, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    // Both cells get the same state in one message, so a difference in tip time can come only from
    // which cell is chosen.
    SendCells({Cell(40, c.state), Cell(98, c.state)}, 533);
    Click(*wnd, wnd->GetSlotButton(40));
    EXPECT_EQ(wnd->GetFairy().GetTipTime(), c.other);
    Click(*wnd, wnd->GetSlotButton(98));
    EXPECT_EQ(wnd->GetFairy().GetTipTime(), 5000u);
  }
}

TEST_F(Beehive, CellDataIsAskedAtMostEvery2001MsAcrossTheClocksWrapAndNotWhileVisiting) {
  // This is 256 ms before the 32-bit clock wraps, so adding 2000 gives 1744. The elapsed time
  // comes out right only by unsigned subtraction; comparing the two ticks directly would fail
  // here.
  now_ = 0xFFFFFF00u;
  CGardenCellWnd* wnd = OpenCells(Board(0));
  ASSERT_NE(wnd, nullptr);
  const auto count45 = [&] {
    return std::count_if(requests_.begin(), requests_.end(), [](const Request& r) { return r.Code() == 45; });
  };
  requests_.clear();
  now_ += 2000;
  wnd->OnDraw();
  EXPECT_EQ(count45(), 0);
  // Now 2001 ms have passed and one request may go out. The second draw at the same tick sends
  // nothing, because the first one restarted the interval.
  now_ += 1;
  wnd->OnDraw();
  wnd->OnDraw();
  EXPECT_EQ(count45(), 1);
  Visit("Bob");
  requests_.clear();
  // 5000 ms is well past the interval, so it is the visit that holds the request back.
  now_ += 5000;
  wnd->OnDraw();
  EXPECT_TRUE(requests_.empty());
}

TEST_F(Beehive, EffectsPlayForOpenAndActivatedCellsOnlyAndReuseFinishedRecords) {
  std::vector<GardenCellRecord> board = Board(0);
  CGardenCellWnd* wnd = OpenCells(board);
  ASSERT_NE(wnd, nullptr);
  const auto active = [&] {
    return std::count_if(wnd->GetEffects().begin(), wnd->GetEffects().end(), [](const CellEffect& e) { return e.active != 0; });
  };
  const auto base = active();  // the final cell's glow
  // A sealed cell and one still counting down add no effect, so the count stays at its starting
  // value; state 1 then adds exactly one, for slot 7.
  for (const WORD state : {WORD{0}, WORD{3}}) {
    board[7] = Cell(7, state);
    SendCells({board[7]}, 533);  // the reply reaches the window through the root
    EXPECT_EQ(active(), base) << state;
  }
  board[7] = Cell(7, 1);
  SendCells({board[7]}, 533);
  EXPECT_EQ(active(), base + 1);
  EXPECT_EQ(wnd->GetEffects().back().slot, 7);
  CellEffect released = wnd->GetEffects().back();
  released.Release();
  EXPECT_TRUE(released.anims.empty());
}

TEST_F(Beehive, VisitorsReadAHintAndSeeOnlyDisabledButtons) {
  Visit("Bob");
  std::vector<GardenCellRecord> board = Board(0);
  // Cell 6 is open and asks for no essences, so it is the visit that keeps its button disabled and
  // the cell out of the waiting list.
  board[6] = Cell(6, 1);
  CGardenCellWnd* wnd = OpenCells(board);
  ASSERT_NE(wnd, nullptr);
  Click(*wnd, wnd->GetSlotButton(6));
  EXPECT_EQ(wnd->GetFairy().GetTip(), "这是朋友的蜂巢");
  EXPECT_TRUE(Shown(wnd->GetAction(CGardenCellWnd::kActivate)));
  EXPECT_FALSE(Enabled(wnd->GetAction(CGardenCellWnd::kActivate)));
  EXPECT_TRUE(wnd->GetWaiting().empty());
  Click(*wnd, wnd->GetSlotButton(3));
  EXPECT_TRUE(Shown(wnd->GetAction(CGardenCellWnd::kOpen)));
  EXPECT_FALSE(Enabled(wnd->GetAction(CGardenCellWnd::kOpen)));
}

}  // namespace
}  // namespace gardentest
