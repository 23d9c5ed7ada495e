// The face-to-face trade's replies on the own data: offers, money, states and the two ends.
#include <algorithm>
#include <cstring>
#include <functional>

#include "SkillRefreshes.h"
#include "items/CtrlGoodIcon.h"
#include "platform/Time.h"
#include "support/ProtocolFixture.h"
#include "trade/TradeWndQ.h"
#include "world/SelfHelper.h"

namespace {

// Builds the body of a message that carries one good. The record starts zeroed, so fields not set
// here are sent as 0, and the id is appended to the name to tell goods apart: id 7 gives "g7".
std::string TradeGood(DWORD id, const char* name = "g") {
  GoodWire wire{};
  wire.id = id;
  wire.count = 1;
  std::snprintf(wire.name, sizeof wire.name, "%s%u", name, id);
  return std::string(reinterpret_cast<const char*>(&wire), sizeof wire);
}

// Hands server messages straight to the handlers and checks the global trade data, the packs and
// the recorded commands, with no connection involved. In these tests pack 47 is the bag, 11 the
// own offer and 12 the partner's offer.
class TradeMsgs : public ProtocolTest {
 protected:
  static CGoodRecord* Pack(int pack) { return CCtrlGoodIcon::FindPackHead(pack); }
  static CTradeData& Trade() { return g_pGameData->m_tradeData; }
  // Numbers the first records with consecutive ids: Fill(47, 3, 300) puts 300, 301 and 302 into
  // records 0 to 2. Nothing here bounds count, so it must stay within the pack: 9 records for an
  // offer, 43 for the bag.
  static void Fill(int pack, int count, DWORD firstId) {
    for (int i = 0; i < count; ++i) Pack(pack)[i].SetId(firstId + static_cast<DWORD>(i));
  }
};

TEST_F(TradeMsgs, MoneyInfoStoresByCurrencyKindAndAlwaysStopsTheTimeLine) {
  struct Case {
    WORD kind;
    std::int32_t gold, second;
    DWORD money;
    WORD coupons;
  };
  // Each row gives the currency kind, then the expected own gold, own second currency, money and
  // coupon points. Kinds 0 and 1 store the 300 as gold and the balance 700 as money; kind 2 uses
  // the second currency and the coupon points instead; kind 3 leaves all four at their starting
  // values.
  const Case cases[] = {
      {0, 300, 0, 700, 0}, {1, 300, 0, 700, 0}, {2, 0, 300, 1000, 700}, {3, 0, 0, 1000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Clearing removes the amounts of the previous kind. The trade has to be opened after that,
    // because a cleared trade ignores the answer, as the end of this test shows.
    Trade().ClearTradeGoods();
    Trade().m_bOpen = true;
    g_pSelfData->m_character.m_record.money = 1000;
    g_pSelfData->m_character.m_record.couponPoints = 0;
    // A value other than 0, so that the 0 expected below proves the handler stopped the time line,
    // even for the unknown kind 3.
    Trade().m_dwTimeLineTick = 5;
    commands_.clear();
    const DWORD balance = 700;
    // The offered amount travels as the header's value, the new balance in the field after it and
    // the currency kind in the last one.
    Handle(Message(684, {}, 300, static_cast<WORD>(balance), 0, c.kind));
    EXPECT_EQ(Trade().m_nOwnGold, c.gold);
    EXPECT_EQ(Trade().m_nOwnSecond, c.second);
    EXPECT_EQ(g_pSelfData->m_character.m_record.money, c.money);
    EXPECT_EQ(g_pSelfData->m_character.m_record.couponPoints, c.coupons);
    EXPECT_EQ(Trade().m_dwTimeLineTick, 0u);
    ASSERT_NE(FindCommand(3074), nullptr);
    EXPECT_EQ(FindCommand(3074)->word, 300u);
    EXPECT_EQ(FindCommand(3074)->lParam, c.kind);
  }
  // An answer that comes after the trade ended changes nothing.
  Trade().ClearTradeGoods();
  // The loop left a 3074 behind, so the list is emptied before checking that no new one appears.
  // The money is still 1000 from the last case, kind 3.
  commands_.clear();
  Handle(Message(684, {}, 300, 5, 0, 0));
  EXPECT_EQ(Trade().m_nOwnGold, 0);
  EXPECT_EQ(g_pSelfData->m_character.m_record.money, 1000u);
  EXPECT_EQ(FindCommand(3074), nullptr);
}

TEST_F(TradeMsgs, PartnerGoodsFillNineRecordsDropATenthAndCloseUpOnRemoval) {
  // Ids 1 to 9 take records 0 to 8 and the tenth finds no record. Removing id 1 then moves the
  // others down by one, so ids 2 to 9 stand in records 0 to 7 and record 8 is empty.
  for (DWORD id = 1; id <= 10; ++id) Handle(Message(682, TradeGood(id)));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Pack(12)[i].Wire().id, static_cast<DWORD>(i + 1));
  Handle(Message(683, TradeGood(1)));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Pack(12)[i].Wire().id, static_cast<DWORD>(i + 2));
  EXPECT_TRUE(Pack(12)[8].IsEmpty());
  // A record cut short changes nothing.
  Handle(Message(683, TradeGood(2).substr(0, 155)));
  // Good 2 is first after the move, and the short record names that same good, so finding it here
  // shows that the removal was rejected rather than finding no match.
  EXPECT_EQ(Pack(12)[0].Wire().id, 2u);
}

