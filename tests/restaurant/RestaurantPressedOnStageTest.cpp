// The restaurant's own window as a player uses it, by pointer on the game stage with the kit's
// installation: its tips where the pointer rests, the upgrade arrow and its question's answers,
// the owner line's right click and the help button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "RestaurantRig.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantWnd.h"
#include "support/ClipboardFixture.h"
#include "ui/MsgBoxS.h"
#include "ui/MultiLineTip.h"

namespace {

using restaurant_rig::RestaurantStageRig;

class RestaurantPressed : public RestaurantStageRig {
 protected:
  RestaurantPressed() { openBoxes_ = true; }  // the questions open as the player sees them

  static CRestaurant& Own() { return g_RestaurantData.GetRestaurant(true); }
  CRestaurantWnd* OpenOwnRestaurant() {
    g_RestaurantData.m_bOwn = 1;
    root_->Msg(CRestaurantWnd::kId, 1, 0);
    root_->Msg(CRestaurantWnd::kId, 100, 0);
    FrameWithPicturesLoaded();
    return Find<CRestaurantWnd>();
  }
  std::size_t RequestsOf(WORD sub) const {
    std::size_t count = 0;
    for (const Sent& sent : SentOf(886)) count += sent.header.at6 == sub ? 1 : 0;
    return count;
  }
};

// The pointer, come to rest on the window's level picture, its funds and fame lines, its clock
// and its upgrade arrow, shows each one's tip.
TEST_F(RestaurantPressed, TheMainWindowsOwnTipsShowWhereThePointerRests) {
  Own().m_info.level = 3;
  Own().m_info.funds = 1234567;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  const CControl* arrow = window->GetUpgradeButton();
  ASSERT_NE(arrow, nullptr);
  struct Case {
    POINT at;  // in the window
    const char* first;
    const char* also;
  };
  const Case cases[] = {
      {{36, 551}, "餐厅等级:3", "餐厅等级:3"},
      {{120, 566}, "当前资金:1,234,567", "累计资金:0"},
      {{120, 581}, "餐厅的总知名度", "餐厅的总知名度越高，客流量越高！"},
      {{198, 60}, "神奇的座钟", "(点击领取)"},
      {{arrow->m_nX + arrow->m_nWidth / 2, arrow->m_nY + arrow->m_nHeight / 2}, "当前状态", "升级可以获得："},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    PointAt(790, 300);
    Frame();
    PointIn(*window, c.at.x, c.at.y);
    PointIn(*window, c.at.x, c.at.y);
    const std::vector<std::string> lines = restaurant_rig::TipLineTexts();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), c.first);
    EXPECT_NE(std::ranges::find(lines, c.also), lines.end());
  }
}

// The upgrade arrow, pressed, asks for the sum of the raise; the question's Cancel sends nothing
// and its OK sends the raise once.
TEST_F(RestaurantPressed, TheUpgradeArrowAsksAndOnlyItsOkRaisesTheLevel) {
  Own().m_info.level = 3;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  constexpr WORD kRaise = 8;
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    ClickOn(window->GetUpgradeButton());
    Frame();
    const std::vector<CCtrlMsgBoxS*> boxes = g_MsgBoxMgr.GetOpenBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0]->GetRequest().strText.starts_with("餐厅等级从LV3到LV4需要资金"));
    ClickOn(ok ? boxes[0]->m_pOkButton : boxes[0]->m_pCancelButton);
    Frame();
    EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty());
    EXPECT_EQ(RequestsOf(kRaise), ok ? 1u : 0u);
  }
}

// A right click on the owner's line puts the owner's name on the clipboard; the help button opens
// the help on the restaurant's topic.
TEST_F(RestaurantPressed, TheOwnersLineCopiesItsNameAndTheHelpButtonOpensTheRestaurantsHelp) {
  std::strcpy(Own().m_info.ownerName, "Hero");
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  RightClickAt(window->m_nScreenX + 120, window->m_nScreenY + 551);
  Frame();
  EXPECT_EQ(ClipboardText(), "Hero");
  constexpr int kHelpButton = 14;
  ClickOn(window->GetPageButton(kHelpButton));
  Frame();
  const std::vector<uitest::StageRoot::Command> help = RootCommands(kCmdHelpWndQ);
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].first, 2);
  EXPECT_EQ(help[0].second, 1);
}

}  // namespace
