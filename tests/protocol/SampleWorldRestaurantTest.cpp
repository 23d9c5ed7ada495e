// The sample world's restaurant with the real client: entering it as the HUD's button does
// opens the own restaurant with its staff, and the kitchen lists the menu with the servings the
// stock allows; the chef put to a dish cooks it and the dish comes on offer, and taking him off
// takes it off. On the world's own clock: cooking takes the dish's time, refused chefs and
// prices, and guests who pay into the funds while the owner is in.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "RestaurantEndToEnd.h"
#include "RestaurantTables.h"
#include "gamedata/DataBlocks.h"
#include "net/Tlv.h"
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
    world_->SetLog([this](const std::string& line) { unanswered_.push_back(line); });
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
  // What the world left unanswered (its log runs on the server's thread).
  netrec::RecordedList<std::string> unanswered_;
};

// Building the own room, the window asks for the own restaurant's data once more (9): the world
// answers it with the restaurant as entering sends it, and leaves no restaurant request open.
TEST_F(SampleWorldRestaurant, TheOwnRoomsRequestForItsDataIsAnswered) {
  CRestaurantWnd* window = Enter();
  ASSERT_NE(window, nullptr);
  constexpr WORD kOwnData = 9;
  ASSERT_TRUE(Frame([&] {
    for (const ReceivedMessage& request : server_->Received())
      if (request.header.id == kRestaurantMsg && request.header.at6 == kOwnData) return true;
    return false;
  })) << ServerErrors();
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
  for (std::size_t i = 0; i < unanswered_.size(); ++i)
    EXPECT_EQ(unanswered_[i].find("message 886 "), std::string::npos) << unanswered_[i];
}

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

// The information record of a restaurant reply (its first item).
RestaurantInfo InfoOf(const WorldMessage& reply) {
  RestaurantInfo info{};
  if (reply.body.size() >= 4 + sizeof info) std::memcpy(&info, reply.body.data() + 4, sizeof info);
  return info;
}

int OpenTablesOf(const WorldMessage& reply) {
  std::vector<TlvView> items;
  TlvSplitBuffer(reply.body.data(), reply.body.size(), items);
  return static_cast<int>(std::count_if(items.begin(), items.end(), [](const TlvView& item) { return item.type == 3; }));
}

std::vector<WORD> SubTypes(const CRecordedOutput& out) {
  std::vector<WORD> subs;
  for (const WorldMessage& message : out.sent) subs.push_back(message.header.at6);
  return subs;
}

// A world whose restaurant and whose friend Cid's have the plates, the player's energy and the
// funds given.
std::string WashingWorld(int ownDirty, int energy, int friendDirty, int friendFunds, int event = 0) {
  return "restaurant name=\"小馆\" level=3 funds=100 stamps=0 fame=0 tables=2 dirty=" + std::to_string(ownDirty) +
         " reward=3 energy=" + std::to_string(energy) + "\nfriend owner=Cid name=\"面馆\" level=2 funds=" +
         std::to_string(friendFunds) + " tables=3 dirty=" + std::to_string(friendDirty) +
         " reward=4 event=" + std::to_string(event) + "\n";
}