TEST_F(TradeMsgs, TradeBeginsWithABoundedNameAndAnEmptyPartnerOffer) {
  // Goods left in the partner's offer and an invitation marked as pending give the start of the
  // trade something to reset. Of the 26 letters sent as the name, the first 15 are kept.
  Fill(12, 3, 50);
  Trade().m_nInviteFree = 0;
  Handle(Message(673, "abcdefghijklmnopqrstuvwxyz"));
  EXPECT_STREQ(Trade().GetPartnerName(), "abcdefghijklmno");
  EXPECT_EQ(Trade().m_nInviteFree, 1);
  EXPECT_TRUE(Pack(12)[0].IsEmpty());
  EXPECT_NE(Trade().m_dwTimeLineTick, 0u);
  EXPECT_EQ(WithoutSkillRefreshes(CommandIds()), (std::vector<int>{828, 776})) << "the partner's offer emptied first";
  // Marked as pending once more, so the 1 below can only come from the refusal.
  Trade().m_nInviteFree = 0;
  Handle(Message(674));
  EXPECT_EQ(Trade().m_nInviteFree, 1);
  EXPECT_EQ(TakeAlertTexts(), std::vector<std::string>{"交易邀请被拒绝！"});
}

TEST_F(TradeMsgs, ConfirmedOfferTakesTheSubmittedGoodAndAFullOfferKeepsItPending) {
  Trade().m_bOpen = true;
  CGoodRecord good;
  good.SetId(77);
  CSelfHelper& helper = g_pSelfData->m_helper;
  platform::SetTickSource([] { return std::uint64_t{100000}; });
  // The confirmation carries no good itself. The helper remembers the good, its origin (bag record
  // 3) and its destination (pack 11), and 675 places what it remembers.
  ASSERT_TRUE(helper.Submit(&good, 47, 3, 11, 0, false));
  Handle(Message(675));
  EXPECT_EQ(Pack(11)[0].Wire().id, 77u);
  EXPECT_EQ(Pack(11)[0].GetSrcPack(), 47u);
  EXPECT_FALSE(helper.CheckSubmit());

  // All nine records are overwritten, including the one just placed, so the next confirmation
  // finds no room. The clock jumps by 100 seconds so that the helper accepts another move.
  Fill(11, 9, 100);
  platform::SetTickSource([] { return std::uint64_t{200000}; });
  ASSERT_TRUE(helper.Submit(&good, 47, 3, 11, 0, false));
  Handle(Message(675));
  // Still pending: the good is neither placed nor dropped, which is what lets the refusal below
  // return it to record 3.
  EXPECT_TRUE(helper.CheckSubmit());
  // Refused: the good goes back to its bag slot.
  Handle(Message(676));
  EXPECT_FALSE(helper.CheckSubmit());
  EXPECT_EQ(Pack(47)[3].Wire().id, 77u);
  platform::SetTickSource(nullptr);
}

