// The sample world's restaurant lists as the player meets them on the game stage: the rank
// page's tabs set Hero's restaurant beside Cid's, and the rank words Hero sets come with his
// entries the next time the lists are asked for; the NPC visit times show each kind's visits
// left and start and stop a kind; a piece of kitchenware imported from the bag stands on the
// wardrobe's page of its kind, and the smithy strengthens it for its fee.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "RestaurantRig.h"
#include "items/CtrlGoodIcon.h"
#include "items/NewPackWnd.h"
#include "restaurant/KitchenwareStrengthenWnd.h"
#include "restaurant/RestaurantChampionWnd.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "restaurant/RestaurantEmployeeEquipWnd.h"
#include "restaurant/RestaurantNpcTimeWnd.h"
#include "restaurant/RestaurantResBuyWnd.h"
#include "restaurant/RestaurantRankWnd.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/RadioGroup.h"

namespace {

constexpr int kWardrobePageButton = 4;
constexpr int kRankPageButton = 7;
constexpr int kNpcTimePageButton = 13;
constexpr int kSmithyPageButton = 12;
constexpr int kPurchasePageButton = 3;
constexpr std::size_t kRankWordsAt = 22;

class SampleWorldLists : public restaurant_rig::RestaurantInTheSampleWorld {
 protected:
  static constexpr int kPanSlot = 18;  // the bag's 铁锅, a wok
  // The shop's offers outlive the restaurant; the next test starts without them.
  void TearDown() override {
    g_RestaurantData.m_kitchenwareOffers.clear();
    RestaurantInTheSampleWorld::TearDown();
  }
  // The bag's pan imported into the restaurant as its right-click menu does; the pan's icon.
  CCtrlGoodIcon* ImportThePan() {
    StartWorld();
    root_->Msg(kCmdNewPackWnd, 1, 0);
    Frame();
    auto* bag = dynamic_cast<CNewPackWnd*>(*root_->FindAutoWndSlot(kCmdNewPackWnd));
    if (bag == nullptr) return nullptr;
    CCtrlGoodIcon* pan = bag->BagGrid()[kPanSlot];
    EXPECT_STREQ(pan->GetGood()->Wire().name, "铁锅");
    RightClickOn(pan);
    Frame();
    PickMenuEntry("导入餐厅");
    Serve();
    return pan;
  }
};

// The player names of the shown tab's entries, in their places.
std::vector<std::string> RankNames(const CRestaurantRankWnd& ranks) {
  std::vector<std::string> names;
  for (int i = 0; i < ranks.GetRankCount(); ++i) names.push_back(ranks.GetRankName(i));
  return names;
}

TEST_F(SampleWorldLists, TheRankTabsSetTheRestaurantsSideBySideAndShowTheRankWordsSet) {
  CRestaurantWnd* window = EnterOwn();
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetPageButton(kRankPageButton));
  Serve();
  FrameWithPicturesLoaded();
  auto* ranks = dynamic_cast<CRestaurantRankWnd*>(window->GetPage());
  ASSERT_NE(ranks, nullptr);
  const struct {
    int tab;
    std::vector<std::string> names;
  } tabs[] = {
      {0, {"Hero", "Cid"}},  // funds 5000 and 3000
      {1, {"Cid", "Hero"}},  // fame 260 and 120
      {2, {"Hero"}},         // Hero's one chef
      {3, {"Hero"}},         // all dishes: only Hero offers one
      {4, {"Hero", "Cid"}},  // plates washed
  };
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.tab);
    ClickOn(ranks->GetTabs()->GetRadio(t.tab));
    EXPECT_EQ(RankNames(*ranks), t.names);
  }

  ClickOn(ranks->GetWordsButton());
  CRestaurantRankWordsWnd* words = ranks->GetWordsWnd();
  ASSERT_NE(words, nullptr);
  ClickOn(words->GetEdit());
  TypeText(u8"开业大吉");
  ClickOn(words->GetOkButton());
  Serve();
  now_ += 31000;  // the lists are asked for again after half a minute
  ClickOn(window->GetPageButton(kRankPageButton));
  ClickOn(window->GetPageButton(kRankPageButton));
  Serve();
  ranks = dynamic_cast<CRestaurantRankWnd*>(window->GetPage());
  ASSERT_NE(ranks, nullptr);
  ClickOn(ranks->GetTabs()->GetRadio(0));
  ASSERT_EQ(RankNames(*ranks), (std::vector<std::string>{"Hero", "Cid"}));
  const RankEntry& own = g_RestaurantData.m_ranks[0].front();
  EXPECT_STREQ(reinterpret_cast<const char*>(own.data() + kRankWordsAt), "开业大吉");
}

