// A visit of another player's restaurant against the scripted game server: the restaurant
// window opens on the visit, a free players' table offers "吃饭", the chooser sends an own
// chef to eat, the seat's confirmation opens the menu, and the order goes out with its 8-byte
// body; once the order is accepted, the menu closes without giving up the seat.
#include <cstring>
#include <optional>
#include <string>

#include "support/ProtocolFixture.h"
#include "support/ProtocolKitScreen.h"
#include "RestaurantEndToEnd.h"
#include "RestaurantTables.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantChampionWnd.h"
#include "restaurant/RestaurantFriendWnd.h"
#include "restaurant/RestaurantMenuWnd.h"
#include "restaurant/RestaurantRankWnd.h"
#include "restaurant/RestaurantWashWnd.h"
#include "restaurant/RestaurantServices.h"
#include "restaurant/RestaurantSetWnd.h"
#include "restaurant/RestaurantTableCtrl.h"
#include "restaurant/RestaurantWnd.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "ui/AutoTip.h"
#include "ui/ButtonS.h"
#include "ui/TimerMsg.h"

using namespace testserver;
using namespace restaurant_script;

namespace {

// Each test builds a Script listing in order what the server expects and answers, starts it,
// connects, and then drives the windows with clicks and messages. The conditions given to Frame
// hold the test back until a reply has shown its effect, so the next input meets the state it
// needs and requests leave in script order. Own data lives in GetRestaurant(true) and the visited
// player's in GetRestaurant(false). At the end the client closes the connection, which the
// script's last step waits for, and the server's error list must be empty.
constexpr BYTE kSeat = 1;

// Fills a zeroed wire record in place: the id in the first four bytes, the name from offset 4, the
// employee kind at 94. The four letters are copied without a terminator, so the zero fill is what
// ends the name.
std::string OwnChef() {
  std::string record(CRestaurantEmployee::kWireSize, '\0');
  std::memcpy(&record[0], &kChefId, 4);
  std::memcpy(&record[4], "Cook", 4);
  record[20] = 9;
  // Writes 40 at offsets 36, 40, 44, 48 and 52; the three bytes after each stay zero.
  for (int i = 0; i < 5; ++i) record[static_cast<std::size_t>(36 + 4 * i)] = 40;
  record[94] = CRestaurantEmployee::kChef;
  return record;
}

class RestaurantVisitEndToEnd : public RestaurantEndToEnd {
 protected:
  // The base set-up runs first because the screen is built on root_. The rank window's flag is
  // static and would carry over from an earlier test, so it is cleared to let the rank request go
  // out again.
  void SetUp() override {
    RestaurantEndToEnd::SetUp();
    CRestaurantRankWnd::s_bRequested = 0;
    const std::string chef = OwnChef();
    // Goes through the same ReadFrom parsing as a wire record. The key matches the id inside the
    // record, and the visit test expects that id in its seat request.
    g_RestaurantData.GetRestaurant(true).m_employees[kChefId].ReadFrom(chef.data(), chef.size());
    screen_.emplace(*root_);
  }
  void TearDown() override {
    RestaurantEndToEnd::TearDown();
    screen_.reset();
  }
  // A frame as the player sees it, then a click on the middle of the control.
  void Click(const CControl* control) {
    root_->Draw();
    screen_->Pointer().ClickOn(control);
  }