TEST_F(TradeMsgs, WithdrawnGoodLandsOnTheCursorWithItsWayBack) {
  Trade().m_bOpen = true;
  CGoodRecord good;
  good.SetId(88);
  // The request notes pack 47 and record 5 as the way back. The answer 677 has no body, so the
  // cursor's good and its source both come from what was noted here.
  g_pGameControl->SEND_Trade_Object_Tackout(&good, 47, 5);
  Handle(Message(677));
  const MouseGood& mouse = CCtrlGoodIcon::Mouse();
  EXPECT_EQ(mouse.state, 1);
  EXPECT_EQ(mouse.good.Wire().id, 88u);
  EXPECT_EQ(mouse.srcPack, 47);
  EXPECT_EQ(mouse.srcSlot, 5);
  EXPECT_FALSE(g_pSelfData->m_helper.CheckSubmit());
}

TEST_F(TradeMsgs, StatesStartTheTimeLineOnlyWhenThePartnerConfirms) {
  struct Case {
    std::int32_t side;
    WORD state;
    bool runs;
  };
  for (const Case& c : {Case{1, 2, true}, Case{1, 1, false}, Case{0, 2, false}, Case{2, 2, false}}) {
    // Reset for each case, so a time line started by the first case can't be mistaken for one
    // started by a later case.
    Trade().m_dwTimeLineTick = 0;
    Handle(Message(912, {}, c.side, 0, 0, c.state));
    EXPECT_EQ(Trade().m_dwTimeLineTick != 0, c.runs) << c.side << " " << c.state;
  }
  // The own state comes from the third case. The partner's went to 2 in the first case and back to
  // 1 in the second, and side 2 in the last case touched neither.
  EXPECT_EQ(Trade().m_nOwnState, 2);
  EXPECT_EQ(Trade().m_nPartnerState, 1);
}

TEST_F(TradeMsgs, FailureGivesGoldAndHeldBackGoodsBackAndKeepsWhatFindsNoRoom) {
  g_pSelfData->m_character.m_record.money = 100;
  Trade().m_nOwnGold = 50;
  // The two goods held back compete for one record: 500, held first, goes into record 42 and 501
  // has to wait. The money becomes 100 + 50 = 150.
  Fill(47, 42, 1000);  // one free bag record left: 42
  CGoodRecord held;
  held.SetId(500);
  Trade().HoldBack(held);
  held.SetId(501);
  Trade().HoldBack(held);
  Fill(12, 2, 900);
  Handle(Message(681));
  EXPECT_EQ(g_pSelfData->m_character.m_record.money, 150u);
  EXPECT_EQ(Pack(47)[42].Wire().id, 500u);
  ASSERT_EQ(Trade().GetWaitingGoods().size(), 1u);
  EXPECT_EQ(Trade().GetWaitingGoods()[0].Wire().id, 501u);
  EXPECT_TRUE(Pack(12)[0].IsEmpty());
  EXPECT_EQ(Trade().m_nOwnGold, 0);
  EXPECT_EQ(commands_.back().id, 776);
  // A good leaving the bag makes room for the waiting one.
  Handle(Message(202, {}, 1000));
  // Removing good 1000 empties record 0, and the waiting good is placed there while the same
  // message is handled.
  EXPECT_EQ(Pack(47)[0].Wire().id, 501u);
  EXPECT_TRUE(Trade().GetWaitingGoods().empty());
}

TEST_F(TradeMsgs, SuccessEmptiesBothOffersAndTheRecord) {
  Trade().m_bOpen = true;
  Fill(11, 2, 10);
  Fill(12, 2, 20);
  Trade().m_nPartnerGold = 9;
  Handle(Message(687));
  EXPECT_TRUE(Pack(11)[0].IsEmpty());
  EXPECT_TRUE(Pack(12)[0].IsEmpty());
  EXPECT_EQ(Trade().m_nPartnerGold, 0);
  EXPECT_EQ(commands_.back().id, 776);
  EXPECT_EQ(commands_.back().word, 0u);
}

