// The voucher offers and face values, the market page and the prize list from their message
// bodies: whole records only, bounded texts, and no count or price that divides by zero or
// overflows.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "gamedata/DataBlocks.h"
#include "mainwnd/MsgBoxMgr.h"
#include "support/QueuedBoxes.h"
#include "support/WireBytes.h"
#include "trade/MarketMgr.h"
#include "trade/TicketChangeMgr.h"
#include "trade/YuanBaoMgr.h"
#include "world/Character.h"

namespace {

using wirebytes::Fields;

// Gives each test fresh character data behind the global pointer, since the sale counts are
// limited by balances kept there. Queued message boxes are cleared afterwards so that one test's
// alerts do not reach the next.
class ExchangeLists : public ::testing::Test {
 protected:
  void SetUp() override {
    self_ = std::make_unique<CSelfData>();
    g_pSelfData = self_.get();
  }
  void TearDown() override {
    g_MsgBoxMgr.Clear();
    g_pSelfData = nullptr;
  }
  static std::vector<std::string> Alerts() {
    // Empties the queue while reading it. The sale count cases rely on this: a case that expects
    // no alert follows one that raised one.
    return TakeQueuedTexts();
  }
  std::unique_ptr<CSelfData> self_;
};

TEST_F(ExchangeLists, OffersAreSortedByFaceValuePriceAndFourthValue) {
  CYuanBaoMgr vouchers;
  // The first field tells how many fields a record has; here they are id, face value, price and a
  // fourth value. The unit price is price divided by face value: 500 / 10 = 50 for offer 7 and 300
  // / 5 = 60 for offer 8. Offer 8 comes first because its face value, 5, is the smaller.
  const std::string text = Fields({"4", "7", "10", "500", "0", "8", "5", "300", "0"});
  vouchers.InitData(text.data(), text.size());
  ASSERT_EQ(vouchers.GetCount(), 2);
  EXPECT_EQ(vouchers.GetYuanBao(0)->m_dwId, 8u);
  EXPECT_EQ(vouchers.GetYuanBao(0)->m_dwUnitPrice, 60u);
  EXPECT_EQ(vouchers.GetYuanBao(1)->m_dwId, 7u);
  EXPECT_EQ(vouchers.GetYuanBao(1)->m_dwUnitPrice, 50u);
  EXPECT_EQ(vouchers.GetYuanBao(2), nullptr);
}

TEST_F(ExchangeLists, MalformedOfferListsYieldNothingOrWholeRecordsOnly) {
  struct Case {
    std::string text;
    int offers;
    DWORD lastUnitPrice;
  };
  // A record needs at least four fields, and extra ones such as the "x" are skipped. Face value 0
  // is treated as 1, so 900 / 1 = 900 instead of a division by zero. A number beyond 32 bits
  // becomes 4294967295, which makes the unit price 5 / 4294967295 = 0.
  const Case cases[] = {
      {Fields({"0", "1", "2"}), 0, 0},                                // no fields per record: refused
      {Fields({"3", "1", "2", "3"}), 0, 0},                           // too few fields per record
      {Fields({"4", "1", "0", "900", "0"}), 1, 900},                  // face value 0 counts as 1
      {Fields({"5", "1", "2", "10", "0", "x", "2", "2"}), 1, 5},      // a trailing part is dropped
      {Fields({"4", "1", "4294967295", "4294967295", "9"}), 1, 1},    // the largest values
      {Fields({"4", "1", "99999999999", "5", "9"}), 1, 0},            // more than 32 bits reads the largest
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    CYuanBaoMgr vouchers;
    vouchers.InitData(c.text.data(), c.text.size());
    ASSERT_EQ(vouchers.GetCount(), c.offers);
    // With no offers the index would be -1, so there is no last record to look at.
    if (c.offers > 0) {
      EXPECT_EQ(vouchers.GetYuanBao(c.offers - 1)->m_dwUnitPrice, c.lastUnitPrice);
    }
  }
}

TEST_F(ExchangeLists, SelectingAnOfferClearsEveryOther) {
  CYuanBaoMgr vouchers;
  // The face values already rise from 1 to 10, so sorting leaves the order alone and index 2 is
  // the offer with id 3.
  const std::string text = Fields({"4", "1", "1", "10", "0", "2", "5", "10", "0", "3", "10", "10", "0"});
  vouchers.InitData(text.data(), text.size());
  vouchers.SetStatus(0, 0, true);
  vouchers.SetStatus(2, 0, true);
  EXPECT_FALSE(vouchers.GetYuanBao(0)->TestFlag(CYuanBao::kSelected));
  EXPECT_FALSE(vouchers.GetYuanBao(1)->TestFlag(CYuanBao::kSelected));
  EXPECT_TRUE(vouchers.GetYuanBao(2)->TestFlag(CYuanBao::kSelected));
  // The purchase text is the id of the selected offer, not its index in the list.
  EXPECT_EQ(vouchers.BuildPurchaseText(), "3");
  vouchers.SetStatus(7, 0, true);  // outside the list: nothing
  EXPECT_TRUE(vouchers.GetYuanBao(2)->TestFlag(CYuanBao::kSelected));
}

TEST_F(ExchangeLists, SaleCountsAreCutToTheBalanceOfTheModesCurrency) {
  struct Case {
    int mode;
    DWORD balance;
    std::int64_t asked;
    DWORD kept;
    const char* alert;
  };
  // The two vouchers of face 10 set below take 20 off the balance first, and the rest is divided
  // by face 30. Balance 40 leaves 20, which pays for 0; 200 leaves 180, enough for 6, so the 3
  // asked for stay. Balance 10 is below 20 and leaves 0 rather than wrapping around to a huge
  // number. In the last case 3999999980 / 30 gives 133333332, which shows that the sum is not cut
  // to a signed 32-bit value.
  const Case cases[] = {
      {0, 40, 1, 0, "目前剩余的点券数为20\n30元面值的点券只能再售0张"},
      {0, 200, 3, 3, nullptr},
      {0, 10, 1, 0, "目前剩余的点券数为0\n30元面值的点券只能再售0张"},  // balance below the others
      {3, 1000000, 2, 2, nullptr},  // no currency of its own: counted against the gold
      {5, 50, 2, 1, nullptr},       // cut to the gold without a word
      {2, 4000000000u, 0xFFFFFFFF, 133333332, "目前剩余的面值为3999999980\n30点的兑奖券只能再售133333332张"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    CYuanBaoMgr vouchers;
    vouchers.InitProto(0);
    vouchers.SetMode(c.mode);
    // The balance goes into the very currency that the mode is counted against, or the limit would
    // be taken from another value.
    g_pSelfData->m_character.SetValueByType(c.balance, CYuanBaoMgr::CurrencyOfMode(c.mode));
    // Written straight into the record, past SetProtoNum and its limit. The case with balance 10
    // needs this, since 20 would not be allowed there.
    vouchers.GetYuanBaoProto(2)->m_dwCount = 2;  // face 10, counted against the balance
    vouchers.SetProtoNum(3, c.asked);
    EXPECT_EQ(vouchers.GetYuanBaoProto(3)->m_dwCount, c.kept);
    const std::vector<std::string> alerts = Alerts();
    if (c.alert != nullptr) {
      EXPECT_EQ(alerts, std::vector<std::string>{c.alert});
    } else {
      EXPECT_TRUE(alerts.empty());
    }
  }
}

TEST_F(ExchangeLists, SaleTextListsEveryFaceValueInEveryMode) {
  CYuanBaoMgr vouchers;
  vouchers.InitProto(1);
  vouchers.SetMode(1);
  vouchers.SetProtoPrice(0, 70);
  // A negative price is stored as 0, as the second record of the text shows.
  vouchers.SetProtoPrice(1, -5);
  vouchers.GetYuanBaoProto(0)->m_dwCount = 2;
  // The leading 3 is the number of fields per record: face value, price and count. Face values
  // with nothing to sell are listed as well, with zeros. The total is 70 * 2 = 140.
  EXPECT_EQ(vouchers.BuildSaleText(),
            Fields({"3", "100", "70", "2", "250", "0", "0", "500", "0", "0", "1000", "0", "0"}));
  EXPECT_EQ(vouchers.SaleTotal(), 140);
  vouchers.SetMode(4);
  EXPECT_EQ(vouchers.BuildSaleText(),
            Fields({"3", "100", "70", "2", "250", "0", "0", "500", "0", "0", "1000", "0", "0"}));
  EXPECT_EQ(YuanBaoPicture(0, 30), 387);
  EXPECT_EQ(YuanBaoPicture(0, 2), 379);
  EXPECT_EQ(YuanBaoPicture(1, 1000), 461);
  // Face value 30 has a picture in kind 0 but none in kind 1, and 0 stands for no picture.
  EXPECT_EQ(YuanBaoPicture(1, 30), 0);
}

TEST_F(ExchangeLists, MarketPageKeepsTwentyGoodsAndBoundsTheirTexts) {
  CMarketMgr market;
  market.SetSearchText("iron");
  market.Reset(3);
  market.Store(2, 7);
  std::string record(CMarketMgr::kRecordBytes, '\0');
  GoodWire wire{};
  for (int i = 0; i < 22; ++i) {
    wire.id = static_cast<DWORD>(i + 1);
    std::memcpy(record.data(), &wire, sizeof wire);
    // The row text follows directly after the wire part of the record. Even rows fill all 16 bytes
    // without a closing zero, odd rows are empty.
    std::memset(record.data() + CGoodRecord::kWireSize, i % 2 == 0 ? 'z' : '\0', CMarketMgr::kRowTextBytes);
    // Of the 22 records offered the first 20 are taken; the last two are refused and change
    // nothing, so the twentieth good keeps id 20.
    EXPECT_EQ(market.SetData(record.data(), record.size()), i < 20);
  }
  EXPECT_FALSE(market.SetData(record.data(), record.size() - 1));
  EXPECT_EQ(market.GetCount(), 20);
  EXPECT_EQ(market.GetGood(19)->Wire().id, 20u);
  EXPECT_STREQ(market.GetRowText(0), std::string(15, 'z').c_str());  // no zero in 16 bytes: 15 kept
  EXPECT_STREQ(market.GetRowText(1), "");
  EXPECT_EQ(market.GetGood(20), nullptr);
  EXPECT_EQ(market.GetPage(), 3);
  EXPECT_EQ(market.GetKind(), 2);
  EXPECT_EQ(market.GetSource(), 7);
  // Reset drops the goods but keeps the search text. Slot 0 can still be fetched and is empty,
  // whereas an index past the twenty slots gives null.
  market.Reset(0);
  EXPECT_EQ(market.GetCount(), 0);
  EXPECT_EQ(market.GetSearchText(), "iron");
  EXPECT_TRUE(market.GetGood(0)->IsEmpty());
}

TEST_F(ExchangeLists, MarketCountsAndTitles) {
  CGoodRecord good;
  good.SetId(1);
  struct Case {
    DWORD kind;
    WORD count;
    int most;
  };
  // Kind 0 allows the good's own count but at least 1, so a count of 0 still gives 1. For kind 1
  // the count of 12 is ignored and the limit is 1.
  for (const Case& c : {Case{0, 12, 12}, Case{0, 0, 1}, Case{1, 12, 1}}) {
    good.SetKind(c.kind);
    good.SetCount(c.count);
    EXPECT_EQ(CMarketMgr::MaxCount(good), c.most);
  }
  EXPECT_STREQ(CMarketMgr::KindName(1), "购买烹饪材料");
  EXPECT_STREQ(CMarketMgr::KindName(8), "购买辅助材料");
  EXPECT_STREQ(CMarketMgr::KindName(9), "出售清单");
}

TEST_F(ExchangeLists, PrizeListsKeepTheirOrderZerosIncludedAndDropAnOddByte) {
  CTicketChangeMgr tickets;
  const WORD ids[] = {11, 0, 13};
  std::string body(reinterpret_cast<const char*>(ids), sizeof ids);
  // Makes 7 bytes, which hold three whole 16-bit ids; the seventh byte is dropped. The zero in the
  // middle stays because the position in the list counts.
  body += '\x7f';
  tickets.ParseData(body.data(), body.size());
  EXPECT_EQ(tickets.GetPrizes(), (std::vector<WORD>{11, 0, 13}));
  // One byte holds no id, and the earlier list is replaced by an empty one instead of being kept.
  tickets.ParseData(body.data(), 1);
  EXPECT_TRUE(tickets.GetPrizes().empty());
  // Two bytes load one prize, so that Clear has something to remove.
  tickets.ParseData(body.data(), 2);
  tickets.Clear();
  EXPECT_TRUE(tickets.GetPrizes().empty());
}

}  // namespace
