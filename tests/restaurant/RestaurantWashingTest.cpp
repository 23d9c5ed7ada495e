// Washing plates in the sample world's restaurants as the player does it, on the game stage:
// the dirty-dish button opens the washing page, 开始 runs a pass on the clock, and when the
// pass has run its request goes to the world, whose answers come back through the dispatcher:
// the result, 继续, and at last the clean plates; in the friend's restaurant, reached from the
// visit window's friends tab, the reward, the special events paged through, and the energy
// running out.
#include <string>
#include <vector>

#include "RestaurantRig.h"
#include "quests/NewbieGuide.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantFriendWnd.h"
#include "restaurant/RestaurantWashWnd.h"
#include "restaurant/RestaurantWnd.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"
#include "ui/MultiLineTip.h"

namespace {

constexpr WORD kWashRequest = 50;
constexpr int kFriendsPage = 8;

class WashingInTheSampleWorld : public restaurant_rig::RestaurantInTheSampleWorld {
 protected:
  // White pixels where the washing page writes its title.
  int TitlePixels(const CRestaurantWashWnd& wash) {
    const int left = wash.m_nScreenX + 94;
    const int top = wash.m_nScreenY + 18;
    return CountColour(left, top, left + 40, top + 14, 0xFFFFFFFF);
  }
  int WashRequests() const {
    int count = 0;
    for (const Sent& sent : sent_) count += sent.header.id == 886 && sent.header.at6 == kWashRequest ? 1 : 0;
    return count;
  }
  // 开始 on the washing page, frames on the clock until the pass has run and its one request has
  // gone out, then the world's answers; the step the page shows then.
  int WashAPass(CRestaurantWashWnd& wash) {
    ClickOn(wash.GetButton(CRestaurantWashWnd::kStart));
    if (wash.GetStep() != CRestaurantWashWnd::kWashing) return wash.GetStep();
    const DWORD started = GetTickCount();
    while (WashRequests() == 0 && GetTickCount() - started < 3 * CRestaurantWashWnd::kPassMs) Frame();
    EXPECT_GE(GetTickCount() - started, CRestaurantWashWnd::kPassMs) << "the request went out before the pass ran";
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(WashRequests(), 1) << "one request a pass";
    Serve();
    return wash.GetStep();
  }
  // The result of a pass read, and 继续 back to the introduction.
  void Continue(CRestaurantWashWnd& wash) {
    ClickOn(wash.GetButton(CRestaurantWashWnd::kContinue));
    EXPECT_EQ(wash.GetStep(), CRestaurantWashWnd::kIdle);
  }
  static const RestaurantInfo& Shown() { return g_RestaurantData.GetCurRestaurant().GetInfo(); }
};

TEST_F(WashingInTheSampleWorld, TheOwnPlatesAreWashedPassByPassUntilTheyAreClean) {
  CRestaurantWnd* window = EnterOwn();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GetLayout(), CRestaurantWnd::kLayoutOwn);
  ASSERT_EQ(int{Shown().dirtyDishes}, 8);
  ASSERT_EQ(window->GetDirtyButton()->m_bShow, 1) << "two tables are open and plates dirty";
  EXPECT_EQ(window->GetCleanButton()->m_bShow, 0);
  ClickOn(window->GetDirtyButton());
  CRestaurantWashWnd* wash = window->GetWashWnd();
  ASSERT_NE(wash, nullptr);
  ASSERT_EQ(wash->m_bShow, 1);
  ASSERT_EQ(wash->GetButton(CRestaurantWashWnd::kStart)->m_bShow, 1);
  EXPECT_EQ(wash->GetButton(CRestaurantWashWnd::kSet)->m_bShow, 1) << "the owner sets the reward";

  // 开始 runs a pass under the page's title; the buttons follow the step when the next data
  // arrives: then stop and hide stand where set and start stood. Stopped, it washed nothing.
  ClickOn(wash->GetButton(CRestaurantWashWnd::kStart));
  ASSERT_EQ(wash->GetStep(), CRestaurantWashWnd::kWashing);
  FrameWithPicturesLoaded();
  EXPECT_GT(TitlePixels(*wash), 0) << "the title stays while the pass runs";
  EXPECT_EQ(wash->GetButton(CRestaurantWashWnd::kStart)->m_bShow, 1) << "the buttons wait for the next data";
  EXPECT_EQ(wash->GetButton(CRestaurantWashWnd::kStop)->m_bShow, 0);
  OwnDataAgain();
  ASSERT_EQ(wash->GetStep(), CRestaurantWashWnd::kWashing);
  const struct {
    int button;
    bool shown;
  } running[] = {{CRestaurantWashWnd::kSet, false},
                 {CRestaurantWashWnd::kStart, false},
                 {CRestaurantWashWnd::kStop, true},
                 {CRestaurantWashWnd::kHide, true}};
  for (const auto& b : running) EXPECT_EQ(wash->GetButton(b.button)->m_bShow, b.shown ? 1 : 0) << b.button;
  ClickOn(wash->GetButton(CRestaurantWashWnd::kStop));
  Serve();
  EXPECT_EQ(wash->GetStep(), CRestaurantWashWnd::kFinished);
  EXPECT_EQ(g_RestaurantData.m_wWashValue, 0);
  EXPECT_EQ(int{Shown().dirtyDishes}, 8);
  EXPECT_EQ(WashRequests(), 0) << "no wash request once stopped";
  Continue(*wash);