// The champion page asks for yesterday's best restaurant, whose star chef's fame comes with it
// for the page's digits after 知名度：.
TEST_F(SampleWorldLists, TheChampionComesWithItsStarChefsFame) {
  constexpr WORD kOpenChampion = 117;
  constexpr std::size_t kStarChefFameAt = 275;
  CRestaurantWnd* window = EnterOwn();
  ASSERT_NE(window, nullptr);
  root_->Msg(CRestaurantWnd::kId, kOpenChampion, 0);
  Frame();
  ASSERT_NE(dynamic_cast<CRestaurantChampionWnd*>(window->GetPage()), nullptr);
  Serve();
  WORD fame = 0;
  std::memcpy(&fame, g_RestaurantData.m_championInfo.data() + kStarChefFameAt, sizeof fame);
  EXPECT_EQ(fame, 320);
}

TEST_F(SampleWorldLists, TheNpcTimesShowTheVisitsLeftAndStartAndStopAKind) {
  CRestaurantWnd* window = EnterOwn();
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetPageButton(kNpcTimePageButton));
  auto* times = dynamic_cast<CRestaurantNpcTimeWnd*>(window->GetPage());
  ASSERT_NE(times, nullptr);
  constexpr std::array<DWORD, 4> kVisitsLeft = {3, 2, 1, 0};
  for (int kind = 1; kind <= 4; ++kind) {
    CNpcTime entry;
    ASSERT_TRUE(g_XmlRestaurantMgr.GetNpcTimeByID(kind, entry));
    EXPECT_EQ(entry.m_num, kVisitsLeft[static_cast<std::size_t>(kind - 1)]) << kind;
  }
  const RestaurantInfo& info = g_RestaurantData.GetRestaurant(true).GetInfo();
  CNpcTimeItem* first = times->GetRow(0);
  ClickOn(first->GetStartButton());
  Serve();
  EXPECT_EQ(info.businessHours, 1);
  EXPECT_EQ(first->GetStopButton()->m_bShow, 1);
  EXPECT_EQ(first->GetStartButton()->m_bShow, 0);
  ClickOn(first->GetStopButton());
  Serve();
  EXPECT_EQ(info.businessHours, 0);
  EXPECT_EQ(first->GetStartButton()->m_bShow, 1);
}

TEST_F(SampleWorldLists, KitchenwareImportedFromTheBagStandsOnItsWardrobePage) {
  constexpr int kKitchenwareTab = 2;
  constexpr int kWokPage = 3;
  CCtrlGoodIcon* pan = ImportThePan();
  ASSERT_NE(pan, nullptr);
  EXPECT_TRUE(pan->GetGood()->IsEmpty()) << "the pan left the bag";
  root_->Msg(kCmdNewPackWnd, 0, 0);

  CRestaurantWnd* window = EnterOwn();
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetPageButton(kWardrobePageButton));
  auto* wardrobe = dynamic_cast<CRestaurantEmployeeEquipWnd*>(window->GetPage());
  ASSERT_NE(wardrobe, nullptr);
  ClickOn(wardrobe->GetTabs()->GetRadio(kKitchenwareTab));
  ClickOn(wardrobe->GetPages()->GetRadio(kWokPage));
  EXPECT_STREQ(wardrobe->GetCell(0)->GetGood()->Wire().name, "铁锅");
}