TEST_F(TradeMsgs, PeerMoneyStoresGoldAndSecondCurrency) {
  // The kinds count differently from those of the own money answer 684: here 1 is gold and 2 the
  // second currency. The 99 sent with kind 3 is stored in neither.
  Handle(Message(686, {}, 40, 0, 0, 1));
  Handle(Message(686, {}, 7, 0, 0, 2));
  Handle(Message(686, {}, 99, 0, 0, 3));
  EXPECT_EQ(Trade().m_nPartnerGold, 40);
  EXPECT_EQ(Trade().m_nPartnerSecond, 7);
}

// ---- A good dropped on the own offer shows once ----

class TradeOffer : public TradeMsgs {
 protected:
  // Adds a real icon for the own offer, a log of the requests sent and a clock that moves only
  // when a test changes now_. Offers and withdrawals then run through ReserveItem as they would
  // from the mouse.
  void SetUp() override {
    TradeMsgs::SetUp();
    RecordRequests();
    platform::SetTickSource([this] { return now_; });
    Trade().m_bOpen = true;
    icon_ = new CCtrlGoodIcon;
    root_->AddControl(icon_, -1);
    icon_->Create(root_.get(), 0, 0, CCtrlGoodIcon::kPackTrade, 0);
  }
  // The cursor and the tick source are global and outlive the test. The tick source also captures
  // this fixture, so it has to be removed before the fixture is destroyed.
  void TearDown() override {
    CCtrlGoodIcon::ClearMouse();
    platform::SetTickSource(nullptr);
    TradeMsgs::TearDown();
  }
  // Picks the good of a bag record up onto the cursor and drops it on the own offer.
  bool Drop(int bagSlot) {
    MouseGood& mouse = CCtrlGoodIcon::Mouse();
    // The good must be copied before its bag record is emptied below. From then on the cursor
    // holds the only copy, so a refused drop has to leave it there.
    mouse.good.Copy(Pack(47)[bagSlot]);
    mouse.state = 1;
    mouse.srcPack = 47;
    mouse.srcSlot = bagSlot;
    Pack(47)[bagSlot].SetId(0);
    return icon_->ReserveItem();
  }
  int Offered() const {
    int n = 0;
    for (int i = 0; i < 9; ++i) n += Pack(11)[i].IsEmpty() ? 0 : 1;
    return n;
  }
  std::uint64_t now_ = 100000;
  CCtrlGoodIcon* icon_ = nullptr;
};

// Counts the matches instead of stopping at the first, so a good that was returned twice shows up
// as 2.
int CopiesInBag(DWORD id) {
  int copies = 0;
  for (int i = 0; i < 43; ++i) copies += CCtrlGoodIcon::FindPackHead(47)[i].Wire().id == id ? 1 : 0;
  return copies;
}

TEST_F(TradeOffer, TheConfirmationPlacesTheGoodAndASecondDropWaitsForIt) {
  Fill(47, 2, 300);
  Drop(0);
  ASSERT_EQ(requests_.size(), 1u);
  MsgHeader sent;
  std::memcpy(&sent, requests_[0].data(), sizeof sent);
  EXPECT_EQ(sent.id, 1026);
  EXPECT_EQ(sent.value, 300);
  EXPECT_EQ(Offered(), 0);  // only offered: nothing is placed before the answer
  EXPECT_EQ(CCtrlGoodIcon::Mouse().state, 0);

  // Moves past the pause between two moves, so the refusal below is due to the pending offer and
  // not to the clock.
  now_ += 1000;
  Drop(1);  // refused while the first waits: the good stays on the cursor
  EXPECT_EQ(requests_.size(), 1u);
  EXPECT_EQ(CCtrlGoodIcon::Mouse().good.Wire().id, 301u);
  // Puts 301 back into its bag record, so that the checks at the end can find it there.
  CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackMouse, 0);

  Handle(Message(675));
  Handle(Message(675));  // a second confirmation without a pending offer changes nothing
  EXPECT_EQ(Offered(), 1);
  EXPECT_EQ(Pack(11)[0].Wire().id, 300u);
  EXPECT_EQ(CopiesInBag(300), 0);
  EXPECT_EQ(CopiesInBag(301), 1);
}

