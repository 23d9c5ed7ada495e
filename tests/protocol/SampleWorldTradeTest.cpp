// The sample world's trade with Ann and the shop street, with the real client: Ann accepts a
// trade, offers, locks and confirms with the player, and the goods and gold change hands; a
// trade the player ends changes nothing and one whose goods find no room fails whole; Ann's
// shop is listed, viewed and bought from, and a purchase it cannot serve changes nothing.
#include <filesystem>
#include <fstream>
#include <map>

#include "items/CtrlGoodIcon.h"
#include "support/KitScreenFixture.h"
#include "support/SampleWorldFixture.h"
#include "trade/ShopFormWnds.h"
#include "trade/ShopMgr.h"
#include "trade/ShopViewWnds.h"
#include "trade/TradeWndQ.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"

using namespace testserver;

namespace {

constexpr std::int32_t kAnn = 5001;
constexpr int kBag = CCtrlGoodIcon::kPackWholeBag;
constexpr int kOwnOffer = CCtrlGoodIcon::kPackTrade;
constexpr int kPartnerOffer = 12;
constexpr int kShopPack = CCtrlGoodIcon::kPackStall;
constexpr DWORD kShopNpc = 7003;  // the postman: his page links the shop street

CGoodRecord* Pack(int pack) { return CCtrlGoodIcon::FindPackHead(pack); }
CTradeData& Trade() { return g_pGameData->m_tradeData; }
DWORD Money() { return g_pSelfData->m_character.m_record.money; }

// The bag's goods of an item name, as {count of each record}.
std::vector<int> InBag(const char* name) {
  std::vector<int> counts;
  for (int i = 0; i < CCtrlGoodIcon::FindPackMax(kBag); ++i) {
    const GoodWire& wire = Pack(kBag)[i].Wire();
    if (wire.id != 0 && std::string(wire.name) == name) counts.push_back(wire.count);
  }
  return counts;
}

// A bag.world that fills every slot of the bag but `free` with coats.
std::string BagFullBut(int free) {
  std::string text;
  for (int slot = 0; slot < CWorldGoods::PackSlots(CWorldGoods::kBagPack) - free; ++slot) text += "carry item=2002\n";
  return text;
}

class SampleWorldTrade : public KitScreenFixture<SampleWorld> {
 protected:
  void TearDown() override {
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    CCtrlGoodIcon::ClearMouse();
    for (int pack : {kBag, kOwnOffer, kPartnerOffer, kShopPack}) CCtrlGoodIcon::ClearItems(pack, 0);
    Trade().ClearTradeGoods();
    GetShopMgr().Clear();
    KitScreenFixture::TearDown();
  }

  // Connects to the world with the client's gold as the world's; true once the bag is there.
  bool Enter(std::shared_ptr<CWorld> world) {
    world_ = std::move(world);
    g_pSelfData->m_character.m_record.money = static_cast<DWORD>(world_->State().player.gold);
    return EnterWorld(world_);
  }

  // Asks Ann to trade and waits until her offer lies on the table.
  CTradeWndQ* TradeWithAnn() {
    g_pGameControl->SEND_Trade_Goin(kAnn);
    CTradeWndQ* window = WaitFor<CTradeWndQ>();
    if (window == nullptr) return nullptr;
    EXPECT_TRUE(Pump([] { return Pack(kPartnerOffer)[0].Wire().id != 0 && Trade().m_nPartnerGold == 20; }))
        << ServerErrors();
    EXPECT_STREQ(Trade().GetPartnerName(), "Ann");
    return window;
  }

  // Drops a bag good on the own offer as the mouse does; true once the world took it.
  bool Offer(CTradeWndQ& window, int bagSlot) {
    const DWORD id = Pack(kBag)[bagSlot].Wire().id;
    MouseGood& mouse = CCtrlGoodIcon::Mouse();
    mouse.good.Copy(Pack(kBag)[bagSlot]);
    mouse.state = 1;
    mouse.srcPack = kBag;
    mouse.srcSlot = bagSlot;
    Pack(kBag)[bagSlot].SetId(0);
    window.GetOwnIcon(0)->ReserveItem();
    return PumpPastHold([id] { return Pack(kOwnOffer)[0].Wire().id == id; });
  }

  // The buttons follow both sides' states as the window draws, before the click.
  void Click(CCtrlButtonS* button) { screen_->ClickOn(button); }

  // Locks, waits for Ann to lock and confirms.
  void LockAndConfirm(CTradeWndQ& window) {
    Click(window.GetLockButton());
    ASSERT_TRUE(Pump([] { return Trade().m_nPartnerState == CTradeData::kLocked; })) << ServerErrors();
    Click(window.GetTradeButton());
  }

  // Closes the connection; the world's state may be read from here on.
  const WorldState& Leave() {
    g_pGameNet->Close(0);
    EXPECT_TRUE(server_->WaitDone(3000));
    EXPECT_EQ(ServerErrors(), "");
    return world_->State();
  }

