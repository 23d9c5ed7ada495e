// The sample world's restaurant with the real client: entering it as the HUD's button does
// opens the own restaurant with its staff, and the kitchen lists the menu with the servings the
// stock allows; the chef put to a dish cooks it and the dish comes on offer, and taking him off
// takes it off. On the world's own clock: cooking takes the dish's time, refused chefs and
// prices, and guests who pay into the funds while the owner is in.
#include <cstring>

#include "RestaurantEndToEnd.h"
#include "RestaurantTables.h"
#include "gamedata/DataBlocks.h"
#include "restaurant/RestaurantChampionWnd.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantKitchenWnd.h"
#include "restaurant/RestaurantServices.h"
#include "restaurant/RestaurantWnd.h"
#include "support/RecordedWorldOutput.h"
#include "support/SampleWorldFixture.h"
#include "ui/AutoTip.h"
#include "ui/ButtonS.h"
#include "ui/TimerMsg.h"

using namespace testserver;

namespace {

using restaurant_script::kRestaurantMsg;

constexpr DWORD kChef = 7;
constexpr DWORD kWaiter = 8;
constexpr WORD kCookedDish = 2002;  // 白菜豆腐, on offer from the start
constexpr WORD kWaitingDish = 2004;  // 西瓜汁, the chef has its recipe
constexpr WORD kNoRecipeDish = 2001;  // 萝卜炖肉, nobody has its recipe

const RestaurantMenuItem* MenuItem(const std::vector<RestaurantMenuItem>& menu, WORD dish) {
  for (const RestaurantMenuItem& item : menu) {
    if (item.dish.m_id == dish) return &item;
  }
  return nullptr;
}

const MenuEntryWire* MenuEntry(const std::vector<MenuEntryWire>& entries, WORD dish) {
  for (const MenuEntryWire& entry : entries) {
    if (entry.dishId == dish) return &entry;
  }
  return nullptr;
}

class SampleWorldRestaurant : public SampleWorld {
 protected:
  void SetUp() override {
    SampleWorld::SetUp();
    InstallRestaurantServices();
    ASSERT_TRUE(datakit::WriteRestaurantTables(install_.Root()));
    std::strcpy(g_pSelfData->m_character.m_record.characterName, "Hero");
    g_RestaurantData.Clear();
    CRestaurantWnd::s_bExpPageShown = true;
    CRestaurantKitchenWnd::s_nDishType = 0;
  }
  void TearDown() override {
    g_AutoTip.RemoveAll();
    while (g_TimerMsgMgr.GetCount() != 0) g_TimerMsgMgr.Update();
    SampleWorld::TearDown();
    g_RestaurantData.Clear();
  }
  // Enters the own restaurant as the HUD's restaurant button does; the window once it shows it.
  CRestaurantWnd* Enter() {
    world_ = LoadWorld();
    if (world_ == nullptr) return nullptr;
    StartServer({Accept(), World(), WaitClose()}, world_);
    EnterGameStage();
    g_pGameNet->Connect(0, false);
    g_RestaurantData.SendEnter(SelfName().c_str());
    CRestaurantWnd* window = nullptr;
    EXPECT_TRUE(Frame([&] {
      window = Find<CRestaurantWnd>();
      return window != nullptr && window->GetLayout() == CRestaurantWnd::kLayoutOwn &&
             Own().FindEmployee(kWaiter) != nullptr;
    })) << ServerErrors();
    return window;
  }
  CRestaurantKitchenWnd* OpenKitchen(CRestaurantWnd& window) {
    window.OpenPage(1);
    auto* kitchen = dynamic_cast<CRestaurantKitchenWnd*>(window.GetPage());
    EXPECT_TRUE(kitchen != nullptr &&
                Frame([&] { return Own().m_shownMenu.size() == 3 && Own().m_fruitStock.size() == 3; }))
        << ServerErrors();
    return kitchen;
  }
  bool Frame(const std::function<bool()>& done) { return Pump(restaurant_script::EachFrame(*root_, done)); }
  static CRestaurant& Own() { return g_RestaurantData.GetRestaurant(true); }
  void Leave() {
    g_pGameNet->Close(0);
    ASSERT_TRUE(server_->WaitDone(3000));
    EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
  }