TEST_F(TradeOffer, AnUnansweredOfferComesBackOnceByItself) {
  Fill(47, 1, 300);
  Drop(0);
  CSelfHelper& helper = g_pSelfData->m_helper;
  // The limit is exact: at 4999 ms the offer is still pending, at 5000 ms it has lapsed.
  // CheckSubmit itself carries out the return, so the good is back in the bag only after the call
  // that yields false. The further 5000 ms show that it isn't returned again.
  now_ += 4999;
  EXPECT_TRUE(helper.CheckSubmit());
  EXPECT_EQ(CopiesInBag(300), 0);
  now_ += 1;
  EXPECT_FALSE(helper.CheckSubmit());
  EXPECT_EQ(CopiesInBag(300), 1);
  now_ += 5000;
  EXPECT_FALSE(helper.CheckSubmit());
  Handle(Message(675));  // a late confirmation places nothing
  EXPECT_EQ(Offered(), 0);
  EXPECT_EQ(CopiesInBag(300), 1);
}

TEST_F(TradeOffer, ALostConnectionEndsTheTradeHereWithoutARequest) {
  g_pSelfData->m_character.m_record.money = 100;
  Fill(47, 3, 300);
  Drop(0);
  Handle(Message(675));
  now_ += 1000;
  Drop(1);  // still waiting for its answer when the connection drops
  Trade().m_nOwnGold = 40;
  CGoodRecord held;
  held.SetId(900);
  Trade().HoldBack(held);
  // The requests of the two drops are discarded, so an empty list afterwards means that losing the
  // connection sent nothing.
  requests_.clear();
  Handle(Message(65533));
  EXPECT_TRUE(requests_.empty());
  EXPECT_EQ(g_pSelfData->m_character.m_record.money, 140u);
  EXPECT_EQ(Offered(), 0);
  EXPECT_FALSE(g_pSelfData->m_helper.CheckSubmit());
  std::vector<DWORD> bag;
  for (int i = 0; i < 43; ++i)
    if (!Pack(47)[i].IsEmpty()) bag.push_back(Pack(47)[i].Wire().id);
  // The test requires which goods are back, not in which records. 300 was in the offer, 301 still
  // awaited its answer, 302 never left the bag and 900 was held back. The gold gives 100 + 40 =
  // 140.
  std::sort(bag.begin(), bag.end());
  EXPECT_EQ(bag, (std::vector<DWORD>{300, 301, 302, 900}));
  EXPECT_EQ(Trade().m_nOwnGold, 0);
}

TEST_F(TradeOffer, AnUnansweredInvitationLapsesAfterFortyFiveSeconds) {
  g_pGameControl->SEND_Trade_Goin(5);
  // No answer is handled in this test, so time alone frees the invitation, at exactly 45000 ms
  // after it was sent.
  EXPECT_FALSE(Trade().IsInviteFree(static_cast<DWORD>(now_)));
  EXPECT_FALSE(Trade().IsInviteFree(static_cast<DWORD>(now_ + 44999)));
  EXPECT_TRUE(Trade().IsInviteFree(static_cast<DWORD>(now_ + 45000)));
  EXPECT_EQ(Trade().m_nInviteFree, 1);
}

TEST_F(TradeOffer, AWithdrawnGoodLeavesTheOfferAtOnceAndShowsOnce) {
  Fill(47, 2, 300);
  Drop(0);
  Handle(Message(675));
  now_ += 1000;
  Drop(1);
  Handle(Message(675));
  ASSERT_EQ(Offered(), 2);
  now_ += 1000;
  requests_.clear();
  // With nothing on the cursor, the same call withdraws the icon's good instead of dropping one.
  // Good 300 leaves record 0 before the server answers, and 301 moves up into its place.
  EXPECT_TRUE(icon_->ReserveItem());
  ASSERT_EQ(requests_.size(), 1u);
  MsgHeader sent;
  std::memcpy(&sent, requests_[0].data(), sizeof sent);
  EXPECT_EQ(sent.id, 1027);
  EXPECT_EQ(sent.value, 300);
  EXPECT_EQ(Offered(), 1);
  EXPECT_EQ(Pack(11)[0].Wire().id, 301u);
  EXPECT_EQ(CCtrlGoodIcon::PackCount(11), 1);
  Handle(Message(677));
  const MouseGood& mouse = CCtrlGoodIcon::Mouse();
  EXPECT_EQ(mouse.state, 1);
  EXPECT_EQ(mouse.good.Wire().id, 300u);
  // 300 returns from the cursor to the bag, and the failure below brings 301 back from the offer.
  // One copy of each shows that neither path duplicates or loses a good.
  CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackMouse, 0);
  Handle(Message(681));
  EXPECT_EQ(CopiesInBag(300), 1);
  EXPECT_EQ(CopiesInBag(301), 1);
}