  // Optional, so that it can be built in SetUp once root_ is there.
  std::optional<ProtocolKitScreen> screen_;
};

TEST_F(RestaurantVisitEndToEnd, AVisitorSendsAChefToEatAndOrders) {
  RestaurantInfo info{};
  std::strcpy(info.ownerName, "Bob");
  info.level = 3;
  // Only the fixed head of a table record, all zero except the seat number in its first byte.
  std::string freeTable(CRestaurantTable::kHeadBytes, '\0');
  freeTable[0] = kSeat;
  // 2002 and 110 come back in the expected order body, and 21 is the id of Bob's chef below.
  const MenuEntryWire entry{2002, 110, 21, 1, 1, 0, 1};
  // Bob's chef is the same record with its id overwritten by 21, so a mix-up with the player's own
  // chef would show in the seat request or the order.
  std::string visitedChef = OwnChef();
  const DWORD bobChef = 21;
  std::memcpy(&visitedChef[0], &bobChef, 4);
  // Sub-type 11 is expected twice: with 0 in the second parameter and the chef's id as value to
  // take the seat, then with 2 and a body to order. Each reply 10 carries the same 0 or 2.
  Script script = {
      Accept(),
      ExpectConnect(kConnectText),
      RestaurantExpect(5, std::string("Bob"), 0, 0, 0),
      RestaurantSend(1, "Bob"),
      RestaurantSend(2, TlvItem(1, Raw(info)) + TlvItem(2, visitedChef) + TlvItem(3, freeTable)),
      RestaurantExpect(11, std::string(), 0, kSeat, static_cast<std::int32_t>(kChefId)),
      RestaurantSend(10, {}, 0, 0),
      RestaurantExpect(2, std::string("Bob"), 0, 0, 0),
      RestaurantSend(4, Raw(entry), 0, sizeof entry),
      RestaurantExpect(11, CRestaurantMenuWnd::OrderBody(bobChef, 2002, 110), 2, kSeat, 0),
      RestaurantSend(10, {}, 2, 0),
      WaitClose(),
  };
  StartServer(script);
  EnterGameStage();
  g_pGameNet->Connect(0, false);
  g_RestaurantData.SendVisit("Bob");

  CRestaurant& visited = g_RestaurantData.GetRestaurant(false);
  // The script sends two separate replies, so an existing window alone would not prove that the
  // table's data has arrived.
  ASSERT_TRUE(Frame([&] { return Window() != nullptr && visited.GetTable(kSeat)->IsOpened(); })) << ServerErrors();
  CRestaurantWnd* window = Window();
  EXPECT_EQ(window->GetLayout(), CRestaurantWnd::kLayoutVisit);

  // "吃饭" on the free players' table, then the chooser.
  CRestaurantTableCtrl* table = window->GetTableCtrl(kSeat);
  const int x = 10;
  // Measured up from the control's lower edge, so the point follows the table's height.
  const int y = table->m_nHeight - 50;
  screen_->Pointer().ClickIn(*table, x, y);
  ASSERT_NE(table->GetEatButton(), nullptr);
  Click(table->GetEatButton());
  ASSERT_TRUE(Frame([&] { return window->GetPageKind() == 11; })) << ServerErrors();
  auto* chooser = dynamic_cast<CRestaurantChooseChefEatWnd*>(window->GetPage());
  ASSERT_NE(chooser, nullptr);
  // Index 0 must be the chef stored in SetUp, or the script's check of the value against kChefId
  // fails.
  chooser->Choose(0);

  // The seat's confirmation opens the menu, which asks for the visited menu.
  ASSERT_TRUE(Frame([&] { return window->GetPageKind() == 9 && visited.m_menuEntries.size() == 1 && g_TimerMsgMgr.GetCount() == 0; })) << ServerErrors();
  auto* menu = dynamic_cast<CRestaurantMenuWnd*>(window->GetPage());
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->GetOrderButton(), nullptr);
  screen_->Pointer().ClickIn(*menu, 60, 62 + 10);  // the first dish's row
  // The order takes its dish from the selected row, so the selection has to be in place before the
  // button is clicked.
  ASSERT_TRUE(Frame([&] { return menu->GetSelectedRow() == 0; })) << ServerErrors();
  Click(menu->GetOrderButton());

