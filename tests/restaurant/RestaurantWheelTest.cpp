// The wheel in the restaurant's lists, turned as a player turns it with the pointer resting on
// the list or on its scroll bar: the visit list moves only for a wheel on its scroll bar, the
// purchase list while the pointer rests on one of its rows.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "RestaurantRig.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantFriendWnd.h"
#include "restaurant/RestaurantResBuyWnd.h"
#include "restaurant/RestaurantWnd.h"
#include "ui/Scroll.h"

namespace {

using restaurant_rig::RestaurantStageRig;

class RestaurantWheel : public RestaurantStageRig {
 protected:
  CRestaurantWnd* OpenOwnRestaurant() {
    g_RestaurantData.m_bOwn = 1;
    root_->Msg(CRestaurantWnd::kId, 1, 0);
    root_->Msg(CRestaurantWnd::kId, 100, 0);
    return Find<CRestaurantWnd>();
  }
  // The page behind one of the restaurant's page buttons, opened by pointer.
  template <typename Page>
  Page* OpenPage(int button) {
    CRestaurantWnd* window = OpenOwnRestaurant();
    if (window == nullptr) return nullptr;
    ClickOn(window->GetPageButton(button));
    FrameWithPicturesLoaded();
    return dynamic_cast<Page*>(window->GetPage());
  }
  // One notch towards the player with the pointer resting at a point of a control.
  void WheelIn(const CControl& control, int x, int y) {
    WheelAt(control.m_nScreenX + x, control.m_nScreenY + y, -1);
  }
};

TEST_F(RestaurantWheel, TheVisitListMovesOnlyForAWheelOnItsScrollBar) {
  CRestaurantFriendWnd::s_nTab = 0;
  auto* friends = OpenPage<CRestaurantFriendWnd>(8);
  ASSERT_NE(friends, nullptr);
  for (int i = 0; i < 15; ++i) {
    FriendRestaurantEntry entry{};
    std::memcpy(entry.data(), "Guest", 5);
    entry[5] = static_cast<BYTE>('a' + i);
    g_RestaurantData.m_friends.push_back(entry);
  }
  friends->Msg(CRestaurantWnd::kId, 118, 31);  // the list arrived
  FrameWithPicturesLoaded();
  CCtrlScroll* bar = friends->GetScroll();
  ASSERT_NE(bar->m_bShow, 0);
  const struct {
    const char* where;
    const CControl* on;
    POINT at;
    int first;  // the first row shown afterwards
  } cases[] = {
      {"a row of the list", friends, {40, 70}, 0},
      {"the window's edit", friends, {60, 38}, 0},
      {"the scroll bar", bar, {bar->m_nWidth / 2, bar->m_nHeight / 2}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    bar->SetPos(0);
    friends->Msg(kNtScrollPos, 0, CtrlParam(bar));
    WheelIn(*c.on, c.at.x, c.at.y);
    EXPECT_EQ(friends->GetList().m_nFirst, c.first);
  }
  g_RestaurantData.m_friends.clear();
}

TEST_F(RestaurantWheel, ThePurchaseListMovesWhileThePointerRestsOnARow) {
  for (int i = 0; i < 15; ++i) {
    RestaurantGoodEntry entry;
    entry.id = static_cast<WORD>(100 + i);
    entry.name = "原料" + std::to_string(i);
    g_RestaurantData.GetRestaurant(true).m_ingredientGoods.push_back(entry);
  }
  auto* purchase = OpenPage<CRestaurantResBuyWnd>(3);
  ASSERT_NE(purchase, nullptr);
  ClickIn(*purchase, 30, 45);  // the ingredients' tab
  FrameWithPicturesLoaded();
  ASSERT_EQ(purchase->GetCurPage(), CRestaurantResBuyWnd::kStuffPage);
  CCtrlScroll* bar = purchase->GetListScroll();
  const struct {
    const char* where;
    POINT at;
    bool moves;
  } cases[] = {
      {"a row's name", {60, 100}, true},
      {"below the rows", {60, 420}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    bar->SetPos(0);
    purchase->Msg(kNtScrollPos, 0, CtrlParam(bar));
    WheelIn(*purchase, c.at.x, c.at.y);
    EXPECT_EQ(bar->GetPos() > 0, c.moves);
  }
}

}  // namespace