TEST_F(TradeOffer, ARefusedWithdrawalSendsNothingAndAnUnansweredOneGoesBackIntoTheOffer) {
  Fill(47, 1, 300);
  Drop(0);
  Handle(Message(675));
  requests_.clear();
  EXPECT_FALSE(icon_->ReserveItem());  // within 500 ms of the offer
  EXPECT_TRUE(requests_.empty());
  EXPECT_EQ(Offered(), 1);

  now_ += 1000;
  EXPECT_TRUE(icon_->ReserveItem());
  EXPECT_EQ(Offered(), 0);
  // A lapsed withdrawal undoes itself in the other direction from a lapsed offer: the good returns
  // to the offer, not to the bag, since the server hasn't confirmed that it left.
  now_ += 5000;
  EXPECT_FALSE(g_pSelfData->m_helper.CheckSubmit());
  EXPECT_EQ(Offered(), 1);
  EXPECT_EQ(Pack(11)[0].Wire().id, 300u);
  Handle(Message(677));  // too late: nothing changes
  EXPECT_EQ(CCtrlGoodIcon::Mouse().state, 0);
  EXPECT_EQ(Offered(), 1);
  EXPECT_EQ(CopiesInBag(300), 0);
}

// Every end of a trade with a full bag: the offered good and the one still waiting for its
// answer go into the waiting list, answers after the end change nothing, the next trade keeps
// the list, and room made later takes the goods.
TEST_F(TradeOffer, EveryEndWithAFullBagKeepsTheGoodsWaitingAndIgnoresLateAnswers) {
  struct End {
    const char* name;
    std::function<void()> run;
  };
  const End ends[] = {
      {"own close", [] { g_pGameControl->SEND_Trade_End(); }},
      {"failure", [this] { Handle(Message(681)); }},
      {"lost connection", [this] { Handle(Message(65533)); }},
  };
  for (const End& end : ends) {
    SCOPED_TRACE(end.name);
    // The bag and the waiting list carry over from one ending to the next, so both are emptied
    // before 673 begins a new trade.
    CCtrlGoodIcon::ClearItems(47, 0);
    Trade().ClearWaitingGoods();
    Handle(Message(673, "partner"));
    Fill(47, 43, 1000);
    Pack(47)[41].SetId(300);
    Pack(47)[42].SetId(301);
    now_ += 1000;
    Drop(41);
    Handle(Message(675));
    now_ += 1000;
    Drop(42);  // no answer yet
    // Fills the two records the drops left empty, so that neither good finds room when the trade
    // ends.
    Pack(47)[41].SetId(2000);
    Pack(47)[42].SetId(2001);
    end.run();
    for (int late : {675, 676, 677}) Handle(Message(static_cast<WORD>(late)));
    EXPECT_EQ(Offered(), 0);
    EXPECT_EQ(CCtrlGoodIcon::Mouse().state, 0);
    EXPECT_FALSE(g_pSelfData->m_helper.CheckSubmit());
    std::vector<DWORD> waiting;
    for (const CGoodRecord& good : Trade().GetWaitingGoods()) waiting.push_back(good.Wire().id);
    std::sort(waiting.begin(), waiting.end());
    EXPECT_EQ(waiting, (std::vector<DWORD>{300, 301}));
    // A whole further trade, begun and ended with success, must leave the list alone, although
    // success empties both offers.
    Handle(Message(673, "partner"));
    Handle(Message(687));
    EXPECT_EQ(Trade().GetWaitingGoods().size(), 2u);
    // Goods 1000 and 1001 leave the bag, which frees exactly the two records that the waiting
    // goods need.
    Handle(Message(202, {}, 1000));
    Handle(Message(202, {}, 1001));
    EXPECT_EQ(CopiesInBag(300), 1);
    EXPECT_EQ(CopiesInBag(301), 1);
    EXPECT_TRUE(Trade().GetWaitingGoods().empty());
  }
}

}  // namespace
