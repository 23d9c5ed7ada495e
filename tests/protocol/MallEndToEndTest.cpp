// The item mall against the scripted game server: the point-coupon page is asked for, the mall
// types arrive, a category is asked for and its shelf arrives, the basket is bought and given
// byte for byte; rankings and hot items arrive; after a purchase the server stays silent and
// then drops the connection, and nothing is lost or bought twice. The newer mall's messages
// and requests go the same way.
#include <cstring>

#include "gamedata/ExchangeMenu.h"
#include "items/CtrlGoodIcon.h"
#include "support/ProtocolFixture.h"
#include "support/ScriptSteps.h"
#include "trade/HotItemMgr.h"
#include "trade/TradeHelperNew.h"

using namespace testserver;

namespace {

using wirebytes::Bytes;
using wirebytes::U16;
using wirebytes::U32;
using scriptsteps::ExpectFrame;
using scriptsteps::SendHdr;

// The server puts this id in the first field of its shelf messages, and the purchase frames are
// expected to carry the same id back.
constexpr std::int32_t kMallNpc = 4000;

std::string MallGood(DWORD id, WORD count, DWORD price, BYTE moneyType = 0) {
  GoodWire wire{};
  wire.id = id;
  wire.count = count;
  wire.price = price;
  wire.moneyType = moneyType;
  // Item() computes the same word for the buy entry, so the two formulas must stay equal: good 1
  // arrives with 501 and is bought with 501.
  wire.Looks = static_cast<WORD>(500 + id);
  std::snprintf(wire.name, sizeof wire.name, "m%u", id);
  return Bytes(&wire, sizeof wire);
}

// One category as the types message lists it: a category byte, a count byte, then the fixed-size
// entries. Types(1, {7, 8}) begins with the bytes 1 and 2. Blocks can follow one another in a
// single body because the count tells where each ends.
std::string Types(BYTE category, std::initializer_list<WORD> ids) {
  std::string bytes{static_cast<char>(category), static_cast<char>(ids.size())};
  for (WORD id : ids) {
    MallTypeEntry entry{};
    entry.id = id;
    std::snprintf(entry.name, sizeof entry.name, "sub%u", id);
    bytes += Bytes(&entry, sizeof entry);
  }
  return bytes;
}

// One buy entry as the purchase carries it.
std::string Item(DWORD id, WORD count) { return U32(id) + U16(count) + U16(static_cast<WORD>(500 + id)) + U32(1); }

class MallEndToEnd : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    SetUseNewMall(0);
  }
  // The connection closes before the helpers are cleared, and both helpers and the mall switch are
  // reset so that nothing passes into the next test. The net pointer may be null here.
  void TearDown() override {
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    GetTradeHelper().Clear();
    GetTradeHelperNew().Clear();
    SetUseNewMall(0);
    ProtocolTest::TearDown();
  }
  // Hands out the live list by reference, so each check sees the shelf as it is at that moment.
  static std::vector<CGoodRecord>& Shelf() { return g_pGameData->m_exchangeMenus[0].m_goodsMenu; }
  static int Basket() { return CTradeHelper::GetBasketCount(); }
  void Connect(Script script) {
    StartServer(std::move(script));
    g_pGameNet->Connect(0, false);
    ASSERT_TRUE(Pump([&] { return server_->Connections() == 1; })) << ServerErrors();
  }
};