  std::shared_ptr<CWorld> world_;
};

TEST_F(SampleWorldTrade, AnnTradesHerPotionsAndGoldForTheOfferedGoodAndGold) {
  ASSERT_TRUE(Enter(LoadWorld())) << ServerErrors();
  CTradeWndQ* window = TradeWithAnn();
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(Pack(kPartnerOffer)[0].Wire().name, "蓝药水");
  EXPECT_EQ(Pack(kPartnerOffer)[0].Wire().count, 2);
  ASSERT_TRUE(Offer(*window, 0)) << ServerErrors();
  window->GetGoldEdit()->SetText("50");
  Click(window->GetGoldButton());
  ASSERT_TRUE(Pump([] { return Money() == 950 && Trade().m_nOwnGold == 50; })) << ServerErrors();
  LockAndConfirm(*window);
  ASSERT_TRUE(Pump([&] { return Find<CTradeWndQ>() == nullptr && Money() == 970; })) << ServerErrors();
  ASSERT_TRUE(Pump([] { return InBag("蓝药水").size() == 2; })) << ServerErrors();
  EXPECT_EQ(InBag("蓝药水"), (std::vector<int>{2, 3})) << "hers in the first free slot, his own kept";
  EXPECT_TRUE(InBag("红药水").empty()) << "the offered potions went to Ann";
  EXPECT_EQ(Leave().player.gold, 970);
}

TEST_F(SampleWorldTrade, AnEndedTradeChangesNothingAndAnnTradesAgainButOnlyAnnTrades) {
  ASSERT_TRUE(Enter(LoadWorld())) << ServerErrors();
  g_pGameControl->SEND_Trade_Goin(kAnn + 1);
  std::vector<std::string> alerts;
  ASSERT_TRUE(Pump([&] { return !(alerts = TakeAlertTexts()).empty(); })) << ServerErrors();
  EXPECT_EQ(alerts, std::vector<std::string>{"交易邀请被拒绝！"}) << "nobody else trades";
  CTradeWndQ* window = TradeWithAnn();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Offer(*window, 0)) << ServerErrors();
  window->GetGoldEdit()->SetText("50");
  Click(window->GetGoldButton());
  ASSERT_TRUE(Pump([] { return Money() == 950; })) << ServerErrors();
  window->OnClickCloseButton();
  ASSERT_TRUE(Pump([&] {
    root_->Draw();
    return Find<CTradeWndQ>() == nullptr;
  }));
  EXPECT_EQ(Money(), 1000u);
  EXPECT_EQ(InBag("红药水"), std::vector<int>{5});

  // The next trade starts afresh: the ended one's potions and gold are not given away.
  window = TradeWithAnn();
  ASSERT_NE(window, nullptr);
  LockAndConfirm(*window);
  ASSERT_TRUE(Pump([] { return Money() == 1020 && InBag("蓝药水").size() == 2; })) << ServerErrors();
  EXPECT_EQ(InBag("红药水"), std::vector<int>{5});
  EXPECT_EQ(Leave().player.gold, 1020);
}

// A trade is done only when Ann's goods find room in the bag; a good the player offers frees
// its slot for hers.
struct RoomCase {
  int freeSlots;
  bool offerOne;
  bool done;
};

class SampleWorldTradeRoom : public SampleWorldTrade, public testing::WithParamInterface<RoomCase> {};

TEST_P(SampleWorldTradeRoom, ATradeIsDoneOnlyWhenAnnsGoodsFindRoomInTheBag) {
  const RoomCase c = GetParam();
  ASSERT_TRUE(Enter(LoadWorldWith({{"bag.world", BagFullBut(c.freeSlots)},
                                   {"trade.world", "partner id=5001 name=Ann after=0\noffer item=2004 count=2\noffer gold=20\n"}})))
      << ServerErrors();
  CTradeWndQ* window = TradeWithAnn();
  ASSERT_NE(window, nullptr);
  if (c.offerOne) {
    ASSERT_TRUE(Offer(*window, 0)) << ServerErrors();
  }
  LockAndConfirm(*window);
  ASSERT_TRUE(Pump([&] { return Find<CTradeWndQ>() == nullptr; })) << ServerErrors();
  ASSERT_TRUE(Pump([&] { return !c.done || InBag("蓝药水").size() == 1; })) << ServerErrors();
  EXPECT_EQ(InBag("蓝药水").size(), c.done ? 1u : 0u);
  EXPECT_EQ(Money(), c.done ? 1020u : 1000u);
  const int coats = CWorldGoods::PackSlots(CWorldGoods::kBagPack) - c.freeSlots - (c.done && c.offerOne ? 1 : 0);
  EXPECT_EQ(InBag("布衣").size(), static_cast<std::size_t>(coats));
  const WorldState& state = Leave();
  EXPECT_EQ(state.player.gold, c.done ? 1020 : 1000);
  EXPECT_EQ(state.goods.FreeSlots(CWorldGoods::kBagPack), c.done && !c.offerOne ? c.freeSlots - 1 : c.freeSlots);
}

