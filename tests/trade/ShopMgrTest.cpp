// The shop manager's records from message bodies: short records refused, only whole entries
// read, fixed texts bounded, the operation answers on the own shop, and the sale-log dates.
#include "trade/ShopMgr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

#include "support/WireBytes.h"

namespace {

using wirebytes::Bytes;
using wirebytes::U32;

// Local noon of a day as the server's date.
DWORD LocalNoon(int year, int month, int day) {
  // tm counts years from 1900 and months from zero, so 2024-03-05 goes in as 124, 2, 5.
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  // Noon keeps the result hours away from midnight, so a shift of an hour still falls on the same
  // day.
  t.tm_hour = 12;
  // A negative value lets mktime find out whether daylight saving applies; zero would put a summer
  // date one hour off.
  t.tm_isdst = -1;
  return static_cast<DWORD>(std::mktime(&t));
}

TEST(ShopMgr, RecordsAreTakenWholeAndShortOnesKeepTheOldRecord) {
  CShopMgr shops;
  ShopData shop{};
  shop.shopId = 7;
  shop.rate = 1.25f;
  std::memcpy(shop.name, "abcdefghijklmnopqr", 18);  // no terminator in the field
  shops.InitMerData(CShopMgr::kShopData, Bytes(shop).data(), sizeof shop);
  EXPECT_EQ(DWORD{shops.m_shopData.Get().shopId}, 7u);
  EXPECT_EQ(FieldText(shops.m_shopData.Get().name), "abcdefghijklmnopqr");
  EXPECT_FLOAT_EQ(shops.GetShopRate(), 1.25f);

  shop.shopId = 8;
  // One byte short of the record: nothing of shop 8 may be copied, so the id must stay 7 here and
  // after the null and unknown-kind calls below.
  shops.InitMerData(CShopMgr::kShopData, Bytes(shop).data(), sizeof shop - 1);
  EXPECT_EQ(DWORD{shops.m_shopData.Get().shopId}, 7u);
  shops.InitMerData(CShopMgr::kShopData, nullptr, sizeof shop);
  EXPECT_EQ(DWORD{shops.m_shopData.Get().shopId}, 7u);
  shops.InitMerData(9, Bytes(shop).data(), sizeof shop);  // an unknown kind is ignored
  EXPECT_EQ(DWORD{shops.m_shopData.Get().shopId}, 7u);

  shops.Clear();
  EXPECT_EQ(DWORD{shops.m_shopData.Get().shopId}, 0u);
  EXPECT_EQ(shops.GetShopRate(), 0.0f);
}

TEST(ShopMgr, ListAndSaleLogReadOnlyWholeEntriesUpToTheirLimits) {
  struct Case {
    int entries;
    std::size_t extra;
    int held;
  };
  // The 161 stray bytes after three entries must not count as a fourth, twelve entries are held to
  // ten, and a body of 40 bytes holds no entry at all.
  const Case cases[] = {{3, 0, 3}, {3, 161, 3}, {12, 0, 10}, {0, 40, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    CShopMgr shops;
    std::string body;
    for (int i = 0; i < c.entries; ++i) {
      ShopListEntry entry{};
      entry.shopId = static_cast<DWORD>(100 + i);
      body += Bytes(entry);
    }
    body += std::string(c.extra, 'x');
    shops.InitShopList(4, 2, 1, 2, body.data(), body.size());
    EXPECT_EQ(shops.m_shopList.GetCount(), c.held);
    EXPECT_EQ(shops.m_shopList.GetPageCount(), 4);
    EXPECT_EQ(shops.m_shopList.GetCurPage(), 2);
    EXPECT_EQ(shops.m_shopList.GetCategory(), 1);
    EXPECT_EQ(shops.m_shopList.GetListKind(), 2);
    // The index equal to the count is one past the last entry and gives null, also when the list
    // is full at ten.
    EXPECT_EQ(shops.m_shopList.GetEntry(c.held), nullptr);
    if (c.held > 0) {
      // The ids run from 100, so twelve entries sent must leave 109 as the last one held: the
      // first ten are kept, not the last ten.
      EXPECT_EQ(DWORD{shops.m_shopList.GetEntry(c.held - 1)->shopId}, static_cast<DWORD>(100 + c.held - 1));
    }
  }

  CShopMgr shops;
  SaleRecord sale{};
  sale.count = 3;
  sale.amount = 900;
  // The log body is ten characters of date followed directly by the records, with no terminator
  // between them.
  std::string log = "2024-03-05";
  for (int i = 0; i < 11; ++i) log += Bytes(sale);
  shops.InitMerData(CShopMgr::kSaleLog, log.data(), log.size() - 1);  // the eleventh is cut
  EXPECT_EQ(shops.m_saleLog.GetCount(), 10);
  EXPECT_EQ(shops.m_saleLog.GetDate(), "2024-03-05");
  // Nine bytes cannot hold the date. Unlike a short shop record, which keeps the old data, a short
  // log drops the ten records read before.
  shops.InitMerData(CShopMgr::kSaleLog, log.data(), 9);  // under ten bytes: the log stays empty
  EXPECT_EQ(shops.m_saleLog.GetCount(), 0);
  EXPECT_EQ(shops.m_saleLog.GetRecord(0), nullptr);
}

TEST(ShopMgr, OperationAnswersChangeTheOwnShop) {
  struct Case {
    int op;
    std::string body;
    DWORD funds, debt;
    WORD state;
    std::string name, description;
  };
  const std::string longName(40, 'n');
  // Operation 2 needs both numbers, so the same operation data with only four bytes for 3 changes
  // nothing. Operation 4 reads its state from two bytes, low byte first, and keeps state 1 when
  // the body is empty. Operation 6 cuts 40 letters to 17. Operations 7 and 8 set states 2 and 0
  // without a body, and 5 leaves the shop as it was.
  const Case cases[] = {
      {1, "fine goods", 0, 0, 1, "shop", "fine goods"},
      {2, U32(500) + U32(20), 500, 20, 1, "shop", "old"},
      {3, U32(500), 0, 0, 1, "shop", "old"},  // short: nothing changes
      {4, std::string("\x02\x00", 2), 0, 0, 2, "shop", "old"},
      {4, "", 0, 0, 1, "shop", "old"},
      {6, longName, 0, 0, 1, std::string(17, 'n'), "old"},
      {7, "", 0, 0, 2, "shop", "old"},
      {8, "", 0, 0, 0, "shop", "old"},
      {5, "2024-01-01", 0, 0, 1, "shop", "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    CShopMgr shops;
    // The reference is taken before the operation and read after it, so the operation has to
    // change this record in place.
    ShopData& shop = shops.m_shopData.Edit();
    shop.state = 1;
    std::memcpy(shop.name, "shop", 5);
    std::memcpy(shop.description, "old", 4);
    shops.ApplyShopOperation(c.op, c.body.data(), c.body.size());
    EXPECT_EQ(DWORD{shop.funds}, c.funds);
    EXPECT_EQ(DWORD{shop.debt}, c.debt);
    EXPECT_EQ(WORD{shop.state}, c.state);
    EXPECT_EQ(FieldText(shop.name), c.name);
    EXPECT_EQ(FieldText(shop.description), c.description);
  }
}

TEST(ShopMgr, TextsAreCutOnACharacterBoundary) {
  CShopMgr shops;
  // The name holds 17 bytes, as the 40-letter case above shows, so the limit falls between the two
  // bytes of the last character. Keeping only its first byte would leave half a character, so all
  // of it goes and 16 letters remain.
  const std::string name = std::string(16, 'a') + "\xC9\xCC";  // a double-byte character at 16-17
  shops.ApplyShopOperation(6, name.data(), name.size());
  EXPECT_EQ(FieldText(shops.m_shopData.Get().name), std::string(16, 'a'));
}

TEST(ShopMgr, BillDatesCountBackOverMonthsAndYears) {
  struct Case {
    int year, month, day, back;
    const char* expected;
  };
  // The cases cross a leap February, a plain one and a year's end; four days back from 3 January
  // is 30 December. The year 2000 is a leap year although it divides by 100, because it also
  // divides by 400.
  const Case cases[] = {{2024, 3, 1, 1, "2024-02-29"}, {2023, 3, 1, 1, "2023-02-28"}, {2024, 1, 1, 1, "2023-12-31"},
                        {2024, 3, 5, 0, "2024-03-05"}, {2024, 1, 3, 4, "2023-12-30"}, {2000, 3, 1, 1, "2000-02-29"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    CShopMgr shops;
    MerData terms{};
    // The server's date is the day that QueryBillDate counts back from, so the result does not
    // depend on the day the test runs.
    terms.serverDate = LocalNoon(c.year, c.month, c.day);
    shops.InitMerData(CShopMgr::kMerData, &terms, sizeof terms);
    EXPECT_EQ(shops.m_saleLog.QueryBillDate(c.back), c.expected);
  }
}

TEST(ShopMgr, CategoriesByNameFallBackToTheFirst) {
  CShopMgr shops;
  EXPECT_EQ(shops.FindCategory("成品类"), 1);
  // Index 0 is both this name's own category and the answer for an unknown name, so callers cannot
  // tell the two apart by the result.
  EXPECT_EQ(shops.FindCategory("原料类"), 0);
  EXPECT_EQ(shops.FindCategory("其他"), 0);
  EXPECT_STREQ(shops.GetCategoryName(1), "成品类");
  EXPECT_STREQ(shops.GetCategoryName(2), "");
}

}  // namespace
