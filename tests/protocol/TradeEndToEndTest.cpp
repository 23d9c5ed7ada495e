// Face-to-face trade against the scripted game server: an invitation, goods and gold on both
// sides, the locks and the confirmation end in success with every request byte for byte; a
// failure while the bag is full, a lost connection, an unanswered offer and invitation, and a
// countdown that runs out lose no good and no gold. Then the player shops, the vouchers, the
// market and the prize tickets talk to the server byte for byte, and purchases that find no
// answer before the connection closes leave the bag and the gold as the server last said.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "items/ClientGoodBufMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlTemplateIcon.h"
#include "items/GoodInFlight.h"
#include "platform/Time.h"
#include "support/KitScreenFixture.h"
#include "support/ProtocolFixture.h"
#include "support/WireBytes.h"
#include "trade/MarketMgr.h"
#include "trade/ShopMgr.h"
#include "trade/TicketChangeMgr.h"
#include "trade/TicketChangeWnd.h"
#include "trade/TradeWndQ.h"
#include "trade/YuanBaoMgr.h"
#include "trade/YuanBaoWnds.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"

using namespace testserver;

namespace {

using wirebytes::Bytes;

constexpr std::int32_t kPartner = 77;
constexpr int kWholeBag = CCtrlGoodIcon::kPackWholeBag;

std::string NamedGood(DWORD id, const char* name) {
  GoodWire wire{};
  wire.id = id;
  wire.count = 1;
  wire.Looks = 500;
  std::snprintf(wire.name, sizeof wire.name, "%s", name);
  return Bytes(&wire, sizeof wire);
}

MsgHeader ValueHeader(WORD id, std::int32_t value = 0, WORD p1 = 0, WORD p2 = 0, WORD p3 = 0) {
  return MsgHeader{value, id, p1, p2, p3};
}

Step ExpectExact(const MsgHeader& header, std::string body = {}) {
  Step step = Expect(header.id, std::move(body));
  step.check.header = Bytes(&header, sizeof header);
  return step;
}

// The partner's name as the trade's start carries it: a whole record.
std::string PartnerRecord() {
  std::string record(CGoodRecord::kWireSize, '\0');
  std::memcpy(record.data(), "Ann", 3);
  return record;
}

class TradeEndToEnd : public KitScreenFixture<ProtocolTest> {
 protected:
  static constexpr std::int32_t kNpc = 42;
  // What the client sends first on a connection made in the game.
  static constexpr char kConnectText[] = "**acc/Hero/12/20031111/0";
  static constexpr int kOwnOffer = 11;
  static constexpr int kPartnerOffer = 12;
  void SetUp() override {
    KitScreenFixture::SetUp();
    GetShopMgr().Clear();
    GetMarketMgr().Reset(0);
    GetYuanBaoMgr().Clear();
    g_pGameData->m_exchangeMenus[0].SetNpcId(kNpc);
    g_pGameData->SetAccountName("acc");
    g_pGameData->SetCharName("Hero");
    g_pGameData->SetLoginTicket(12);
    platform::SetTickSource([this] { return now_; });
    EnterGameStage();
    g_pSelfData->m_character.m_record.money = 1000;
    Bag()[0].LoadWire(reinterpret_cast<const BYTE*>(NamedGood(300, "axe").data()));
    Bag()[1].LoadWire(reinterpret_cast<const BYTE*>(NamedGood(301, "bow").data()));
  }
  void TearDown() override {
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    CCtrlGoodIcon::ClearMouse();
    g_ClientGoodBufMgr.InitBuf(32, false);
    for (int pack : {kWholeBag, kOwnOffer, kPartnerOffer}) CCtrlGoodIcon::ClearItems(pack, 0);
    platform::SetTickSource(nullptr);
    KitScreenFixture::TearDown();
  }
  static CGoodRecord* Bag() { return CCtrlGoodIcon::FindPackHead(kWholeBag); }
  static CGoodRecord* Pack(int pack) { return CCtrlGoodIcon::FindPackHead(pack); }
  static CTradeData& Trade() { return g_pGameData->m_tradeData; }
  static DWORD Money() { return g_pSelfData->m_character.m_record.money; }
  // Runs the steps after the connection every conversation opens with: the connect text and
  // the two housekeeping requests answered whenever they come.
  void Connect(std::initializer_list<Step> steps) {
    Script script{Accept(), ExpectConnect(kConnectText), On(1538, SendMessage(ValueHeader(1))),
                  On(1799, SendMessage(ValueHeader(1)))};
    script.insert(script.end(), steps.begin(), steps.end());
    StartServer(std::move(script));
    g_pGameNet->Connect(0, false);
    ASSERT_TRUE(Pump([&] { return server_->Connections() == 1; })) << ServerErrors();
  }
  // Invites the partner and waits for the trade window the server's answer opens.
  CTradeWndQ* StartTrade() {
    g_pGameControl->SEND_Trade_Goin(kPartner);
    return WaitFor<CTradeWndQ>();
  }
  // Starts the trade and offers the bag's first good (the axe), waiting until the server placed it.
  CTradeWndQ* StartTradeOfferingAxe() {
    CTradeWndQ* window = StartTrade();
    if (window == nullptr) return nullptr;
    Offer(*window, 0);
    EXPECT_TRUE(Pump([] { return Pack(kOwnOffer)[0].Wire().id == 300; })) << ServerErrors();
    return window;
  }
  // Drops a bag good on the own offer as the mouse does.
  void Offer(CTradeWndQ& window, int bagSlot) {
    now_ += 1000;  // past the own helper's pause between two moves
    MouseGood& mouse = CCtrlGoodIcon::Mouse();
    mouse.good.Copy(Bag()[bagSlot]);
    mouse.state = 1;
    mouse.srcPack = kWholeBag;
    mouse.srcSlot = bagSlot;
    Bag()[bagSlot].SetId(0);
    window.GetOwnIcon(0)->ReserveItem();
  }
  void PayGold(CTradeWndQ& window, const char* amount) {
    window.GetGoldEdit()->SetText(amount);
    Click(window.GetGoldButton());
  }
  // Where a good is now: copies in the bag, the offer, the waiting list and on the mouse.
  static int Copies(DWORD id) {
    int copies = 0;
    for (int pack : {kWholeBag, kOwnOffer}) {
      for (int i = 0; i < CCtrlGoodIcon::FindPackMax(pack); ++i) copies += Pack(pack)[i].Wire().id == id ? 1 : 0;
    }
    for (const CGoodRecord& good : Trade().GetWaitingGoods()) copies += good.Wire().id == id ? 1 : 0;
    const MouseGood& mouse = CCtrlGoodIcon::Mouse();
    copies += mouse.state != 0 && mouse.good.Wire().id == id ? 1 : 0;
    return copies;
  }
  static bool InBag(DWORD id) {
    return std::any_of(Bag(), Bag() + CCtrlGoodIcon::FindPackMax(kWholeBag),
                       [id](const CGoodRecord& good) { return good.Wire().id == id; });
  }
  static int Offered(int pack) {
    int n = 0;
    for (int i = 0; i < 9; ++i) n += Pack(pack)[i].IsEmpty() ? 0 : 1;
    return n;
  }
  // How many messages of an id the server has had.
  int Received(WORD id) const {
    int n = 0;
    for (const ReceivedMessage& message : server_->Received()) n += message.header.id == id ? 1 : 0;
    return n;
  }
  // The buttons follow both sides' states as the window draws, before the click.
  void Click(CControl* control) { screen_->ClickOn(control); }