INSTANTIATE_TEST_SUITE_P(FullAndNearlyFullBags, SampleWorldTradeRoom,
                         testing::Values(RoomCase{0, false, false}, RoomCase{0, true, true}, RoomCase{1, false, true}));

TEST_F(SampleWorldTrade, AnnsShopIsListedViewedAndBoughtFrom) {
  ASSERT_TRUE(Enter(LoadWorld())) << ServerErrors();
  g_pGameData->m_exchangeMenus[0].SetNpcId(kShopNpc);
  g_pGameControl->SEND_Exchange_Menu_Click(kShopNpc, "@shops");
  CShopListWndQ* list = WaitFor<CShopListWndQ>();
  ASSERT_NE(list, nullptr);
  const CShopMgr::CShopListWrapper& shops = GetShopMgr().m_shopList;
  ASSERT_EQ(shops.GetCount(), 1);
  EXPECT_STREQ(shops.GetEntry(0)->owner, "Ann");
  EXPECT_STREQ(shops.GetEntry(0)->name, "安妮的杂货铺");
  EXPECT_EQ(shops.GetEntry(0)->state, kShopOpen);
  EXPECT_EQ(shops.GetCategory(), 0);

  list->QueryShop();
  CShopItemWndQ* shop = WaitFor<CShopItemWndQ>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(GetShopMgr().m_simpleData.Get().shopId, 12u);
  const GoodWire& potion = Pack(kShopPack)[0].Wire();
  EXPECT_STREQ(potion.name, "红药水");
  EXPECT_EQ(potion.count, 10);
  EXPECT_EQ(potion.price, 4u);
  shop->Update(shop->GetIcon(0));
  shop->GetCountEdit()->SetText("3");
  Click(shop->GetActionButton());
  ASSERT_TRUE(Pump([] { return Money() == 988 && InBag("红药水").size() == 2; })) << ServerErrors();
  EXPECT_EQ(InBag("红药水"), (std::vector<int>{5, 3}));
  ASSERT_TRUE(Pump([] { return Pack(kShopPack)[0].Wire().count == 7; })) << "the shop shows what is left";

  // The other category's page and the list of shops for sale hold no open shop.
  for (const int kind : {1, 2}) {
    const int category = kind == 1 ? 1 : 0;
    g_pGameControl->SEND_Query_Shop_List(kShopNpc, category, kind, 1);
    ASSERT_TRUE(Pump([&] { return shops.GetCategory() == category && shops.GetListKind() == kind; })) << ServerErrors();
    EXPECT_EQ(shops.GetCount(), 0) << "category " << category << ", list " << kind;
  }
  EXPECT_EQ(Leave().player.gold, 988);
}

TEST_F(SampleWorldTrade, APurchaseTheShopCannotServeChangesNothing) {
  ASSERT_TRUE(Enter(LoadWorldWith({{"player.world", "player id=4242 name=Hero gold=30\n"}, {"bag.world", BagFullBut(0)}})))
      << ServerErrors();
  g_pGameControl->SEND_Query_Shop(kShopNpc, 12, 0, 1);
  ASSERT_TRUE(Pump([] { return Pack(kShopPack)[2].Wire().id != 0; })) << ServerErrors();
  const DWORD potion = Pack(kShopPack)[0].Wire().id;
  const DWORD sword = Pack(kShopPack)[2].Wire().id;
  const struct {
    DWORD good;
    std::int32_t price;
    WORD count;
    const char* refusal;
  } cases[] = {
      {potion, 4, 11, "物品被卖出。"},                   // more than the shop has
      {potion, 3, 1, "物品被卖出。"},                    // not the price the shop asks
      {sword + 100, 25, 1, "物品被卖出。"},              // no such good
      {sword, 25, 2, "你没有足够的钱来购买物品。"},      // 50 gold of 30
      {potion, 4, 1, "不能携带更多的物品了！"},          // the bag is full
  };
  for (const auto& c : cases) {
    g_pGameControl->SEND_Shop_Item_Operate(kShopNpc, 0, 2, c.price, static_cast<std::int32_t>(c.good), 12, c.count);
    std::vector<std::string> alerts;
    ASSERT_TRUE(Pump([&] { return !(alerts = TakeAlertTexts()).empty(); })) << ServerErrors();
    EXPECT_EQ(alerts, std::vector<std::string>{c.refusal}) << c.good << " x" << c.count << " at " << c.price;
  }
  EXPECT_EQ(Money(), 30u);
  EXPECT_EQ(Pack(kShopPack)[0].Wire().count, 10);
  const WorldState& state = Leave();
  EXPECT_EQ(state.player.gold, 30);
  EXPECT_EQ(state.goods.FreeSlots(CWorldGoods::kBagPack), 0);
}

}  // namespace
