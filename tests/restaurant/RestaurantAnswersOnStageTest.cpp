// The server's answers and the restaurant's own notices as the player meets them on the game
// stage with the kit's installation: each arrives through the client's receive path while the
// page that asked is open, and the page is then used by pointer as the player goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RestaurantPressed.h"
#include "quests/NewbieGuide.h"
#include "restaurant/RestaurantKitchenWnd.h"
#include "restaurant/RestaurantQuickBuyWnd.h"
#include "restaurant/RestaurantSetWnd.h"
#include "ui/ChoiceEdit.h"
#include "ui/RadioGroup.h"

namespace {

using restaurant_rig::RestaurantPressed;

constexpr int kKitchenButton = 1, kSettingsButton = 6;

// The chef's stamina refilled from the reserve: 补充 asks for the chosen chef, and once the
// server has sent the chef's new record and the refill's answer, the chef choice reads the new
// stamina.
TEST_F(RestaurantPressed, ARefilledChefsStaminaShowsInTheChefChoice) {
  constexpr DWORD kBob = 3;
  constexpr WORD kRefill = 62, kOwnData = 3;
  Hire(kBob, "Bob", CRestaurantEmployee::kChef, 100);
  Own().m_info.staminaReserve = 5000;
  auto* settings = OpenOwnPage<CRestaurantSetWnd>(kSettingsButton);
  ASSERT_NE(settings, nullptr);
  ClickOn(settings->GetTabs()->GetRadio(1));
  FrameWithPicturesLoaded();
  ASSERT_NE(settings->GetChefChoice(), nullptr);
  EXPECT_STREQ(settings->GetChefChoice()->GetText(), "Bob    100/8000");
  ClickOn(settings->GetRefillButton());
  Frame();
  ASSERT_EQ(RequestsOf(kRefill), 1u);
  EXPECT_EQ(SentOf(886).back().header.value, static_cast<std::int32_t>(kBob));

  Handle(886, TlvItem(2, EmployeeRecord(kBob, "Bob", CRestaurantEmployee::kChef, 5100)), 0, kOwnData);
  Handle(886, {}, 0, kRefill, 1);
  Frame();
  EXPECT_STREQ(settings->GetChefChoice()->GetText(), "Bob    5100/8000");
}

// The guide's last step, reached by the quick buy's 确定 on its step 16, closes the kitchen and
// points at the guests' countdown for five seconds.
TEST_F(RestaurantPressed, TheGuidesLastStepPointsAtTheGuestsCountdownForFiveSeconds) {
  constexpr WORD kGuideRequest = 15;
  constexpr RECT kArrow = {400, 30, 560, 110};
  Own().m_info.level = 3;
  Own().m_info.foodStamps = 1000;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  const auto arrowPixels = [this, &kArrow] {
    std::vector<DWORD> pixels;
    for (int y = kArrow.top; y < kArrow.bottom; ++y)
      for (int x = kArrow.left; x < kArrow.right; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  Frame();
  const std::vector<DWORD> room = arrowPixels();

  ClickOn(window->GetPageButton(kKitchenButton));
  FrameWithPicturesLoaded();
  auto* kitchen = dynamic_cast<CRestaurantKitchenWnd*>(window->GetPage());
  ASSERT_NE(kitchen, nullptr);
  const MenuEntryWire dish{2004, 100, 0, 1, 0, 0, 1};
  Handle(886, std::string(reinterpret_cast<const char*>(&dish), sizeof dish), 0, 4, 0, sizeof dish);
  Frame();
  g_RestaurantGuide.GotoStep(16);
  ClickOn(kitchen->GetQuickBuyButton());
  FrameWithPicturesLoaded();
  ASSERT_NE(kitchen->GetQuickBuy(), nullptr);
  ClickOn(kitchen->GetQuickBuy()->GetConfirmButton());
  Frame();
  Frame();
  EXPECT_EQ(g_RestaurantGuide.GetKey(), 17);
  ASSERT_GE(RequestsOf(kGuideRequest), 1u);
  EXPECT_EQ(SentOf(886).back().header.at8, 0);
  g_MsgBoxMgr.Clear();
  Frame();
  EXPECT_EQ(window->GetPage(), nullptr) << "the kitchen closes";
  EXPECT_NE(arrowPixels(), room) << "the arrow points at the countdown";
  now_ += 5000;
  Frame();
  EXPECT_EQ(arrowPixels(), room) << "five seconds later the arrow is gone";
}

}  // namespace