  std::uint64_t now_ = 100000;
};

TEST_F(TradeEndToEnd, GoodsAndGoldOnBothSidesLockConfirmAndSucceed) {
  Connect({
      ExpectExact(ValueHeader(1025, kPartner)),
      Send(673, PartnerRecord()),
      ExpectExact(ValueHeader(1026, 300, 0, 0, 1), "axe"),
      Send(675),
      ExpectExact(ValueHeader(1029, 50)),
      SendMessage(ValueHeader(684, 50, 950), {}),
      Send(682, NamedGood(500, "gem")),
      Send(682, NamedGood(501, "orb")),
      Send(682, NamedGood(502, "cup")),
      SendMessage(ValueHeader(686, 30), {}),
      Send(683, NamedGood(500, "gem")),
      ExpectExact(ValueHeader(1030, 0, 0, 0, CTradeData::kLocked)),
      SendMessage(ValueHeader(912, 0, 0, 0, CTradeData::kLocked), {}),
      SendMessage(ValueHeader(912, 1, 0, 0, CTradeData::kLocked), {}),
      ExpectExact(ValueHeader(1030, 0, 0, 0, CTradeData::kConfirmed)),
      SendMessage(ValueHeader(912, 0, 0, 0, CTradeData::kConfirmed), {}),
      Send(687),
      ExpectNone(200),
      Close(),
  });
  CTradeWndQ* window = StartTrade();
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(Trade().GetPartnerName(), "Ann");
  Offer(*window, 0);
  ASSERT_TRUE(Pump([] { return Pack(kOwnOffer)[0].Wire().id == 300; })) << ServerErrors();
  EXPECT_EQ(Copies(300), 1);
  PayGold(*window, "50");
  ASSERT_TRUE(Pump([] { return Trade().m_nPartnerGold == 30 && Pack(kPartnerOffer)[0].Wire().id == 501; }))
      << ServerErrors();
  EXPECT_EQ(Money(), 950u);
  EXPECT_EQ(Offered(kPartnerOffer), 2) << "the partner took the first of three back";
  Click(window->GetLockButton());
  ASSERT_TRUE(Pump([] { return Trade().m_nPartnerState == CTradeData::kLocked; })) << ServerErrors();
  Click(window->GetTradeButton());
  ASSERT_TRUE(Pump([&] { return Find<CTradeWndQ>() == nullptr; })) << ServerErrors();
  ASSERT_TRUE(server_->WaitDone(10000)) << ServerErrors();
  EXPECT_EQ(ServerErrors(), "");
  EXPECT_EQ(Copies(300), 0) << "the good went to the partner";
  EXPECT_EQ(Offered(kOwnOffer) + Offered(kPartnerOffer), 0);
  EXPECT_EQ(Money(), 950u) << "the gold stays as the server said";
  EXPECT_TRUE(InBag(301));
}

TEST_F(TradeEndToEnd, AFailureWithAFullBagLosesNothingAndPlacesWhatWaitsAsRoomComes) {
  // The bag is full but for the two records the server's goods fill during the trade.
  for (int slot = 2; slot < CCtrlGoodIcon::FindPackMax(kWholeBag); ++slot)
    if (slot != 35) Bag()[slot].SetId(1000 + static_cast<DWORD>(slot));
  Connect({
      ExpectExact(ValueHeader(1025, kPartner)),
      Send(673, PartnerRecord()),
      ExpectExact(ValueHeader(1026, 300, 0, 0, 1), "axe"),
      Send(675),
      ExpectExact(ValueHeader(1029, 40)),
      SendMessage(ValueHeader(684, 40, 960), {}),
      SendMessage(ValueHeader(200, 0, 1), NamedGood(600, "hat")),
      SendMessage(ValueHeader(200, 0, 1), NamedGood(601, "cap")),
      Send(681),
      ExpectNone(1000),
      SendMessage(ValueHeader(202, 301), {}),
      ExpectNone(1000),
      SendMessage(ValueHeader(202, 1002), {}),
      ExpectNone(200),
      Close(),
  });
  CTradeWndQ* window = StartTradeOfferingAxe();
  ASSERT_NE(window, nullptr);
  PayGold(*window, "40");
  CGoodRecord held;
  held.LoadWire(reinterpret_cast<const BYTE*>(NamedGood(900, "held").data()));
  ASSERT_TRUE(Trade().HoldBack(held));
  ASSERT_TRUE(Pump([&] { return Find<CTradeWndQ>() == nullptr; })) << ServerErrors();
  EXPECT_EQ(Money(), 1000u) << "the offered gold comes back";
  EXPECT_EQ(CCtrlGoodIcon::Mouse().state, 0);
  for (DWORD id : {300u, 900u}) {
    EXPECT_EQ(Copies(id), 1) << id;
    EXPECT_FALSE(InBag(id)) << id << " waits: the bag is full";
  }
  ASSERT_TRUE(Pump([] { return InBag(900); })) << ServerErrors();
  EXPECT_FALSE(InBag(300));
  ASSERT_TRUE(Pump([] { return InBag(300); })) << ServerErrors();
  for (DWORD id : {300u, 900u, 600u, 601u}) EXPECT_EQ(Copies(id), 1) << id;
  EXPECT_TRUE(Trade().GetWaitingGoods().empty());
  ASSERT_TRUE(server_->WaitDone(10000)) << ServerErrors();
  EXPECT_EQ(ServerErrors(), "");
}

TEST_F(TradeEndToEnd, ALostConnectionEndsTheTradeAndTheNextOneStartsClean) {
  std::string snapshot{1, 2};
  for (const auto& [slot, good] : {std::pair{0, NamedGood(300, "axe")}, std::pair{1, NamedGood(301, "bow")}})
    snapshot += std::string(1, static_cast<char>(slot)) + good;
  Connect({
      ExpectExact(ValueHeader(1025, kPartner)),
      Send(673, PartnerRecord()),
      ExpectExact(ValueHeader(1026, 300, 0, 0, 1), "axe"),
      Send(675),
      ExpectExact(ValueHeader(1029, 25)),
      SendMessage(ValueHeader(684, 25, 975), {}),
      Close(),
      // The client comes back without a connect text.
      Accept(),
      On(1538, SendMessage(ValueHeader(1))),
      On(1799, SendMessage(ValueHeader(1))),
      Send(201, snapshot),
      ExpectExact(ValueHeader(1025, kPartner)),
      Send(673, PartnerRecord()),
      ExpectNone(200),
      Close(),
  });
  CTradeWndQ* window = StartTradeOfferingAxe();
  ASSERT_NE(window, nullptr);
  PayGold(*window, "25");
  ASSERT_TRUE(Pump([&] { return Find<CTradeWndQ>() == nullptr; })) << ServerErrors();
  EXPECT_EQ(Money(), 1000u) << "the server's 975 and the 25 the closed trade gives back";
  EXPECT_EQ(Offered(kOwnOffer), 0);
  EXPECT_EQ(Copies(300), 1);
  Bag()[5].SetId(777);  // the snapshot replaces the whole bag
  g_pGameNet->Connect(0, false);
  ASSERT_TRUE(Pump([&] { return server_->Connections() == 2; })) << ServerErrors();
  window = StartTrade();
  EXPECT_FALSE(InBag(777)) << "the snapshot came first";
  for (DWORD id : {300u, 301u}) EXPECT_EQ(Copies(id), 1) << id;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Offered(kOwnOffer) + Offered(kPartnerOffer), 0) << "no offer is left from the lost trade";
  ASSERT_TRUE(server_->WaitDone(10000)) << ServerErrors();
  EXPECT_EQ(ServerErrors(), "");
}

