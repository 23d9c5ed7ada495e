// The owner manages the own restaurant against the scripted game server: a candidate is hired
// from the offer, a refused dish price is given back, a chef is assigned, ingredients are
// bought and fruit imported, a kitchenware offer is bought, a piece of kitchenware is
// strengthened automatically up to its target, and one is upgraded from the wardrobe.
#include <cstring>
#include <string>

#include "RestaurantEndToEnd.h"
#include "RestaurantTables.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/ModalCtrlList.h"
#include "restaurant/KitchenwareStrengthenWnd.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/RestaurantEmployeeEquipWnd.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "restaurant/RestaurantEmployeeRecruit.h"
#include "restaurant/RestaurantKitchenWnd.h"
#include "restaurant/RestaurantResBuyWnd.h"
#include "restaurant/RestaurantServices.h"
#include "restaurant/RestaurantStaffUi.h"
#include "restaurant/RestaurantWnd.h"
#include "support/ProtocolFixture.h"
#include "ui/AutoTip.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/TimerMsg.h"

using namespace testserver;
using namespace restaurant_script;

namespace {

// Plays the owner's actions through the real restaurant windows while a script holds the server's
// side of the talk. Each test gives Enter only the part of the conversation after arrival; Enter
// puts the arrival before it and the wait for the close behind it, then returns the open window.
// The script is ordered, so the steps of a test must cause their requests in the order listed.
// Between steps the tests pump frames until a reply shows in the restaurant state or the window,
// because the next step builds on it.
constexpr DWORD kCandidateId = 41;
constexpr WORD kDish = 2001;
constexpr DWORD kOfferId = 555;
constexpr DWORD kBoardId = 3001;
constexpr DWORD kStoneId = 4242;

// Builds an employee record by byte offset: id at 0, name at 4, stamina at 31, five attributes
// from 36 in steps of four, first recipe slot at 66, position at 94, talent at 95. Several offsets
// are odd, so the wider numbers are copied with memcpy. A dish of 0 leaves the employee without a
// recipe.
std::string Employee(DWORD id, WORD talent, WORD dish) {
  std::string record(CRestaurantEmployee::kWireSize, '\0');
  std::memcpy(&record[0], &id, 4);
  std::memcpy(&record[4], "Cook", 4);
  record[20] = 9;
  const DWORD stamina = 100;
  std::memcpy(&record[31], &stamina, 4);
  record[35] = 2;
  for (int i = 0; i < 5; ++i) record[static_cast<std::size_t>(36 + 4 * i)] = 40;
  std::memcpy(&record[66], &dish, 2);
  record[94] = CRestaurantEmployee::kChef;
  std::memcpy(&record[95], &talent, 2);
  return record;
}

// Six bytes without padding: the two-byte id, then the four-byte count.
std::string Goods(WORD id, DWORD count) { return Raw(id) + Raw(count); }

// A goods record with the id at byte 4 and the strengthening level at byte 141.
std::string ItemWire(DWORD id, BYTE level) {
  std::string wire(CGoodRecord::kWireSize, '\0');
  std::memcpy(&wire[4], &id, 4);
  wire[57] = 1;
  wire[141] = static_cast<char>(level);
  return wire;
}

class RestaurantManagementEndToEnd : public RestaurantEndToEnd {
 protected:
  // The wardrobe store, the recruit clock and the kitchen's dish type are shared by all windows
  // and outlive a test, and the base fixture does not reset them. Left over, they would change
  // what the next test's windows show or request.
  void SetUp() override {
    RestaurantEndToEnd::SetUp();
    g_RestaurantEmloyeeEquipMgr.Clear();
    CRestaurantEmployeeRecruit::ResetClock();
    CRestaurantKitchenWnd::s_nDishType = 0;
  }
  void TearDown() override {
    RestaurantEndToEnd::TearDown();
    g_RestaurantEmloyeeEquipMgr.Clear();
    ResetModalCtrls(false);
  }
  // Opens the own restaurant: the visit, its data, and the requests of the own layout.
  static Script Entering() {
    // These values are the starting point of the tests: the 5000 food stamps, for example, become
    // 4965 when the purchase reply arrives.
    RestaurantInfo info{};
    std::strcpy(info.ownerName, kOwnName);
    info.level = 3;
    info.funds = 50000;
    info.foodStamps = 5000;
    return {
        Accept(),
        ExpectConnect(kConnectText),
        RestaurantExpect(5, std::string(kOwnName), 0, 0, 0),
        RestaurantSend(1, kOwnName),
        RestaurantSend(3, TlvItem(1, Raw(info)) + TlvItem(2, Employee(kChefId, 60, kDish))),
        RestaurantExpect(9, std::string(), 0, 0, 0),
        RestaurantExpect(57, std::string(), 0, 0, 0),
    };
  }
  // The wait needs both conditions, since reply 1 names the restaurant to show and reply 3 brings
  // the chef that later steps rely on. A failed wait is reported with EXPECT because ASSERT cannot
  // be used in a function that returns a value; the callers therefore check the returned window
  // for null.
  CRestaurantWnd* Enter(Script tail) {
    Script script = Entering();
    script.insert(script.end(), tail.begin(), tail.end());
    script.push_back(WaitClose());
    StartServer(script);
    EnterGameStage();
    g_pGameNet->Connect(0, false);
    g_RestaurantData.SendVisit(kOwnName);
    EXPECT_TRUE(Frame([&] {
      return Window() != nullptr && Window()->GetLayout() == CRestaurantWnd::kLayoutOwn &&
             g_RestaurantData.GetRestaurant(true).FindEmployee(kChefId) != nullptr;
    })) << ServerErrors();
    return Window();
  }
};

TEST_F(RestaurantManagementEndToEnd, HiringFromTheOffer) {
  // The offer starts with the seconds until the next one, then holds candidates, each behind a
  // mark byte. 125 seconds is 2 minutes and 5 seconds, which the window reports as 2 minutes left.
  const std::string offer = Raw(DWORD{125}) + TlvItem(2, std::string(1, '\0') + Employee(kCandidateId, 35, 0));
  CRestaurantWnd* window = Enter({
      RestaurantExpect(10, std::string(), 0, 0, 0),
      RestaurantSend(8, offer, 0),
      RestaurantExpect(10, std::string(), 1, 0, static_cast<std::int32_t>(kCandidateId)),
  });
  ASSERT_NE(window, nullptr);
  window->OpenPage(2);
  auto* staff = dynamic_cast<CRestaurantEmployeeManage*>(window->GetPage());
  ASSERT_NE(staff, nullptr);
  staff->SwitchSubWnd(CRestaurantEmployeeManage::kRecruit);
  auto* recruit = dynamic_cast<CRestaurantEmployeeRecruit*>(staff->GetSubWnd(CRestaurantEmployeeManage::kRecruit));
  ASSERT_NE(recruit, nullptr);
  // The minutes show that the offer has arrived; before that, row 0 has no candidate to hire.
  ASSERT_TRUE(Frame([&] { return recruit->GetMinutesLeft() == 2; })) << ServerErrors();
  EXPECT_EQ(recruit->GetHireButton(0)->m_nRestaurantGuideAim, 4);
  recruit->OnRecruit(0);
  FinishConversation(3000);
}

TEST_F(RestaurantManagementEndToEnd, KitchenPriceRefusalAndChefChoice) {
  const MenuEntryWire entry{kDish, 100, 0, 1, 1, 0, 1};
  // The menu reply carries the size of one entry in its last parameter, and a size of 0 would make
  // the client read nothing. The reply with parameter 7 is the refusal of the price 120.
  CRestaurantWnd* window = Enter({
      RestaurantExpect(3, std::string(), 0, 0, 0),
      RestaurantExpect(3, std::string(), 3, 0, 0),
      RestaurantExpect(2, std::string(kOwnName), 0, 0, 0),
      RestaurantSend(4, Raw(entry), 0, sizeof entry),
      RestaurantExpect(2, std::string(kOwnName), 3, kDish, 120),
      RestaurantSend(4, {}, 7),
      RestaurantExpect(2, std::string(kOwnName), 2, kDish, static_cast<std::int32_t>(kChefId)),
      RestaurantExpect(2, std::string(kOwnName), 3, kDish, 100),
  });
  ASSERT_NE(window, nullptr);
  window->OpenPage(1);
  auto* kitchen = dynamic_cast<CRestaurantKitchenWnd*>(window->GetPage());
  ASSERT_NE(kitchen, nullptr);
  ASSERT_TRUE(Frame([&] { return kitchen->SelectedDish() != nullptr; })) << ServerErrors();
  kitchen->OnSetPrice(4);
  // No frame has run since OnSetPrice, so the 120 is the client's own change ahead of the server's
  // answer. The refusal then brings back 100.
  EXPECT_EQ(kitchen->SelectedDish()->pricePercent, 120);
  ASSERT_TRUE(Frame([&] { return kitchen->SelectedDish()->pricePercent == 100; })) << ServerErrors();
  kitchen->SwitchDish();
  // The one employee sent on entering knows dish 2001, so the list of possible chefs holds just
  // that one.
  ASSERT_EQ(kitchen->GetCandidates().size(), 1u);
  // The script expects the chef's id for the dish first and the price of 100 after it.
  kitchen->OnSetChef(0);
  FinishConversation(3000);
}

TEST_F(RestaurantManagementEndToEnd, BuyingImportingAndTheKitchenwareShop) {
  // The byte before the item is its bought mark; 0 means the offer can still be bought.
  const std::string offers = TlvItem(1, std::string(1, '\0') + ItemWire(kOfferId, 0));
  CRestaurantWnd* window = Enter({
      RestaurantExpect(3, std::string(), 0, 0, 0),
      RestaurantExpect(3, std::string(), 3, 0, 0),
      RestaurantExpect(3, Goods(101, 7), 2, 0, 0),
      RestaurantSend(5, Goods(101, 7), 2, 0, 4965),
      RestaurantExpect(3, std::string(), 0, 0, 0),
      RestaurantExpect(3, std::string(), 3, 0, 0),
      RestaurantSend(5, Goods(1, 10), 3),
      RestaurantExpect(3, Goods(1, 4), 4, 0, 0),
      RestaurantSend(5, {}, 4),
      RestaurantExpect(3, std::string(), 0, 0, 0),
      RestaurantExpect(3, std::string(), 3, 0, 0),
      RestaurantExpect(60, std::string(kOwnName), 0, 0, 0),
      RestaurantSend(60, offers, 0, 0, 1765620000),
      RestaurantExpect(60, std::string(kOwnName), 3, 0, static_cast<std::int32_t>(kOfferId)),
  });
  ASSERT_NE(window, nullptr);
  window->OpenPage(3);
  auto* buy = dynamic_cast<CRestaurantResBuyWnd*>(window->GetPage());
  ASSERT_NE(buy, nullptr);
  buy->GetEdit(0)->SetText("7");
  buy->OnConfirmBuy();
  CRestaurant& own = g_RestaurantData.GetRestaurant(true);
  // Waiting for the stock and the stamps together makes sure the purchase reply was taken in
  // before the page changes, which sends new requests.
  ASSERT_TRUE(Frame([&] { return !own.m_ingredientStock.empty() && own.GetInfo().foodStamps == 4965; })) << ServerErrors();
  buy->SwitchToPage(CRestaurantResBuyWnd::kGardenPage);
  // The garden reply sets how much of fruit 1 can be imported, 10, and the 4 entered next stays
  // below it.
  ASSERT_TRUE(Frame([&] { return !own.m_fruitGoods.empty() && own.m_fruitGoods[0].valueA == 10; })) << ServerErrors();
  buy->GetEdit(0)->SetText("4");
  buy->Msg(restaurant_ui::kImportCmd, 0, 0);
  // The import reply shows itself only by a message box. The box may still be queued or already
  // open, so either counts.
  ASSERT_TRUE(Frame([&] { return g_MsgBoxMgr.GetQueuedCount() != 0 || !g_MsgBoxMgr.GetOpenBoxes().empty(); })) << ServerErrors();
  buy->SwitchToPage(CRestaurantResBuyWnd::kShopPage);
  // The renew button becoming enabled is the sign awaited before buying from the shop page.
  ASSERT_TRUE(Frame([&] { return buy->GetRenewButton(false)->m_bEnable != 0; })) << ServerErrors();
  buy->Msg(CRestaurantWnd::kId, 111, 0);
  FinishConversation(3000);
}

TEST_F(RestaurantManagementEndToEnd, StrengtheningRunsToItsTargetAndTheWardrobeUpgrades) {
  const std::string body = Raw(kBoardId) + Raw(kStoneId);
  // The two replies to 59 carry the new level in their last parameter, 4 and then 5, so automatic
  // strengthening from level 3 to 5 takes exactly two requests with the same body.
  CRestaurantWnd* window = Enter({
      RestaurantExpect(57, std::string(), 0, 0, 0),
      RestaurantExpect(59, body, 0, 0, 0),
      RestaurantSend(59, {}, 0, 4),
      RestaurantExpect(59, body, 0, 0, 0),
      RestaurantSend(59, {}, 0, 5),
      RestaurantExpect(63, std::string(), 0, 0, static_cast<std::int32_t>(kBoardId)),
  });
  ASSERT_NE(window, nullptr);
  // Puts the level 3 board straight into the first cell of page 5 instead of sending it in a
  // reply. The temporary string lives until LoadWire returns, so the pointer into it stays valid
  // for the call.
  g_RestaurantEmloyeeEquipMgr.GetCells()[5 * CRestaurantEmloyeeEquipMgr::kCellsPerPage].LoadWire(
      reinterpret_cast<const BYTE*>(ItemWire(kBoardId, 3).data()));
  CGoodRecord& stone = g_pSelfData->GetGoodsPack(CCtrlGoodIcon::kPackBag)[0];
  stone.SetId(kStoneId);
  stone.SetStdMode(268);
  stone.SetShape(1607);
  window->OpenPage(14);
  auto* smith = dynamic_cast<CKitchenwareStrengthenWnd*>(window->GetPage());
  ASSERT_NE(smith, nullptr);
  // A frame is drawn before the selection is checked, and the strengthening below needs a selected
  // piece.
  root_->Draw();
  ASSERT_NE(smith->Selected(), nullptr);
  // The last argument, 5, is the target level.
  smith->Msg(CRestaurantWnd::kId, 134, 5);
  ASSERT_EQ(smith->GetMode(), CKitchenwareStrengthenWnd::kAuto);
  ASSERT_TRUE(Frame([&] { return smith->GetMode() == CKitchenwareStrengthenWnd::kIdle; })) << ServerErrors();
  EXPECT_FALSE(g_ModalCtrlList.IsActive());
  window->OpenPage(4);
  auto* wardrobe = dynamic_cast<CRestaurantEmployeeEquipWnd*>(window->GetPage());
  ASSERT_NE(wardrobe, nullptr);
  // Chooses the kind of kitchenware shown, so that the board stands in cell 0; the script checks
  // this through the id in request 63.
  g_RestaurantEmloyeeEquipMgr.SubmitType(2, 0);
  wardrobe->Update();
  wardrobe->Msg(CRestaurantWnd::kId, CRestaurantEmployeeEquipWnd::kUpgradeNotice, CtrlParam(wardrobe->GetCell(0)));
  ASSERT_NE(wardrobe->GetUpgrade(), nullptr);
  wardrobe->GetUpgrade()->OnBtConfirm();
  // The script sends no reply to 63, so the upgrade window has to go away without one.
  ASSERT_TRUE(Frame([&] { return wardrobe->GetUpgrade() == nullptr; })) << ServerErrors();
  FinishConversation(3000);
}

}  // namespace
