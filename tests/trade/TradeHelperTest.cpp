// The classic mall model: the mall types with their category lists and featured goods, the
// shelf requests, the basket's limits and reconciliation with a new shelf, the totals, and the
// purchase request that gives every basket good back to the shelf.
#include <gtest/gtest.h>

#include "support/MallFixture.h"

using namespace malltest;

namespace {

class TradeHelperTest : public MallTest {
 protected:
  // A reference to the shared mall model, not a copy: what a test leaves in it is still there for
  // the next call to GetTradeHelper.
  CTradeHelper& mall = GetTradeHelper();
  void Prepare(const std::string& types, const std::string& featured) {
    const std::string body = types + featured;
    // Both parts travel in one buffer, the types first; the two lengths alone tell where the
    // featured goods begin.
    mall.PrepareShelf(reinterpret_cast<const BYTE*>(body.data()), types.size(), featured.size());
  }
  // A shelf as a mall shelf arrives: the goods, then InitShelf.
  void Arrive(const std::vector<GoodSpec>& specs) {
    // The goods must be in place before InitShelf, which compares them with what the basket
    // already holds.
    FillShelf(specs);
    mall.InitShelf();
  }
};

TEST_F(TradeHelperTest, TypesGoToTheirCategoryListAndCutCountsPastThePart) {
  // Category 12 lands in list 2; the second group names three entries but holds one whole.
  std::string types = TypeGroup(12, {5, 6}) + TypeGroup(3, {7, 8, 9});
  // Two of the three entries are cut off and four bytes put back, so the group still says three
  // but holds one whole entry and a piece of the second.
  types.resize(types.size() - 2 * sizeof(MallTypeEntry) + 4);
  Prepare(types, "");
  ASSERT_EQ(mall.GetTypeCount(2), 2);
  EXPECT_EQ(mall.GetTypeEntry(2, 1)->id, 6);
  // The lookup maps the category in the same way as the parser: 12 and 2 reach the same list.
  EXPECT_STREQ(mall.GetTypeEntry(12, 0)->name, "t5");
  EXPECT_EQ(mall.GetTypeCount(3), 1);
  // The count was lowered to the entries really read, so index 1 gives null although the message
  // named three.
  EXPECT_EQ(mall.GetTypeEntry(3, 1), nullptr);
  EXPECT_EQ(mall.GetTypeEntry(2, -1), nullptr);
  EXPECT_EQ(mall.GetRequestedCategory(), 1);
  EXPECT_EQ(mall.GetRequestedIndex(), 0);
}

TEST_F(TradeHelperTest, FeaturedGoodsSortByBadgeKeepingArrivalOrderAndStopAtFive) {
  // The ids are the arrival numbers and a lower badge comes first. With badges 3, 1, 3 good 2
  // leads, and goods 1 and 3 share a badge and keep their order. In the last case the sixth good
  // has the lowest badge and would lead if it were read, so the limit applies before the sorting.
  const struct {
    std::vector<BYTE> badges;
    std::vector<DWORD> order;
  } cases[] = {
      {{}, {}},
      {{3, 1, 3}, {2, 1, 3}},
      {{5, 4, 3, 2, 1, 0}, {5, 4, 3, 2, 1}},  // the sixth is not read
  };
  for (const auto& c : cases) {
    std::string featured;
    for (std::size_t i = 0; i < c.badges.size(); ++i) featured += Featured(static_cast<DWORD>(i + 1), 1, 2, c.badges[i]);
    Prepare(TypeGroup(1, {2}), featured);
    for (int i = 0; i < CTradeHelper::kFeatured; ++i) {
      // Slots beyond the expected goods must have id 0.
      const DWORD expected = i < static_cast<int>(c.order.size()) ? c.order[static_cast<std::size_t>(i)] : 0;
      EXPECT_EQ(CTradeHelper::GetFeatured(i)->Wire().id, expected) << "slot " << i;
    }
    EXPECT_EQ(mall.GetTypeCount(1), 1);
  }
  // A featured good cut short is not read.
  Prepare("", Featured(9, 1, 2, 0).substr(0, 100));
  // Slot 0 held good 5 from the case before, so finding it empty also shows that Prepare drops the
  // old featured goods.
  EXPECT_TRUE(CTradeHelper::GetFeatured(0)->IsEmpty());
}

TEST_F(TradeHelperTest, SubmitTypeClampsAndAsksForTheShelf) {
  Prepare(TypeGroup(1, {0x1234, 0x0056}) + TypeGroup(9, {0x21}), "");
  // The second value is flag B, which goes out in byte 10 of the request. The toggle inverts it
  // for one request only: the case after the toggled one expects 1 again.
  mall.SetMenuFlags(0, 1);
  const struct {
    int category, index;
    bool toggle;
    int wantCategory, wantIndex, wantSub, wantFlag;
  } cases[] = {
      {0, 1, false, 1, 1, 0x56, 1},   // category 0 asks for 1
      {15, 0, true, 9, 0, 0x21, 0},   // 15 asks for 9, the toggle inverts flag B
      {1, 5, false, 1, 2, 0, 1},      // past the list: its length, no entry
      {1, -3, false, 1, 0, 0x34, 1},  // the low byte of the id
  };
  for (const auto& c : cases) {
    requests_.clear();
    // A good is put on the shelf first so that the check after SubmitType proves the old shelf is
    // emptied at the request, before the new one arrives.
    FillShelf({Good(1, 3)});
    mall.SubmitType(c.category, c.index, c.toggle);
    EXPECT_TRUE(Shelf().empty());
    EXPECT_EQ(mall.GetRequestedCategory(), c.wantCategory);
    EXPECT_EQ(mall.GetRequestedIndex(), c.wantIndex);
    ASSERT_EQ(RequestIds(), std::vector<int>{1015});
    const itemstest::Request& r = requests_[0];
    EXPECT_EQ(r.Dword(0), 77u);
    EXPECT_EQ(r.Byte(6), 0);
    EXPECT_EQ(r.Byte(8), c.wantCategory);
    // One byte carries the subcategory, so id 0x1234 goes out as 0x34; an index past the list has
    // no entry and sends 0.
    EXPECT_EQ(r.Byte(9), c.wantSub);
    EXPECT_EQ(r.Byte(10), c.wantFlag);
    EXPECT_EQ(r.Byte(11), 0);
    EXPECT_TRUE(r.body.empty());
  }
}

TEST_F(TradeHelperTest, SubmitHotFindsTheSubcategoryAndJumpsToTheGoodsPage) {
  Prepare(TypeGroup(4, {11, 12}), "");
  // Subcategory 99 is not in category 4, so nothing is asked for.
  mall.SubmitHot(4, 99, 5);
  EXPECT_TRUE(requests_.empty());
  // Subcategory 12 is the second entry, index 1. Good 25 is remembered until the shelf arrives,
  // because its page is not known before.
  mall.SubmitHot(4, 12, 25);
  ASSERT_EQ(RequestIds(), std::vector<int>{1015});
  EXPECT_EQ(requests_[0].Byte(8), 4);
  EXPECT_EQ(requests_[0].Byte(9), 12);
  EXPECT_EQ(requests_[0].Byte(10), 0);
  std::vector<GoodSpec> goods;
  for (DWORD id = 1; id <= 30; ++id) goods.push_back(Good(id, 1));
  Arrive(goods);
  EXPECT_EQ(mall.GetCategory(), 4);
  EXPECT_EQ(mall.GetEntryIndex(), 1);
  EXPECT_EQ(mall.GetPageCount(), 3);
  // Pages count from zero: good 25 of 30 stands on the last of the three pages, number 2.
  EXPECT_EQ(mall.GetJumpPage(), 2);
  // The remembered good is used up by the first shelf, so a later shelf does not jump again.
  EXPECT_EQ(mall.GetJumpGoodId(), 0u);
}

TEST_F(TradeHelperTest, TheBasketHoldsTwelveGoodsAndTakesTheSameGoodTwice) {
  Arrive({Good(1, 50, 5)});
  // The same good is not merged into one entry: each call takes a basket slot of its own, up to
  // twelve.
  for (int i = 0; i < 12; ++i) mall.ShelfToPushcart(1, 1);
  EXPECT_EQ(BasketCount(), 12);
  EXPECT_EQ(Basket(11).Wire().id, 1u);
  EXPECT_EQ(Basket(11).GetSrcPack(), 18u);
  EXPECT_TRUE(TakeAlerts().empty());
  mall.ShelfToPushcart(1, 1);
  EXPECT_EQ(BasketCount(), 12);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"购物篮已满"});
  // 50 less the twelve taken; the refused thirteenth must not lower the stock.
  EXPECT_EQ(Shelf()[0].Wire().count, 38);
  // Twelve pieces at 5 each.
  EXPECT_EQ(mall.GetGoldTotal(), 60u);
  // Each good that went in posts both commands once, and the refused one posts neither.
  EXPECT_EQ(CommandCount(917), 12);
  EXPECT_EQ(CommandCount(876), 12);
}