TEST_F(TradeEndToEnd, UnansweredOfferAndInvitationAndACountdownThatRunsOut) {
  Connect({
      ExpectExact(ValueHeader(1025, kPartner)),
      ExpectExact(ValueHeader(1025, kPartner)),
      Send(673, PartnerRecord()),
      ExpectExact(ValueHeader(1026, 300, 0, 0, 1), "axe"),
      ExpectExact(ValueHeader(1030, 0, 0, 0, CTradeData::kLocked)),
      SendMessage(ValueHeader(912, 0, 0, 0, CTradeData::kLocked), {}),
      SendMessage(ValueHeader(912, 1, 0, 0, CTradeData::kConfirmed), {}),
      ExpectExact(ValueHeader(CGameControl::kTradeEndId)),
      ExpectNone(200),
      Close(),
  });
  // The first invitation finds no answer: after 45 s the picker works again.
  g_pGameControl->SEND_Trade_Goin(kPartner);
  ASSERT_TRUE(Pump([&] { return Received(1025) == 1; })) << ServerErrors();
  now_ += 44999;
  EXPECT_FALSE(Trade().IsInviteFree(static_cast<DWORD>(now_)));
  now_ += 1;
  EXPECT_TRUE(Trade().IsInviteFree(static_cast<DWORD>(now_)));
  CTradeWndQ* window = StartTrade();
  ASSERT_NE(window, nullptr);

  // An offer without an answer comes back once, after 5 s.
  Offer(*window, 0);
  ASSERT_TRUE(Pump([&] { return Received(1026) == 1; })) << ServerErrors();
  EXPECT_FALSE(InBag(300)) << "offered, waiting for the answer";
  now_ += CGoodInFlight::kLapse;
  root_->Draw();
  EXPECT_TRUE(InBag(300));
  root_->Draw();
  EXPECT_EQ(Copies(300), 1);

  // Own side locked, the partner confirmed: the countdown ends the trade with 1028.
  Click(window->GetLockButton());
  ASSERT_TRUE(Pump([] { return Trade().m_nPartnerState == CTradeData::kConfirmed; })) << ServerErrors();
  now_ += CTradeWndQ::kTimeLine + 1;
  root_->Draw();
  ASSERT_TRUE(server_->WaitDone(10000)) << ServerErrors();
  EXPECT_EQ(ServerErrors(), "");
  EXPECT_EQ(Money(), 1000u);
  EXPECT_EQ(Copies(300), 1);
}