  // The order is accepted: the menu closes and the chef keeps the seat.
  ASSERT_TRUE(Frame([&] { return g_RestaurantData.m_bOrdered != 0 && window->GetPage() == nullptr; })) << ServerErrors();
  // Lets the script's closing step finish; WaitDone then gives the server time to end before its
  // errors are read.
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(2000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
  EXPECT_EQ(g_RestaurantData.m_bSeatRequested, 0);
}

TEST_F(RestaurantVisitEndToEnd, TheOwnRestaurantsPagesAskTheServer) {
  // Both records start zeroed, which ends the short names copied into them.
  FriendRestaurantEntry carol{};
  std::memcpy(carol.data(), "Carol", 5);
  carol[16] = 1;
  ChampionInfo champion{};
  std::memcpy(champion.data(), "Zed", 3);
  // Only the visit, 33 and 31 are answered. The other steps check just that the request leaves,
  // with the right body and in this order.
  Script script = {
      Accept(),
      ExpectConnect(kConnectText),
      RestaurantExpect(5, std::string(kOwnName), 0, 0, 0),
      RestaurantSend(1, kOwnName),
      RestaurantExpect(9, std::string(), 0, 0, 0),
      RestaurantExpect(57, std::string(), 0, 0, 0),
      // The information page.
      RestaurantExpect(35, std::string(kOwnName), 0, 0, 0),
      RestaurantExpect(12, std::string(), 0, 0, 0),
      RestaurantExpect(17, std::string(), 0, 0, 0),
      RestaurantExpect(2, std::string(kOwnName), 0, 0, 0),
      // One washing pass, then the ranks (asked once for two openings) and the champion.
      RestaurantExpect(50, std::string(kOwnName), 0, 0, 0),
      RestaurantExpect(34, std::string(), 0, 0, 0),
      RestaurantExpect(33, std::string(), 0, 0, 0),
      RestaurantSend(33, Raw(champion), static_cast<WORD>(champion.size())),
      // The friends' list and a visit from it.
      RestaurantExpect(31, std::string(kOwnName), 0, 0, 0),
      RestaurantSend(31, Raw(carol), 0, static_cast<WORD>(carol.size())),
      RestaurantExpect(5, std::string("Carol"), 0, 0, 0),
      WaitClose(),
  };
  StartServer(script);
  EnterGameStage();
  g_pGameNet->Connect(0, false);
  g_RestaurantData.SendVisit(kOwnName);
  ASSERT_TRUE(Frame([&] { return Window() != nullptr && Window()->GetLayout() == CRestaurantWnd::kLayoutOwn; }))
      << ServerErrors();
  CRestaurantWnd* window = Window();
  auto press = [&](int button) { Click(window->GetPageButton(button)); };
  press(0);
  ASSERT_EQ(window->GetPageKind(), 0);

  CRestaurant& own = g_RestaurantData.GetRestaurant(true);
  // The script sends no restaurant data for the own visit, so the dishes and the first two tables
  // are set by hand.
  own.m_info.dirtyDishes = 9;
  own.GetTable(0)->ParseMsg(nullptr, 0);
  own.GetTable(1)->ParseMsg(nullptr, 0);
  window->OnDraw();
  // Sent as a click notification rather than through the pointer, so it does not depend on where
  // the button lies.
  window->Msg(kNtClicked, 0, CtrlParam(window->GetDirtyButton()));
  CRestaurantWashWnd* wash = window->GetWashWnd();
  wash->Msg(kNtClicked, 0, CtrlParam(wash->GetButton(CRestaurantWashWnd::kStart)));
  // Washing must have sent its request before the ranks open, since the script expects 50 ahead of
  // 34.
  ASSERT_TRUE(Frame([&] { return wash->IsSent() != 0; })) << ServerErrors();

  // The first press opens the ranks and sends 34, the second closes the page, the third opens it
  // again. The script holds a single 34, so a repeated request would meet the step for 33 and be
  // reported.
  press(7);
  press(7);
  EXPECT_EQ(window->GetPage(), nullptr);
  press(7);
  window->Msg(CRestaurantWnd::kId, 117, 0);
  auto* page = dynamic_cast<CRestaurantChampionWnd*>(window->GetPage());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Frame([&] { return page->HasData(); })) << ServerErrors();
  EXPECT_FALSE(page->IsChampion());

  press(8);
  auto* friends = dynamic_cast<CRestaurantFriendWnd*>(window->GetPage());
  ASSERT_NE(friends, nullptr);
  // The double click needs Carol's row, which is there only once the list reply has been read.
  ASSERT_TRUE(Frame([&] { return g_RestaurantData.m_friends.size() == 1; })) << ServerErrors();
  screen_->Pointer().DoubleClickIn(*friends, 40, 66);
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

}  // namespace
