// The bag and its hot-sale pop-up beside a trade, on the kit's whole installation at the two
// screen sizes the settings offer: a player trade, an NPC's shop or his sale form opens with the
// bag open or opens it, and the two stand clear of each other while the pop-up stays on the
// screen beside the bag, until after the trade ends; wherever the bag goes, by a drag or by the
// program, the pop-up takes its side again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "items/CtrlGoodIcon.h"
#include "items/NewPackWnd.h"
#include "items/PackStyleHelper.h"
#include "quests/NpcTradeWnd.h"
#include "support/BareGood.h"
#include "support/GameStageRig.h"
#include "trade/HotSaleWnds.h"
#include "trade/TradeWndQ.h"
#include "ui/ButtonS.h"

namespace {

constexpr int kCmdNewPack = 4360;
constexpr int kMoveWindow = 3;

RECT ScreenRect(const CControl& c) {
  return {c.m_nScreenX, c.m_nScreenY, c.m_nScreenX + c.m_nWidth, c.m_nScreenY + c.m_nHeight};
}
bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class BagBesideTrade : public stagetest::GameStageRig, public testing::WithParamInterface<SIZE> {
 protected:
  BagBesideTrade() { screen_ = GetParam(); }
  // The bag of the new style, whichever style a test before left set.
  void SetUp() override {
    g_PackStyleHelper.SetClassic(false);
    GameStageRig::SetUp();
  }

  CNewPackWnd* OpenBag() {
    auto* bag = OpenBy<CNewPackWnd>(kCmdNewPack);
    FrameWithPicturesLoaded();
    return bag;
  }
  // The pop-up stands wholly on the screen, at the bag's top, right against one of its sides,
  // and its "more" button takes the pointer.
  void ExpectPopUpBesideTheBag(const CNewPackWnd& bag) {
    auto* popup = Find<CHotSaleItemWnd>();
    ASSERT_NE(popup, nullptr);
    const RECT r = ScreenRect(*popup);
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, screen_.cx);
    EXPECT_EQ(r.top, bag.m_nScreenY);
    EXPECT_TRUE(r.left == bag.m_nScreenX + bag.m_nWidth || r.right == bag.m_nScreenX)
        << "the pop-up at x " << r.left << ", the bag at x " << bag.m_nScreenX;
    CCtrlButtonS* more = popup->GetMoreButton();
    PointIn(*more, more->m_nWidth / 2, more->m_nHeight / 2);
    EXPECT_EQ(root_->m_pHoverWnd, more) << "the pop-up's more button takes the pointer";
  }
  // No slot of the bag lies under the trade: the pointer on each slot rests on the bag.
  void ExpectBagSlotsTakeThePointer(const CNewPackWnd& bag, const CControl& trade) {
    const auto& grid = bag.BagGrid();
    for (std::size_t slot = 0; slot < grid.size(); ++slot) {
      CCtrlGoodIcon* icon = grid[slot];
      EXPECT_FALSE(Overlap(ScreenRect(*icon), ScreenRect(trade))) << "slot " << slot << " lies under the trade";
      PointIn(*icon, icon->m_nWidth / 2, icon->m_nHeight / 2);
      const CControl* hover = root_->m_pHoverWnd;
      EXPECT_TRUE(hover == &bag || bag.IsAncestorOf(hover)) << "slot " << slot;
    }
  }
};

// A player trade, an NPC's shop and his sale form, each as the server opens it, with the bag
// open before or opened by the trade.
TEST_P(BagBesideTrade, TheTradeAndTheBagStandClearAndThePopUpStaysBesideTheBag) {
  struct Case {
    const char* name;
    std::function<void()> open;
    std::function<CCtrlWindowS*()> find;
  };
  const Case cases[] = {
      {"player trade", [] { Handle(673, "Bob"); }, [this] { return Find<CTradeWndQ>(); }},
      {"NPC shop",
       [] {
         constexpr WORD kGoods = 2;
         constexpr WORD kBuyList = 1;
         Handle(645, BareGood(501) + BareGood(502), 7, kGoods, kBuyList);
       },
       [this] { return Find<CNpcTradeWndS>(); }},
      {"sale form", [] { Handle(646); }, [this] { return Find<CNpcTradeWndQ>(); }},
  };
  for (const Case& c : cases) {
    for (const bool bagFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (bagFirst ? ", the bag open before" : ", the bag opened by it"));
      ReenterGameStage();
      if (bagFirst) {
        ASSERT_NE(OpenBag(), nullptr);
      }
      c.open();
      FrameWithPicturesLoaded();
      CCtrlWindowS* trade = c.find();
      auto* bag = Find<CNewPackWnd>();
      ASSERT_NE(trade, nullptr);
      ASSERT_NE(bag, nullptr);
      EXPECT_GE(trade->m_nScreenX, 0);
      EXPECT_LE(trade->m_nScreenX + trade->m_nWidth, screen_.cx);
      EXPECT_FALSE(Overlap(bag->BesideGroupRect(), ScreenRect(*trade))) << "the bag or its pop-up under the trade";
      ExpectPopUpBesideTheBag(*bag);
      ExpectBagSlotsTakeThePointer(*bag, *trade);

      ClickOn(trade->m_pCloseBtn);
      Frame();
      EXPECT_EQ(c.find(), nullptr) << "the trade ends";
      ExpectPopUpBesideTheBag(*bag);
    }
  }
}

// The bag dragged by its caption to either edge of the screen, and moved there by its command:
// the pop-up goes to the side where the screen has room.
TEST_P(BagBesideTrade, ThePopUpTakesItsSideAgainWheneverTheBagMoves) {
  CNewPackWnd* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  struct Case {
    const char* how;
    bool byCommand;
    bool toTheRight;
  };
  const Case cases[] = {
      {"dragged to the right edge", false, true}, {"dragged to the left edge", false, false},
      {"moved to the right edge by its command", true, true}, {"moved to the left edge by its command", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // A pixel from the edge: the command's position code counts -1 from the right edge.
    const int x = c.toTheRight ? screen_.cx - bag->m_nWidth - 1 : 1;
    if (c.byCommand) {
      const auto code = static_cast<WORD>(c.toTheRight ? -1 : 1);
      root_->Msg(kCmdNewPack, kMoveWindow, MAKELPARAM(code, static_cast<WORD>(40)));
    } else {
      const int grabX = bag->m_nScreenX + 60;
      const int grabY = bag->m_nScreenY + 10;
      DragFromTo(grabX, grabY, grabX + x - bag->m_nScreenX, grabY);
    }
    Frame();
    EXPECT_EQ(bag->m_nScreenX, x);
    ExpectPopUpBesideTheBag(*bag);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BagBesideTrade, testing::Values(SIZE{800, 600}, SIZE{1024, 768}),
                         [](const testing::TestParamInfo<SIZE>& info) {
                           return std::to_string(info.param.cx) + "x" + std::to_string(info.param.cy);
                         });

}  // namespace
