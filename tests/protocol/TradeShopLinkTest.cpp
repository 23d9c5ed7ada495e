// The shop, voucher, market and prize-ticket messages through their handlers into the real
// managers: whole records only, short bodies change nothing, and the windows are told.
#include <cstring>

#include "SkillRefreshes.h"
#include "items/CtrlGoodIcon.h"
#include "support/BareGood.h"
#include "support/ProtocolFixture.h"
#include "trade/MarketMgr.h"
#include "trade/ShopMgr.h"
#include "trade/TicketChangeMgr.h"
#include "trade/YuanBaoMgr.h"

namespace {

using wirebytes::U32;

// Fixture that empties the shop, market and voucher managers before each test, because they are
// reached through global accessors and would otherwise carry records from one test into the next.
class TradeShopLink : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    GetShopMgr().Clear();
    GetMarketMgr().Reset(0);
    GetYuanBaoMgr().Clear();
  }
};

TEST_F(TradeShopLink, ShopDataLoadsThirtyOfFortyGoodsAndAShortRecordChangesNothing) {
  ShopData shop{};
  shop.shopId = 12;
  std::string body(reinterpret_cast<const char*>(&shop), sizeof shop);
  // Each good follows a flag byte of 1, so the reader has to step over one extra byte per record.
  for (DWORD id = 1; id <= 40; ++id) body += '\x01' + BareGood(id);
  Handle(Message(693, body, 0, 2));
  EXPECT_EQ(DWORD{GetShopMgr().m_shopData.Get().shopId}, 12u);
  // Index 29 is the thirtieth good; finding id 30 there proves the stride held across all the
  // records before it.
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(8)[29].Wire().id, 30u);
  EXPECT_EQ(CCtrlGoodIcon::PackMode(8), 2);
  ASSERT_NE(FindCommand(846), nullptr);

  // Forget the first message's commands, so that the later check for 846 sees only what the short
  // body causes.
  commands_.clear();
  Handle(Message(693, std::string(87, '\0'), 0, 1));  // a browse record is 88 bytes
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(8)[0].Wire().id, 1u);
  // The short message carried 1 in its header, so a mode still at 2 shows the header was not
  // applied either.
  EXPECT_EQ(CCtrlGoodIcon::PackMode(8), 2);
  EXPECT_EQ(FindCommand(846), nullptr);
}

TEST_F(TradeShopLink, OperationAnswersReadTheirBodyAndAFailedOneChangesNothing) {
  // The last argument packs two bytes: 0x0102 is operation 2 in the low byte with success 1 in the
  // high byte.
  Handle(Message(949, U32(700) + U32(30), 0, 0, 0, 0x0102));
  EXPECT_EQ(DWORD{GetShopMgr().m_shopData.Get().funds}, 700u);
  EXPECT_EQ(DWORD{GetShopMgr().m_shopData.Get().debt}, 30u);
  ASSERT_NE(FindCommand(1322), nullptr);
  EXPECT_EQ(FindCommand(1322)->word, 2u);
  Handle(Message(949, {}, 0, 0, 0, 0x0107));
  EXPECT_EQ(WORD{GetShopMgr().m_shopData.Get().state}, kShopForSale);
  Handle(Message(949, U32(1), 0, 0, 0, 0x0002));  // success byte 0
  EXPECT_EQ(DWORD{GetShopMgr().m_shopData.Get().funds}, 700u);
}

TEST_F(TradeShopLink, ShopListCarriesItsRateAndPages) {
  ShopListEntry entry{};
  std::string body;
  for (DWORD id = 1; id <= 3; ++id) {
    entry.shopId = id;
    body.append(reinterpret_cast<const char*>(&entry), sizeof entry);
  }
  const float rate = 0.125f;
  std::int32_t value = 0;
  // The rate travels as the float's raw bits in the integer header value; a plain conversion would
  // turn 0.125 into 0.
  std::memcpy(&value, &rate, sizeof value);
  Handle(Message(1461, body, value, 5, 0x0201, 2));
  const CShopMgr& shops = GetShopMgr();
  EXPECT_FLOAT_EQ(shops.GetShopRate(), 0.125f);
  EXPECT_EQ(shops.m_shopList.GetCount(), 3);
  EXPECT_EQ(shops.m_shopList.GetPageCount(), 5);
  EXPECT_EQ(shops.m_shopList.GetCurPage(), 2);
  EXPECT_EQ(shops.m_shopList.GetCategory(), 1);
  EXPECT_EQ(shops.m_shopList.GetListKind(), 2);
}

TEST_F(TradeShopLink, VoucherListKeepsItsSeparatorsAndTheModeOfTheHeader) {
  // The explicit length of 22 keeps the embedded NULs, where a plain C string would end after "4".
  // The literals are split because "\0" followed by a digit such as 7 would be read as one octal
  // escape.
  const std::string text("4\0" "7\0" "10\0" "500\0" "0\0" "8\0" "5\0" "300\0" "0", 22);
  Handle(Message(1352, text, 0, 7));
  const CYuanBaoMgr& vouchers = GetYuanBaoMgr();
  EXPECT_EQ(vouchers.GetMode(), 1);
  EXPECT_EQ(vouchers.GetCount(), 2);
  EXPECT_EQ(FindCommand(1318) != nullptr, true);
}

TEST_F(TradeShopLink, MarketPageRemembersTheNpcAndDropsAPartialRecord) {
  g_pGameData->m_exchangeMenus[0].SetNpcId(77);
  std::string body;
  // A whole record is a good plus 16 bytes of text, here "row" padded with 13 NULs.
  for (DWORD id = 1; id <= 3; ++id) body += BareGood(id) + std::string("row\0\0\0\0\0\0\0\0\0\0\0\0\0", 16);
  body += BareGood(4);  // no row text: not a whole record
  Handle(Message(1090, body, 0, 9, 2, 5));
  const CMarketMgr& market = GetMarketMgr();
  EXPECT_EQ(market.GetCount(), 3);
  EXPECT_EQ(market.GetPage(), 2);
  EXPECT_EQ(market.GetKind(), 5);
  EXPECT_EQ(market.GetSource(), 9);
  EXPECT_STREQ(market.GetRowText(2), "row");
  EXPECT_EQ(g_pGameData->m_exchangeMenus[0].m_nMarketNpcId, 77);
  // The reset empties the market's good records first.
  EXPECT_EQ(WithoutSkillRefreshes(CommandIds()), (std::vector<int>{836, 1316}));
}

TEST_F(TradeShopLink, PrizeListOpensTheWindowPutsTheTicketBackAndShowsThePrizes) {
  const WORD ids[] = {21, 0, 23};
  // Three words take six bytes; the trailing "x" is half a word and must not become a fourth
  // prize.
  Handle(Message(1443, std::string(reinterpret_cast<const char*>(ids), sizeof ids) + "x", 555));
  EXPECT_EQ(GetTicketChangeMgr().GetPrizes(), (std::vector<WORD>{21, 0, 23}));
  // Skill refreshes are removed first, since the checks below address the commands by position.
  std::erase_if(commands_, [](const RootCommandSeen& c) { return IsSkillRefresh(c.id); });
  ASSERT_EQ(commands_.size(), 3u);
  EXPECT_EQ(commands_[0].word, 1u);
  EXPECT_EQ(commands_[1].word, 8u);
  EXPECT_EQ(commands_[1].lParam, 555);
  EXPECT_EQ(commands_[2].word, 7u);
}

}  // namespace