// A pass washes up to three plates of the restaurant the player is in and answers both
// restaurants as they are after it, then the plates washed; in a friend's restaurant each plate
// costs two energy and moves the friend's reward into the player's funds.
TEST_F(SampleWorldRestaurant, AWashingPassWashesThePlatesOfTheRestaurantThePlayerIsIn) {
  const struct {
    const char* name;
    const char* owner;  // whose restaurant the player enters
    int ownDirty, energy, friendDirty, friendFunds;
    WORD washed;
    int dirtyLeft, energyLeft, funds, friendFundsLeft;
  } cases[] = {
      {"own, plates left", "Hero", 8, 0, 12, 50, 3, 5, 0, 100, 50},
      {"own, the last plates", "Hero", 2, 0, 12, 50, 2, 0, 0, 100, 50},
      {"own, no plates", "Hero", 0, 20, 12, 50, 0, 0, 20, 100, 50},
      {"friend's, plates and energy", "Cid", 8, 20, 12, 50, 3, 9, 14, 112, 38},
      {"friend's, energy for one plate", "Cid", 8, 3, 12, 50, 1, 11, 1, 104, 46},
      {"friend's, no energy", "Cid", 8, 0, 12, 50, 0, 12, 0, 100, 50},
      {"friend's, no plates", "Cid", 8, 20, 0, 50, 0, 0, 20, 100, 50},
      {"friend's, funds short of the reward", "Cid", 8, 20, 12, 5, 3, 9, 14, 105, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<CWorld> world =
        LoadWorldWith({{"restaurant.world", WashingWorld(c.ownDirty, c.energy, c.friendDirty, c.friendFunds)}});
    ASSERT_NE(world, nullptr);
    const bool own = std::string(c.owner) == "Hero";
    CRecordedOutput out;
    ASSERT_TRUE(world->Handle(RestaurantWorldRequest(5, 0, 0, 0, c.owner), out));
    ASSERT_EQ(SubTypes(out), (own ? std::vector<WORD>{1, 3} : std::vector<WORD>{1, 3, 2}));
    EXPECT_EQ(OpenTablesOf(out.sent.back()), own ? 2 : 3);
    EXPECT_EQ(int{InfoOf(out.sent[1]).washEnergy}, c.energy) << "the player's energy comes with every visit";

    out.sent.clear();
    ASSERT_TRUE(world->Handle(RestaurantWorldRequest(50), out));
    ASSERT_EQ(SubTypes(out), (own ? std::vector<WORD>{3, 51} : std::vector<WORD>{3, 2, 51}));
    EXPECT_EQ(out.sent.back().header.at8, c.washed);
    const RestaurantInfo ownInfo = InfoOf(out.sent[0]);
    const RestaurantInfo here = InfoOf(out.sent[own ? 0 : 1]);
    EXPECT_EQ(int{here.dirtyDishes}, c.dirtyLeft);
    EXPECT_EQ(DWORD{here.dishesWashed}, c.washed);
    EXPECT_EQ(int{ownInfo.washEnergy}, c.energyLeft);
    EXPECT_EQ(DWORD{ownInfo.funds}, static_cast<DWORD>(c.funds));
    if (!own) {
      EXPECT_EQ(DWORD{here.funds}, static_cast<DWORD>(c.friendFundsLeft));
      EXPECT_EQ(OpenTablesOf(out.sent[1]), 3);
    }
  }
}

// Every second pass in Cid's restaurant brings a special event, of the two kinds in turn; a
// pass that washes nothing brings none. Stopping answers that nothing was washed, and a pass
// outside any restaurant (before the first, or once the player left) is not answered.
TEST_F(SampleWorldRestaurant, SpecialEventsComeEveryFewPassesAtAFriendsAndAStoppedPassWashesNothing) {
  std::shared_ptr<CWorld> world = LoadWorldWith({{"restaurant.world", WashingWorld(8, 24, 20, 500, 2)}});
  ASSERT_NE(world, nullptr);
  CRecordedOutput out;
  EXPECT_FALSE(world->Handle(RestaurantWorldRequest(50), out)) << "the player is in no restaurant";
  // From his own restaurant to Cid's: the window of his own, closed as Cid's opens, says it
  // leaves after Cid's answer.
  ASSERT_TRUE(world->Handle(RestaurantWorldRequest(1), out));
  ASSERT_TRUE(world->Handle(RestaurantWorldRequest(5, 0, 0, 0, "Cid"), out));
  ASSERT_TRUE(world->Handle(RestaurantWorldRequest(6, 0, 0, 0, {}), out));
  std::vector<WORD> events;
  std::vector<WORD> washed;
  for (int pass = 0; pass < 5; ++pass) {
    out.sent.clear();
    ASSERT_TRUE(world->Handle(RestaurantWorldRequest(50), out));
    for (const WorldMessage& reply : out.sent) {
      if (reply.header.at6 == 19) events.push_back(reply.header.at8);
      if (reply.header.at6 == 51) washed.push_back(reply.header.at8);
    }
    EXPECT_EQ(out.sent.back().header.at6, 51) << "the plates washed come last";
  }
  EXPECT_EQ(washed, (std::vector<WORD>{3, 3, 3, 3, 0})) << "24 energy washes twelve plates";
  EXPECT_EQ(events, (std::vector<WORD>{0, 1}));

  out.sent.clear();
  ASSERT_TRUE(world->Handle(RestaurantWorldRequest(51), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.at6, 51);
  EXPECT_EQ(out.sent[0].header.at8, 0);
  ASSERT_TRUE(world->Handle(RestaurantWorldRequest(6, 0, 0, 0, {}), out));
  out.sent.clear();
  EXPECT_FALSE(world->Handle(RestaurantWorldRequest(50), out)) << "the player left";
  EXPECT_TRUE(out.sent.empty());
}

// The visit window's friends tab lists Cid, marked while his plates are dirty; the other tabs
// are empty.
TEST_F(SampleWorldRestaurant, TheFriendsTabListsTheFriendsRestaurants) {
  for (const int dirty : {12, 0}) {
    std::shared_ptr<CWorld> world = LoadWorldWith({{"restaurant.world", WashingWorld(0, 0, dirty, 50)}});
    ASSERT_NE(world, nullptr);
    CRecordedOutput out;
    for (const WORD tab : {0, 1, 2}) ASSERT_TRUE(world->Handle(RestaurantWorldRequest(31, tab), out));
    ASSERT_EQ(out.sent.size(), 3u);
    std::string entry(17, '\0');
    entry.replace(0, 3, "Cid");
    entry[16] = dirty != 0 ? 1 : 0;
    EXPECT_EQ(out.sent[0].body, entry) << dirty;
    for (const WorldMessage& reply : out.sent) EXPECT_EQ(reply.header.at10, 17);
    EXPECT_TRUE(out.sent[1].body.empty());
    EXPECT_TRUE(out.sent[2].body.empty());
  }
}

// Back from Cid's restaurant to his own, the owner is in again: the leave of Cid's window, which
// comes after his own restaurant's answer, does not send the guests away.
TEST_F(SampleWorldRestaurant, GuestsComeAgainWhenTheOwnerIsBackFromAFriends) {
  std::shared_ptr<CWorld> world = LoadWorld();
  ASSERT_NE(world, nullptr);
  CRecordedOutput out;
  ASSERT_TRUE(world->Handle(RestaurantWorldRequest(1), out));
  ASSERT_TRUE(world->Handle(RestaurantWorldRequest(5, 0, 0, 0, "Cid"), out));
  ASSERT_TRUE(world->Handle(RestaurantWorldRequest(6, 0, 0, 0, {}), out));
  const WorldClock::time_point back = WorldClock::now();
  ASSERT_TRUE(world->Handle(RestaurantWorldRequest(5), out));
  ASSERT_TRUE(world->Handle(RestaurantWorldRequest(6, 0, 0, 0, {}), out));
  out.sent.clear();
  world->Tick(back + std::chrono::seconds(21), out);
  ASSERT_EQ(out.sent.size(), 1u) << "a guest came";
  EXPECT_EQ(out.sent[0].header.at6, 3);
}

// Lines the world refuses to load.
TEST_F(SampleWorldRestaurant, AFriendsRestaurantLineIsChecked) {
  const std::string restaurant = "restaurant name=\"小馆\" level=3 funds=100 stamps=0 fame=0\n";
  const std::string files[] = {
      restaurant + "friend owner=Cid name=\"面馆\" level=2 funds=1\nfriend owner=Cid name=\"又一馆\" level=2 funds=1\n",
      restaurant + "friend owner=Hero name=\"面馆\" level=2 funds=1\n",
      restaurant + "friend owner=Cid name=\"面馆\" level=2 funds=1 tables=10\n",
      restaurant + "friend owner=Cid name=\"面馆\" level=2 funds=1 colour=3\n",
      "restaurant name=\"小馆\" level=3 funds=100 stamps=0 fame=0 energy=101\n",
  };
  for (const std::string& file : files) {
    const std::filesystem::path folder = install_.Root() / "world";
    std::filesystem::create_directories(folder);
    std::filesystem::copy(testpaths::SourceDir() / "tools/testserver/world", folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "restaurant.world", std::ios::trunc) << file;
    std::string error;
    EXPECT_EQ(CWorld::Load(folder.string(), &error), nullptr) << file;
    EXPECT_NE(error.find("restaurant.world"), std::string::npos) << error;
  }
}

}  // namespace