// ---- Shops, vouchers, the market and prize tickets ----

// The bag and the gold as they were before a conversation.
struct Holdings {
  DWORD money;
  std::vector<DWORD> bag;
  static Holdings Now() {
    Holdings now{g_pSelfData->m_character.m_record.money, {}};
    const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(kWholeBag);
    for (int i = 0; i < CCtrlGoodIcon::FindPackMax(kWholeBag); ++i) now.bag.push_back(bag[i].Wire().id);
    return now;
  }
  bool operator==(const Holdings&) const = default;
};

TEST_F(TradeEndToEnd, AShopIsListedViewedAndAnUnansweredPurchaseChangesNothing) {
  ShopListEntry entry{};
  entry.shopId = 12;
  std::snprintf(entry.name, sizeof entry.name, "Corner");
  SimpleData browse{};
  browse.shopId = 12;
  browse.category = 1;
  std::string shop = Bytes(&browse, sizeof browse);
  shop += '\x01' + NamedGood(700, "tea");
  const Holdings before = Holdings::Now();
  Connect({
      ExpectExact(ValueHeader(1204, kNpc, 0, 0x0201, 0)),
      SendMessage(ValueHeader(1461, 0, 1, 0x0201, 0), Bytes(&entry, sizeof entry)),
      ExpectExact(ValueHeader(1460, kNpc, 12, 0, 0x0101)),
      SendMessage(ValueHeader(693, 0, 1), shop),
      // 948: shop category 1, operation 2 (buy), the price; the good, the shop and the count.
      ExpectExact(ValueHeader(948, kNpc, 0x0201, 25, 0), Bytes("\xbc\x02\0\0\x0c\0\0\0\x03\0", 10)),
      ExpectNone(300),
      Close(),
  });
  g_pGameControl->SEND_Query_Shop_List(kNpc, 1, 2, 0);
  ASSERT_TRUE(Pump([] { return GetShopMgr().m_shopList.GetCount() == 1; })) << ServerErrors();
  g_pGameControl->SEND_Query_Shop(kNpc, 12, 1, 1);
  ASSERT_TRUE(Pump([] { return GetShopMgr().m_simpleData.Get().shopId == 12; })) << ServerErrors();
  g_pGameControl->SEND_Shop_Item_Operate(kNpc, 1, 2, 25, 700, 12, 3);
  ASSERT_TRUE(server_->WaitDone(10000)) << ServerErrors();
  EXPECT_EQ(ServerErrors(), "");
  EXPECT_TRUE(Holdings::Now() == before);
}