TEST_F(MallEndToEnd, TheNewerMallTakesItsMessagesAndSendsItsRequests) {
  SetUseNewMall(1);
  // Two zeroed records with text only at the very start, which GetOutfit(0).name reads back; the
  // second outfit stays blank.
  std::string outfits(2 * sizeof(MallOutfitRecord), '\0');
  std::memcpy(outfits.data(), "spring", 6);
  Script script = {
      Accept(),
      SendHdr(0, 653, 0, 0, 0, Types(2, {5})),
      SendHdr(0, 869, 0, 0, 0, outfits),
      SendHdr(kMallNpc, 645, 2, 3, 0, MallGood(70, 1, 5) + MallGood(71, 1, 5)),
      ExpectFrame(0, 1015, 0, 2 | 5 << 8, 0),
      SendHdr(kMallNpc, 645, 13, 2, 35, [] {
        std::string goods;
        for (DWORD id = 1; id <= 13; ++id) goods += MallGood(id, 2, 10);
        return goods;
      }()),
      Expect(1159),
      ExpectFrame(0, 289, 0, 0, 2),
      ExpectNone(200),
      Close(),
  };
  Connect(std::move(script));
  CTradeHelperNew& mall = GetTradeHelperNew();
  ASSERT_TRUE(Pump([&] { return mall.GetSecondShelf().size() == 2; })) << ServerErrors();
  EXPECT_NE(FindCommand(4430), nullptr);
  EXPECT_STREQ(mall.GetOutfit(0).name, "spring");
  // With the switch on, the types message fills the newer helper alone; the older one must still
  // know no type of category 2.
  EXPECT_EQ(GetTradeHelper().GetTypeCount(2), 0);
  // The second argument is a position in the category's type list, while the request carries the
  // type's id: position 0 of category 2 is type 5, sent as 2 | 5 << 8 = 1282.
  mall.SubmitType(2, 0, false);
  ASSERT_TRUE(Pump([&] { return mall.GetPageCount() == 2; })) << ServerErrors();
  EXPECT_EQ(mall.GetStyle(), CTradeHelperNew::kClothShelves);
  g_pGameControl->SEND_DianQuan_Confirm();
  g_pGameControl->SEND_Option_Choice(2);
  ASSERT_TRUE(server_->WaitDone(10000)) << ServerErrors();
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

TEST_F(MallEndToEnd, BrowseBuyGiveAndLoseTheConnectionAfterAPurchase) {
  g_pSelfData->m_character.m_record.money = 1000;
  std::string featured;
  // The badges come out of order on purpose. The checks expect good 900 first and badge 4 last, so
  // the featured goods must be sorted by badge and not kept as they arrived. Badge 4 travels as
  // 0x40701.
  for (BYTE badge : {4, 2, 0, 3, 1})
    featured += MallGood(900u + badge, 1, 50, 2) + U32(1u | 7u << 8 | DWORD{badge} << 16);
  std::string shelf;
  for (DWORD id = 1; id <= 30; ++id) shelf += MallGood(id, 5, 10 * id);
  std::string ranks;
  for (int i = 0; i < 3; ++i) {
    MallRankRow row{1, "rich", static_cast<WORD>(60 + i)};
    ranks += Bytes(&row, sizeof row);
  }
  const std::string hot = U16(11) + std::string(1, '\2') + U32(300) + U32(0);
  Script script = {
      Accept(),
      ExpectFrame(0, 1011, 0, 0, 8000, "@dianquan"),
      SendHdr(0, 653, 0, 0, 5, Types(1, {7, 8}) + Types(2, {9}) + Types(3, {10, 11, 12}) + featured),
      ExpectFrame(0, 1015, 0, 1 | 8 << 8, 0),
      SendHdr(kMallNpc, 645, 30, 2, 3 | 2 << 8, shelf),
      ExpectFrame(kMallNpc, 1014, 2, 0, 1, Item(1, 3) + Item(2, 1)),
      SendHdr(990, 650, 0, 0, 0),
      ExpectFrame(kMallNpc, 1014, 1, 0, 1 | 1 << 8, Item(3, 1) + "Ann" + std::string(1, '\0') + "for you"),
      SendHdr(kMallNpc, 645, 0, 128, 0, ranks),
      SendHdr(0, 654, 0, 0, 0, hot),
      // A purchase the server never answers, then the connection drops.
      ExpectFrame(kMallNpc, 1014, 1, 0, 1, Item(4, 2)),
      ExpectNone(300),
      Close(),
  };
  Connect(std::move(script));
  CTradeHelper& mall = GetTradeHelper();
  mall.OpenMall();
  ASSERT_TRUE(Pump([&] { return mall.GetTypeCount(3) == 3; })) << ServerErrors();
  EXPECT_NE(FindCommand(876), nullptr);
  EXPECT_EQ(CTradeHelper::GetFeatured(0)->Wire().id, 900u);
  EXPECT_EQ(mall.GetFeaturedKey(4).Badge(), 4);

  mall.SubmitType(1, 1, false);
  ASSERT_TRUE(Pump([&] { return Shelf().size() == 30; })) << ServerErrors();
  EXPECT_EQ(mall.GetCategory(), 1);
  EXPECT_EQ(mall.GetPageCount(), 3);
  EXPECT_EQ(mall.GetFlagB(), 1);

  mall.ShelfToPushcart(1, 3);
  mall.ShelfToPushcart(2, 1);
  // Good n costs 10 * n, so three of good 1 and one of good 2 make 3 * 10 + 20 = 50.
  EXPECT_EQ(mall.GetGoldTotal(), 50u);
  mall.ConfirmPushcart();
  // The 990 is the number message 650 brings. Subtracting the basket's 50 from 1000 would give
  // 950, so this wait shows that the server's amount is taken.
  ASSERT_TRUE(Pump([] { return g_pSelfData->m_character.m_record.money == 990; })) << ServerErrors();
  EXPECT_EQ(Basket(), 0);
  EXPECT_EQ(Shelf()[0].Wire().count, 5);

  mall.SetBuyMode(1);
  mall.ShelfToPushcart(3, 1);
  mall.SetGiftTexts("Ann", "for you");
  mall.ConfirmPushcart();
  // The ranking rows are sent before the hot items, so once the hot item is counted the rows are
  // in as well. Three rows were sent; row 3 therefore reads as empty.
  ASSERT_TRUE(Pump([] { return g_HotItemMgr.GetCount(0) == 1; })) << ServerErrors();
  EXPECT_EQ(mall.GetRankRow(2).level, 62);
  EXPECT_EQ(mall.GetRankRow(3).marker, 0);
  EXPECT_EQ(g_HotItemMgr.GetIndex(0, 0), 11);

  // No SetBuyMode call comes between, yet the expected frame has lost the gift's 1 << 8: a
  // confirmed gift must put the mode back to an ordinary purchase.
  mall.ShelfToPushcart(4, 2);
  mall.ConfirmPushcart();
  ASSERT_TRUE(server_->WaitDone(10000)) << ServerErrors();
  // The condition is never true, so this runs the full 300 ms and gives the client time to notice
  // the dropped connection before the state is compared.
  Pump([] { return false; }, 300);
  EXPECT_EQ(Basket(), 0);
  EXPECT_EQ(Shelf()[3].Wire().count, 5);
  EXPECT_EQ(g_pSelfData->m_character.m_record.money, 990u);
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

}  // namespace