TEST_F(TradeHelperTest, QuantitiesBeyondTheStockAreRefusedAndPetsGoWhole) {
  Arrive({Good(1, 3, 5), Good(2, 1, 5), Good(3, 5, 5)});
  Shelf()[1].SetCount(0);  // sold out while shown
  Shelf()[2].SetKind(1);   // a pet
  // Ids 0 and 42 are not on the shelf, 4 is more than the stock of 3, and good 2 has none left.
  // Quantity 0 means one piece, so good 1 goes to 2; the pet goes in next. Two more pieces bring
  // good 1 to 0, and the last request for one is refused.
  const struct {
    DWORD id;
    int quantity;
    int basket;
  } cases[] = {{0, 1, 0}, {42, 1, 0}, {1, 4, 0}, {2, 0, 0}, {1, 0, 1}, {3, 0, 2}, {1, 2, 3}, {1, 1, 3}};
  for (const auto& c : cases) {
    mall.ShelfToPushcart(c.id, c.quantity);
    EXPECT_EQ(BasketCount(), c.basket) << c.id << " x " << c.quantity;
  }
  EXPECT_EQ(Shelf()[0].Wire().count, 0);
  EXPECT_EQ(Shelf()[1].Wire().count, 0);
  EXPECT_EQ(Shelf()[2].Wire().count, 5);  // a pet keeps its own count
  EXPECT_EQ(Basket(1).Wire().count, 1);
  // These refusals are silent; in these tests it is the full basket that gives a message.
  EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(TradeHelperTest, ANewShelfLowersOrClearsWhatTheBasketHolds) {
  Arrive({Good(1, 9, 10), Good(2, 9, 10), Good(3, 9, 10)});
  mall.ShelfToPushcart(1, 3);
  mall.ShelfToPushcart(2, 1);
  mall.ShelfToPushcart(3, 1);
  // The server now has 2 of good 1, none of good 2 and 5 of good 3.
  Arrive({Good(1, 2, 10), Good(2, 0, 10), Good(3, 5, 10)});
  // Good 1 is lowered from 3 to the 2 the server still has, good 2 leaves the basket, and good 3
  // moves up into its slot.
  ASSERT_EQ(BasketCount(), 2);
  EXPECT_EQ(Basket(0).Wire().id, 1u);
  EXPECT_EQ(Basket(0).Wire().count, 2);
  EXPECT_EQ(Basket(1).Wire().id, 3u);
  EXPECT_TRUE(Basket(2).IsEmpty());
  // Both remaining pieces of good 1 are in the basket, so its shelf slot is emptied and not shown
  // with a count of zero.
  EXPECT_TRUE(Shelf()[0].IsEmpty());
  EXPECT_TRUE(Shelf()[1].IsEmpty());
  // The new stock of 5 less the one piece the basket already holds. Without this the same piece
  // could be taken twice.
  EXPECT_EQ(Shelf()[2].Wire().count, 4);
  // Two pieces of good 1 and one of good 3 at 10 each.
  EXPECT_EQ(mall.GetGoldTotal(), 30u);
}

TEST_F(TradeHelperTest, TheBasketClosesUpAndTotalsSaturate) {
  Put(13, 0, Good(1, 2, 7));
  // Slot 1 is left empty on purpose, so that UpdatePushcart has a gap to close.
  Put(13, 2, Good(2, 3, 5));
  // Money type 2 counts towards the points and not the gold: 3 x 5 = 15 points beside 2 x 7 = 14
  // gold.
  Basket(2).SetMoneyType(2);
  CCtrlGoodIcon::PackCount(13) = 3;
  mall.UpdatePushcart();
  EXPECT_EQ(BasketCount(), 2);
  EXPECT_EQ(Basket(1).Wire().id, 2u);
  EXPECT_EQ(mall.GetGoldTotal(), 14u);
  EXPECT_EQ(mall.GetPointTotal(), 15u);
  // Two pieces at this price would wrap to 0xFFFFFFFE in 32 bits; the total stays at the highest
  // value instead.
  Basket(0).SetPrice(0xFFFFFFFF);
  mall.UpdatePushcart();
  EXPECT_EQ(mall.GetGoldTotal(), 0xFFFFFFFFu);
  // The good paid in points moved from slot 2 to slot 1 when the gap closed, so this is its price.
  Basket(1).SetPrice(0);
  mall.UpdatePushcart();
  EXPECT_EQ(mall.GetPointTotal(), 0u);
}

TEST_F(TradeHelperTest, TakingOutGivesTheCountBackAndIgnoresBadIndexes) {
  Arrive({Good(1, 5, 10), Good(2, 1, 10)});
  mall.ShelfToPushcart(1, 2);
  mall.ShelfToPushcart(2, 1);
  // With two goods in the basket, -1 lies before it, 2 is the first empty slot and 12 is past the
  // last slot.
  for (int bad : {-1, 2, 12}) mall.PushcartToShelf(bad);
  EXPECT_EQ(BasketCount(), 2);
  mall.PushcartToShelf(0);
  // The 3 left on the shelf and the 2 given back.
  EXPECT_EQ(Shelf()[0].Wire().count, 5);
  ASSERT_EQ(BasketCount(), 1);
  EXPECT_EQ(Basket(0).Wire().id, 2u);
  // A good the shelf no longer lists goes back to a free place.
  Shelf()[1].SetId(0);
  // Good 2 moved up to index 0 when good 1 left, so the same index now takes out the other good.
  mall.PushcartToShelf(0);
  EXPECT_EQ(Shelf()[1].Wire().id, 2u);
  EXPECT_EQ(BasketCount(), 0);
}

TEST_F(TradeHelperTest, ABuySendsOnePurchaseAndGivesTheBasketBack) {
  Arrive({Good(1, 5, 10), Good(2, 4, 20)});
  Shelf()[1].SetLooks(321);
  mall.ShelfToPushcart(1, 3);
  mall.ShelfToPushcart(2, 0);
  mall.ConfirmPushcart();
  const auto sent = RequestsOf(1014);
  ASSERT_EQ(sent.size(), 1u);
  const itemstest::Request& r = sent[0];
  EXPECT_EQ(r.Dword(0), 77u);
  // The header carries the number of entries in the body, not the number of pieces.
  EXPECT_EQ(r.header.at6, 2);
  EXPECT_EQ(r.Byte(8), 0);
  EXPECT_EQ(r.Byte(9), 0);
  EXPECT_EQ(r.Byte(10), 1);
  EXPECT_EQ(r.Byte(11), 0);
  // Quantity 0 was taken as one piece, so the second entry has count 1. Its third value, 321, is
  // the look set on the shelf above, copied along with the good into the basket.
  const std::string expected = Bytes(BuyListEntry{1, 3, 100, 1}) + Bytes(BuyListEntry{2, 1, 321, 1});
  EXPECT_EQ(r.body, expected);
  EXPECT_EQ(BasketCount(), 0);
  // The purchase takes nothing from the shelf by itself: the 3 pieces come back, since it is the
  // server's next shelf that tells the new stock.
  EXPECT_EQ(Shelf()[0].Wire().count, 5);
  EXPECT_EQ(Shelf()[1].Wire().count, 4);
  EXPECT_EQ(mall.GetGoldTotal(), 0u);
  EXPECT_EQ(mall.GetBuyListCount(), 0);
  // Nothing left to buy: the next confirm still asks once, with no goods.
  mall.ConfirmPushcart();
  ASSERT_EQ(RequestsOf(1014).size(), 2u);
  EXPECT_EQ(RequestsOf(1014)[1].header.at6, 0);
}

TEST_F(TradeHelperTest, GiftsCarryTheReceiverAndTheMessageOnlyWhenThereIsOne) {
  // The receiver follows the entries without a terminator; a zero byte is added only to part it
  // from a message. An empty and a null message are treated alike, and mode 0 sends neither text
  // even though both were set.
  const struct {
    int mode;
    const char* message;
    std::string tail;
  } cases[] = {
      {1, "hello", std::string("Ann\0hello", 9)},
      {1, "", "Ann"},
      {2, nullptr, "Ann"},
      {0, "hello", ""},
  };
  for (const auto& c : cases) {
    requests_.clear();
    Arrive({Good(1, 5, 10)});
    mall.SetBuyMode(c.mode);
    mall.ShelfToPushcart(1, 1);
    mall.SetGiftTexts("Ann", c.message);
    mall.ConfirmPushcart();
    ASSERT_EQ(RequestsOf(1014).size(), 1u);
    const itemstest::Request r = RequestsOf(1014)[0];
    EXPECT_EQ(r.Byte(11), c.mode);
    // One entry was bought, so what follows its size is the gift text alone.
    EXPECT_EQ(r.body.substr(sizeof(BuyListEntry)), c.tail);
    // Confirming resets the mode and the receiver, so a gift never carries over to the next
    // purchase; each case has to set them again.
    EXPECT_EQ(mall.GetBuyMode(), 0);
    EXPECT_TRUE(mall.GetReceiver().empty());
  }
}

TEST_F(TradeHelperTest, RankingsKeepTheFirstFifteenRowsAndShortMessagesChangeNothing) {
  // The rows start after a header of twelve bytes.
  std::string msg(12, '\0');
  for (int i = 0; i < 20; ++i) {
    MallRankRow row{};
    row.marker = 1;
    row.level = static_cast<WORD>(i + 1);
    std::snprintf(row.name, sizeof row.name, "r%d", i);
    msg += Bytes(row);
  }
  mall.SetMenuEntries(msg.data(), static_cast<int>(msg.size()));
  // Levels are the row numbers from 1, so index 14 holds 15, the last row kept of the twenty sent.
  EXPECT_EQ(mall.GetRankRow(14).level, 15);
  EXPECT_STREQ(mall.GetRankRow(0).name, "r0");
  // Eleven bytes do not even hold the header, so the old rows stay.
  mall.SetMenuEntries(msg.data(), 11);
  EXPECT_EQ(mall.GetRankRow(14).level, 15);
  mall.SetMenuEntries(msg.data(), 12 + 20 + 7);  // one whole row, the rest zeroed
  EXPECT_EQ(mall.GetRankRow(0).marker, 1);
  EXPECT_EQ(mall.GetRankRow(1).marker, 0);
}

TEST_F(TradeHelperTest, ClosingReturnsTheBasketAndOpenMallAsksForThePointPage) {
  Arrive({Good(1, 5, 10)});
  mall.ShelfToPushcart(1, 2);
  // Clear gives the basket back to the shelf without buying: the stock is 5 again and no purchase
  // goes out.
  mall.Clear();
  EXPECT_EQ(BasketCount(), 0);
  EXPECT_EQ(Shelf()[0].Wire().count, 5);
  EXPECT_EQ(mall.GetJumpPage(), -1);
  EXPECT_TRUE(RequestsOf(1014).empty());
  // An option left from an earlier talk, so that the check below proves OpenMall empties the list
  // before the new page comes.
  TalkRecord().m_optionList.push_back({});
  mall.OpenMall();
  ASSERT_EQ(RequestsOf(1011).size(), 1u);
  const itemstest::Request r = RequestsOf(1011)[0];
  EXPECT_EQ(r.Dword(0), 0u);
  EXPECT_EQ(r.header.at10, 8000);
  EXPECT_EQ(r.body, "@dianquan");
  EXPECT_TRUE(TalkRecord().m_optionList.empty());
  EXPECT_NE(FindCommand(780), nullptr);
}

TEST_F(TradeHelperTest, TheAnswerRecordsResendThePurchase) {
  Arrive({Good(1, 5, 10)});
  mall.ShelfToPushcart(1, 1);
  // The first purchase is sent here and takes the basket and the buy list with it; its request is
  // cleared so that only the resent one is counted.
  mall.ConfirmPushcart();
  requests_.clear();
  mall.SetItemRec(0, 2, true, 1);
  // The list went with the purchase: the answer sends an empty purchase.
  ASSERT_EQ(RequestsOf(1014).size(), 1u);
  EXPECT_EQ(RequestsOf(1014)[0].header.at6, 0);
}

}  // namespace