TEST_F(TradeEndToEnd, VoucherOffersArriveAndTheChosenOneIsAskedOfTheNpc) {
  const Holdings before = Holdings::Now();
  const std::string offers("4\0" "7\0" "10\0" "500\0" "0\0" "8\0" "5\0" "300\0" "0", 22);
  Connect({
      SendMessage(ValueHeader(1352, 0, 7), offers),
      ExpectExact(ValueHeader(26769, kNpc), "8"),
      ExpectNone(300),
      Close(),
  });
  ASSERT_TRUE(Pump([] { return GetYuanBaoMgr().GetCount() == 2; })) << ServerErrors();
  root_->Msg(841, 1, 0);
  auto* window = Find<CYuanBaoBuyWnd>();
  ASSERT_NE(window, nullptr);
  GetYuanBaoMgr().SetStatus(0, 0, true);  // selects the first offer: the smaller face value sorts first
  window->Buy();
  ASSERT_TRUE(server_->WaitDone(10000)) << ServerErrors();
  EXPECT_EQ(ServerErrors(), "");
  EXPECT_TRUE(Holdings::Now() == before);
}

TEST_F(TradeEndToEnd, AMarketPageArrivesAndAnUnansweredPurchaseChangesNothing) {
  std::string page;
  for (DWORD id = 1; id <= 2; ++id) page += NamedGood(800 + id, "ore") + std::string(16, '\0');
  const Holdings before = Holdings::Now();
  Connect({
      ExpectExact(ValueHeader(1204, kNpc, 9, 1, 5)),
      SendMessage(ValueHeader(1090, 0, 9, 1, 5), page),
      // 1088: the good, kind 2, the price in two halves; the market's NPC and the count.
      ExpectExact(ValueHeader(1088, 802, 2, 40, 0), Bytes("\x2a\0\0\0\x04\0", 6)),
      ExpectNone(300),
      Close(),
  });
  g_pGameControl->SEND_Exchange_Proxy_Page(9, 1, 5, nullptr);
  ASSERT_TRUE(Pump([] { return GetMarketMgr().GetCount() == 2; })) << ServerErrors();
  g_pGameControl->SEND_Exchange_Proxy_Sale(802, 2, 40, 4);
  ASSERT_TRUE(server_->WaitDone(10000)) << ServerErrors();
  EXPECT_EQ(ServerErrors(), "");
  EXPECT_TRUE(Holdings::Now() == before);
}