  const struct {
    WORD washed;
    int left;
  } passes[] = {{3, 5}, {3, 2}, {2, 0}};
  for (const auto& pass : passes) {
    SCOPED_TRACE(pass.left);
    ASSERT_EQ(WashAPass(*wash), CRestaurantWashWnd::kFinished);
    EXPECT_EQ(g_RestaurantData.m_wWashValue, pass.washed);
    EXPECT_EQ(g_RestaurantData.m_wWashReward, 0) << "no reward at home";
    EXPECT_EQ(int{Shown().dirtyDishes}, pass.left);
    EXPECT_EQ(wash->GetButton(CRestaurantWashWnd::kContinue)->m_bShow, 1);
    Continue(*wash);
  }
  EXPECT_EQ(int{Shown().washEnergy}, 20) << "washing at home spends no energy";
  EXPECT_EQ(window->GetDirtyButton()->m_bShow, 0);
  EXPECT_EQ(window->GetCleanButton()->m_bShow, 1) << "the plates are clean";
  EXPECT_EQ(WashAPass(*wash), CRestaurantWashWnd::kNoPlates);
  EXPECT_EQ(WashRequests(), 0);
  EXPECT_EQ(wash->GetButton(CRestaurantWashWnd::kConfirm)->m_bShow, 1);
  ClickOn(wash->GetButton(CRestaurantWashWnd::kConfirm));
  EXPECT_EQ(wash->m_bShow, 0);
}

// The dish button's tip says in its three lines how the plates weigh on the guests.
TEST_F(WashingInTheSampleWorld, TheDishButtonsTipBreaksIntoItsLines) {
  CRestaurantWnd* window = EnterOwn();
  ASSERT_NE(window, nullptr);
  const CCtrlButtonS* button = window->GetDirtyButton();
  ASSERT_EQ(button->m_bShow, 1);
  PointAt(button->m_nScreenX + button->m_nWidth / 2, button->m_nScreenY + button->m_nHeight / 2);
  Frame();
  std::vector<std::string> lines;
  for (const TextLine& line : g_MultiLineTip.GetLines()) {
    std::string text;
    for (const TextSegment& segment : line.segments) text += segment.text;
    lines.push_back(text);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"当前脏盘子数量挺少的，", "客人比较满意，您的餐厅", "客流量有了少许增长"}));
}

TEST_F(WashingInTheSampleWorld, AtAFriendsThePlatesEarnHisRewardBringEventsAndSpendTheEnergy) {
  CRestaurantWnd* window = EnterOwn();
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetPageButton(kFriendsPage));
  Serve();
  auto* friends = dynamic_cast<CRestaurantFriendWnd*>(window->GetPage());
  ASSERT_NE(friends, nullptr);
  ASSERT_EQ(g_RestaurantData.m_friends.size(), 1u) << "Cid is on the friends tab";
  DoubleClickAt(friends->m_nScreenX + 60, friends->m_nScreenY + 69);
  Frame();
  Serve();
  Serve();
  window = Find<CRestaurantWnd>();  // the visit opens the restaurant window anew
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GetLayout(), CRestaurantWnd::kLayoutVisit);
  ASSERT_STREQ(Shown().ownerName, "Cid");
  g_RestaurantGuide.Clear();  // the visitor's guide, which this test does not follow
  Frame();
  ASSERT_EQ(window->GetDirtyButton()->m_bShow, 1);
  ClickOn(window->GetDirtyButton());
  CRestaurantWashWnd* wash = window->GetWashWnd();
  ASSERT_NE(wash, nullptr);
  EXPECT_EQ(wash->GetButton(CRestaurantWashWnd::kSet)->m_bShow, 0) << "only the owner sets the reward";

  // 20 energy washes ten of Cid's twelve plates, two energy each, for 4 a plate; every second
  // pass brings a special event.
  const struct {
    WORD washed;
    int energyLeft;
    int events;
  } passes[] = {{3, 14, 0}, {3, 8, 1}, {3, 2, 1}, {1, 0, 2}};
  for (const auto& pass : passes) {
    SCOPED_TRACE(pass.energyLeft);
    ASSERT_EQ(WashAPass(*wash), CRestaurantWashWnd::kFinished);
    EXPECT_EQ(g_RestaurantData.m_wWashValue, pass.washed);
    EXPECT_EQ(g_RestaurantData.m_wWashReward, 4 * pass.washed);
    EXPECT_EQ(int{g_RestaurantData.GetRestaurant(true).GetInfo().washEnergy}, pass.energyLeft);
    EXPECT_EQ(static_cast<int>(g_RestaurantData.m_washEvents.size()), pass.events);
    Continue(*wash);
  }
  CRestaurantWashEventWnd* events = window->GetWashEventWnd();
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(events->GetTitle(), "特殊事件2/2");
  EXPECT_EQ(events->GetShownText(), "洗碗时找到了一枚铜钱");
  ASSERT_EQ(events->GetPrev()->m_bShow, 1);
  ClickOn(events->GetPrev());
  EXPECT_EQ(events->GetTitle(), "特殊事件1/2");
  EXPECT_EQ(events->GetShownText(), "洗碗时打碎了一个盘子");
  EXPECT_EQ(events->GetPrev()->m_bShow, 0);
  ClickOn(events->GetNext());
  EXPECT_EQ(events->GetTitle(), "特殊事件2/2");

  EXPECT_EQ(int{Shown().dirtyDishes}, 2);
  EXPECT_EQ(WashAPass(*wash), CRestaurantWashWnd::kNoEnergy);
  EXPECT_EQ(WashRequests(), 0);
  ClickOn(wash->GetCloseButton());
  EXPECT_EQ(wash->m_bShow, 0);
  EXPECT_EQ(window->GetWashEventWnd(), nullptr) << "the events close with the washing page";
}

}  // namespace