// The pan (+2) paid for in funds, its 200 each time: +3, +4, and the third strengthening fails
// back to +0 (restaurant.world: every third fails).
TEST_F(SampleWorldLists, TheSmithyStrengthensThePanForItsFeeAndEveryThirdFails) {
  constexpr int kWoks = 8;
  constexpr int kWokTab = 3;
  ASSERT_NE(ImportThePan(), nullptr);
  CRestaurantWnd* window = EnterOwn();
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetPageButton(kSmithyPageButton));
  Serve();
  Frame();  // the wardrobe's change reaches the smithy a pass later
  auto* smithy = dynamic_cast<CKitchenwareStrengthenWnd*>(window->GetPage());
  ASSERT_NE(smithy, nullptr);
  ClickOn(smithy->GetKinds()->GetRadio(kWokTab));
  Frame();  // the page's first piece is chosen
  ClickOn(smithy->GetStoneBox());  // no stone: pay in funds
  const auto panLevel = [] {
    std::vector<CGoodRecord> woks;
    g_RestaurantEmloyeeEquipMgr.GetChujuByType(kWoks, woks);
    return woks.empty() ? -1 : CRestaurantEmloyeeEquipMgr::GetStrengthenLevel(woks[0]);
  };
  ASSERT_EQ(panLevel(), 2);
  for (const int level : {3, 4, 0}) {
    SCOPED_TRACE(level);
    ClickOn(smithy->GetStrengthenButton());
    ASSERT_EQ(smithy->GetMode(), 1) << "the strengthening runs";
    for (int frame = 0; frame < 1000 && smithy->GetMode() != 0; ++frame) Frame();
    Serve();
    EXPECT_EQ(panLevel(), level);
  }
  EXPECT_EQ(DWORD{g_RestaurantData.GetRestaurant(true).GetInfo().funds}, 5000u - 3 * 200u);
}

// restaurant.world's wares: 砧板, 菜刀 (150) and 铁锅; 采购 opens the shop on its kitchenware
// page, and 菜刀 bought is paid from the funds into the bag and shows as sold.
TEST_F(SampleWorldLists, TheKitchenwareShopOffersTheWaresAndOneBoughtGoesToTheBagForItsPrice) {
  StartWorld();
  CRestaurantWnd* window = EnterOwn();
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetPageButton(kPurchasePageButton));
  Serve();
  Serve();  // what the kitchenware page asks for as it opens
  auto* shop = dynamic_cast<CRestaurantResBuyWnd*>(window->GetPage());
  ASSERT_NE(shop, nullptr);
  const std::vector<KitchenwareOffer>& offers = g_RestaurantData.m_kitchenwareOffers;
  ASSERT_EQ(offers.size(), 3u);
  const char* names[] = {"砧板", "菜刀", "铁锅"};
  for (std::size_t i = 0; i < offers.size(); ++i) EXPECT_STREQ(offers[i].good.Wire().name, names[i]) << i;
  EXPECT_EQ(offers[1].Price(), 150);

  ClickOn(shop->GetOfferCell(1)->GetBuyButton());
  Serve();
  EXPECT_EQ(DWORD{g_RestaurantData.GetRestaurant(true).GetInfo().funds}, 5000u - 150u);
  ASSERT_EQ(offers.size(), 3u);
  EXPECT_EQ(offers[1].bought, 1) << "sold";
  int knives = 0;
  const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  for (int i = 0; i < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag); ++i)
    knives += !bag[i].IsEmpty() && std::strcmp(bag[i].Wire().name, "菜刀") == 0 ? 1 : 0;
  EXPECT_EQ(knives, 1) << "the knife is in the bag";

  // The sold offer's cell takes no second purchase.
  Frame();
  EXPECT_FALSE(shop->GetOfferCell(1)->GetBuyButton()->IsEnabled());
  const std::size_t buys = sent_.size();
  ClickOn(shop->GetOfferCell(1)->GetBuyButton());
  Frame();
  EXPECT_EQ(sent_.size(), buys) << "a sold offer is bought again";
}

}  // namespace