TEST_F(TradeEndToEnd, ATicketAsksForItsPrizesAndExchangesThePickedOne) {
  Bag()[3].LoadWire(reinterpret_cast<const BYTE*>(NamedGood(555, "ticket").data()));
  const WORD prizes[] = {21, 0, 23};
  Connect({
      ExpectExact(ValueHeader(1442, 555)),
      SendMessage(ValueHeader(1443, 555), Bytes(prizes, sizeof prizes) + "x"),
      ExpectExact(ValueHeader(1442, 555, 23)),
      ExpectNone(300),
      Close(),
  });
  root_->Msg(CTicketChangeMgr::kCmdTicketWnd, 1, 0);
  auto* window = Find<CTicketChangeWnd>();
  ASSERT_NE(window, nullptr);
  g_ClientGoodBufMgr.InitBuf(1, true);
  g_ClientGoodBufMgr.PutGood(555, false);
  window->Msg(CTicketChangeMgr::kCmdTicketWnd, CTicketChangeWnd::kTicketPut, 0);
  // The answer opens the window afresh with the ticket and its prizes.
  ASSERT_TRUE(Pump([&] {
    window = Find<CTicketChangeWnd>();
    return window != nullptr && window->GetPrizeIcon(2)->IsVisible();
  })) << ServerErrors();
  EXPECT_FALSE(window->GetPrizeIcon(1)->IsVisible()) << "a 0 inside the list shows no prize";
  Click(window->GetPrizeIcon(2));
  EXPECT_EQ(window->GetSelected(), 23);
  Click(window->GetOkButton());
  root_->Draw();  // the window closed by the click leaves at the next frame
  EXPECT_EQ(Find<CTicketChangeWnd>(), nullptr);
  ASSERT_TRUE(server_->WaitDone(10000)) << ServerErrors();
  EXPECT_EQ(ServerErrors(), "");
  EXPECT_EQ(Copies(555), 1) << "the ticket is the server's to take";
}

}  // namespace