  std::shared_ptr<CWorld> world_;
};

TEST_F(SampleWorldRestaurant, TheOwnRestaurantShowsItsStaffAndTheKitchenItsMenu) {
  CRestaurantWnd* window = Enter();
  ASSERT_NE(window, nullptr);
  const RestaurantInfo& info = Own().GetInfo();
  EXPECT_STREQ(info.name, "英雄小馆");
  EXPECT_STREQ(info.ownerName, "Hero");
  EXPECT_EQ(info.level, 3);
  EXPECT_EQ(DWORD{info.funds}, 5000u);
  const CRestaurantEmployee* chef = Own().FindEmployee(kChef);
  ASSERT_NE(chef, nullptr);
  EXPECT_EQ(chef->GetName(), "阿福");
  EXPECT_TRUE(chef->IsChef());
  EXPECT_EQ(chef->GetDishList(), (std::vector<WORD>{kCookedDish, kWaitingDish}));
  EXPECT_TRUE(Own().FindEmployee(kWaiter)->IsWaiter());

  ASSERT_NE(OpenKitchen(*window), nullptr);
  EXPECT_EQ(DWORD{Own().GetInfo().foodStamps}, 500u);
  // Servings from the stock and the kit's recipes: 白菜 3 / 1 and 豆腐 8 / 2; 西瓜 5 / 1;
  // 萝卜 4 / 2 and 猪肉 6 / 1.
  const struct {
    WORD dish;
    DWORD servings;
    const char* chef;
  } rows[] = {{kCookedDish, 3, "阿福"}, {kWaitingDish, 5, "无"}, {kNoRecipeDish, 2, "无"}};
  for (const auto& row : rows) {
    const RestaurantMenuItem* item = MenuItem(Own().m_shownMenu, row.dish);
    ASSERT_NE(item, nullptr) << row.dish;
    EXPECT_EQ(item->servings, row.servings) << row.dish;
    EXPECT_EQ(item->chefName, row.chef) << row.dish;
  }
  for (const WORD dish : {kCookedDish, kWaitingDish}) {
    const MenuEntryWire* entry = MenuEntry(Own().m_menuEntries, dish);
    ASSERT_NE(entry, nullptr) << dish;
    EXPECT_EQ(entry->IsServable(), dish == kCookedDish) << dish;
  }
  Leave();
}

// The champion window greets the player once a run when he enters his restaurant; it shows
// yesterday's champion as the world answers its request, the two income curves over the day's
// seven periods, and the button that visits the champion.
TEST_F(SampleWorldRestaurant, TheChampionWindowThatGreetsThePlayerShowsYesterdaysChampion) {
  CRestaurantWnd::s_bExpPageShown = false;
  CRestaurantWnd* window = Enter();
  ASSERT_NE(window, nullptr);
  CRestaurantChampionWnd* champion = nullptr;
  ASSERT_TRUE(Frame([&] {
    champion = dynamic_cast<CRestaurantChampionWnd*>(window->GetPage());
    return champion != nullptr && champion->HasData();
  })) << ServerErrors();
  const ChampionInfo& info = g_RestaurantData.m_championInfo;
  EXPECT_STREQ(reinterpret_cast<const char*>(info.data()), "食神");
  EXPECT_FALSE(champion->IsChampion());
  EXPECT_EQ(champion->GetChampionCurve(), (std::vector<DWORD>{1800, 1800, 1800, 1800, 1800, 1800, 1800}));
  EXPECT_EQ(champion->GetOwnCurve(), (std::vector<DWORD>{300, 300, 300, 300, 300, 300, 300}));
  ASSERT_NE(champion->GetVisitButton(), nullptr);
  EXPECT_TRUE(champion->GetVisitButton()->m_bShow);
  Leave();
}

TEST_F(SampleWorldRestaurant, TheChefPutToADishCooksItOnOfferAndTakenOffTakesItOff) {
  CRestaurantWnd* window = Enter();
  ASSERT_NE(window, nullptr);
  CRestaurantKitchenWnd* kitchen = OpenKitchen(*window);
  ASSERT_NE(kitchen, nullptr);
  ASSERT_NE(kitchen->SelectedDish(), nullptr);
  ASSERT_EQ(kitchen->SelectedDish()->dish.m_id, kWaitingDish) << "the larger dish id comes first";
  ASSERT_EQ(kitchen->GetCandidates().size(), 1u);
  kitchen->OnSetChef(0);
  ASSERT_TRUE(Frame([&] {
    const MenuEntryWire* entry = MenuEntry(Own().m_menuEntries, kWaitingDish);
    return entry != nullptr && entry->IsServable();
  })) << ServerErrors();
  EXPECT_EQ(DWORD{MenuEntry(Own().m_menuEntries, kWaitingDish)->chefId}, kChef);
  ASSERT_NE(kitchen->SelectedDish(), nullptr);
  EXPECT_EQ(kitchen->SelectedDish()->chefName, "阿福");
  EXPECT_EQ(kitchen->SelectedDish()->stateFlags & RestaurantMenuItem::kNoChef, 0u);

  // "无" heads the choices now: the dish is taken off offer.
  kitchen->SwitchDish();
  ASSERT_EQ(kitchen->GetCandidates().front().GetId(), 0u);
  kitchen->OnSetChef(0);
  ASSERT_TRUE(Frame([&] { return kitchen->SelectedDish()->chefId == 0; })) << ServerErrors();
  RestaurantRequest(2, 0, 0, 0, SelfName());
  ASSERT_TRUE(Frame([&] {
    const MenuEntryWire* entry = MenuEntry(Own().m_menuEntries, kWaitingDish);
    return entry != nullptr && entry->chefId == 0;
  })) << ServerErrors();
  EXPECT_FALSE(MenuEntry(Own().m_menuEntries, kWaitingDish)->IsServable());
  Leave();
}

// The world by itself, on a clock the test moves.
WorldMessage RestaurantWorldRequest(WORD sub, WORD p2 = 0, WORD p3 = 0, std::int32_t value = 0,
                                    std::string body = "Hero") {
  return WorldMessage{MsgHeader{value, kRestaurantMsg, sub, p2, p3}, std::move(body)};
}

TEST_F(SampleWorldRestaurant, CookingTakesTheDishsTimeAndOnlyAChefWithTheRecipeCooks) {
  std::shared_ptr<CWorld> world = LoadWorld();
  ASSERT_NE(world, nullptr);
  CRecordedOutput out;
  const WorldClock::time_point asked = WorldClock::now();
  ASSERT_TRUE(world->Handle(RestaurantWorldRequest(2, 2, kWaitingDish, kChef), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.at8, 2) << "the chef is noted at once";
  EXPECT_EQ(out.sent[0].header.value, static_cast<std::int32_t>(kChef));
  world->Tick(asked + std::chrono::milliseconds(1000), out);
  EXPECT_EQ(out.sent.size(), 1u) << "still cooking";
  world->Tick(asked + std::chrono::seconds(10), out);
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[1].header.at8, 0) << "the whole menu again";
  ASSERT_EQ(out.sent[1].body.size(), 3 * sizeof(MenuEntryWire));
  MenuEntryWire cooked{};
  std::memcpy(&cooked, out.sent[1].body.data() + sizeof(MenuEntryWire), sizeof cooked);
  EXPECT_EQ(WORD{cooked.dishId}, kWaitingDish);
  EXPECT_EQ(DWORD{cooked.chefId}, kChef);
  EXPECT_EQ(cooked.onOffer, 1);

  const struct {
    WORD sub;
    WORD dish;
    std::int32_t value;
    WORD answer;
  } cases[] = {
      {2, kNoRecipeDish, kChef, 5},    // no recipe
      {2, kWaitingDish, kWaiter, 5},   // a waiter
      {2, kWaitingDish, 99, 5},        // nobody
      {2, 2003, kChef, 5},             // not on the menu
      {3, kCookedDish, 120, 6},        // a price
      {3, kCookedDish, 300, 7},        // beyond what a guest pays
      {3, 2003, 100, 7},               // not on the menu
  };
  for (const auto& c : cases) {
    out.sent.clear();
    ASSERT_TRUE(world->Handle(RestaurantWorldRequest(2, c.sub, c.dish, c.value), out));
    ASSERT_EQ(out.sent.size(), 1u) << c.dish << "/" << c.value;
    EXPECT_EQ(out.sent[0].header.at6, 4);
    EXPECT_EQ(out.sent[0].header.at8, c.answer) << c.dish << "/" << c.value;
    EXPECT_EQ(out.sent[0].header.at10, c.dish);
  }
}

TEST_F(SampleWorldRestaurant, GuestsPayForTheDishOnOfferWhileTheOwnerIsIn) {
  std::shared_ptr<CWorld> world = LoadWorld();
  ASSERT_NE(world, nullptr);
  CRecordedOutput out;
  ASSERT_TRUE(world->Handle(RestaurantWorldRequest(5, 0, 0, 0, "Ann"), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.at8, 1) << "Ann has no restaurant";
  const WorldClock::time_point start = WorldClock::now();
  world->Tick(start + std::chrono::minutes(5), out);
  EXPECT_EQ(out.sent.size(), 1u) << "no guest before the owner is in";

  out.sent.clear();
  ASSERT_TRUE(world->Handle(RestaurantWorldRequest(1), out));
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[0].body, "Hero");
  world->Tick(start + std::chrono::seconds(21), out);  // a guest every 20 s
  ASSERT_EQ(out.sent.size(), 3u);
  EXPECT_EQ(out.sent[2].header.at6, 3);
  ASSERT_GE(out.sent[2].body.size(), 4 + sizeof(RestaurantInfo));
  RestaurantInfo info{};
  std::memcpy(&info, out.sent[2].body.data() + 4, sizeof info);
  EXPECT_EQ(DWORD{info.funds}, 5080u) << "白菜豆腐 at its price";
  EXPECT_EQ(DWORD{info.accumulatedGuests}, 1u);

  ASSERT_TRUE(world->Handle(RestaurantWorldRequest(6, 0, 0, 0, {}), out));
  world->Tick(start + std::chrono::minutes(5), out);
  EXPECT_EQ(out.sent.size(), 3u) << "no guest once the owner left";
}

}  // namespace
