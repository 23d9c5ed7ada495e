// The classic item mall worked by pointer and keys, end to end: a shelf slot's buy button puts
// the good into the basket and the purchase's confirmation opens, whose OK sends the purchase;
// a stack asks for its quantity first. The page buttons turn the shelf both ways, the try-on
// button dresses the figure and the reset button undresses it, a featured good asks for its
// category and the shelf opens on the page that holds it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "items/CtrlGoodShelf.h"
#include "items/CtrlSplitWndQ.h"
#include "items/QueryResourceSendWnd.h"
#include "trade/MallStage.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"

namespace {

constexpr WORD kPurchase = 1014;
constexpr BYTE kPoints = 2;

class MallByPointer : public mallstage::MallStage {
 protected:
  // The buy list of the one purchase request sent.
  std::vector<BuyListEntry> Bought() const {
    const std::vector<Sent> sent = SentOf(kPurchase);
    EXPECT_EQ(sent.size(), 1u) << "one purchase request";
    if (sent.size() != 1) return {};
    std::vector<BuyListEntry> entries(sent[0].header.at6);
    EXPECT_EQ(sent[0].body.size(), entries.size() * sizeof(BuyListEntry));
    if (sent[0].body.size() >= entries.size() * sizeof(BuyListEntry) && !entries.empty())
      std::memcpy(entries.data(), sent[0].body.data(), entries.size() * sizeof(BuyListEntry));
    return entries;
  }
  // The mall open with wings for 60 points on its shelf, and the points to buy them.
  void OpenWithWings(CShoppingMallWnd*& mall) {
    g_pSelfData->m_character.m_record.couponPoints = 100;
    mall = Open();
    ASSERT_NE(mall, nullptr);
    ShowShelf(*mall, 0, {ShelfGood(3001, 1, 60, "翅膀", kPoints)});
  }
  // The confirmation the basket asked for, confirmed by its OK button.
  void ConfirmPurchase() {
    auto* confirm = Opened<CQueryResourceSendWnd>();
    ASSERT_NE(confirm, nullptr) << "the purchase asks for confirmation";
    EXPECT_EQ(confirm->GetKind(), CQueryResourceSendWnd::kBuyCart);
    EXPECT_TRUE(SentOf(kPurchase).empty()) << "nothing is bought before the confirmation";
    ClickOn(confirm->GetOkButton());
    Frame();
    EXPECT_EQ(Find<CQueryResourceSendWnd>(), nullptr) << "the confirmation closes";
  }
};

TEST_F(MallByPointer, TheBuyButtonsConfirmationSendsThePurchase) {
  CShoppingMallWnd* mall = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenWithWings(mall));
  ClickOn(mall->GetShelf(0)->GetBuyButton());
  ASSERT_NO_FATAL_FAILURE(ConfirmPurchase());
  const std::vector<BuyListEntry> bought = Bought();
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0].goodId, 3001u);
  EXPECT_EQ(bought[0].count, 1);
  EXPECT_EQ(CTradeHelper::GetBasketCount(), 0) << "the basket is emptied";
}

// The confirmation's Cancel by pointer buys nothing, empties the basket and closes; with the
// basket sent as a gift, the recipient typed and the second button send it in the gift mode.
TEST_F(MallByPointer, TheConfirmationsCancelBuysNothingAndTheGiftsSecondButtonSends) {
  CShoppingMallWnd* mall = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenWithWings(mall));
  ClickOn(mall->GetShelf(0)->GetBuyButton());
  auto* confirm = Opened<CQueryResourceSendWnd>();
  ASSERT_NE(confirm, nullptr);
  ClickOn(confirm->GetCancelButton());
  Frame();
  EXPECT_EQ(Find<CQueryResourceSendWnd>(), nullptr) << "Cancel closes the confirmation";
  EXPECT_TRUE(SentOf(kPurchase).empty()) << "and buys nothing";
  EXPECT_EQ(CTradeHelper::GetBasketCount(), 0) << "the basket is emptied";

  ClickOn(mall->GetShelf(0)->GetBuyButton());
  ASSERT_NE(Opened<CQueryResourceSendWnd>(), nullptr);
  root_->Msg(917, 3, 0);  // the basket sent as a gift
  Frame();
  auto* gift = Opened<CQueryResourceSendWnd>();
  ASSERT_NE(gift, nullptr);
  ASSERT_EQ(gift->GetKind(), CQueryResourceSendWnd::kGiftCart);
  ClickOn(gift->GetInput());
  TypeText(u8"Ann");
  ClickOn(gift->GetExButton());
  Frame();
  const std::vector<Sent> sent = SentOf(kPurchase);
  ASSERT_EQ(sent.size(), 1u) << "the second button sends the gift";
  EXPECT_NE(sent[0].body.find("Ann"), std::string::npos) << "to the typed recipient";
  EXPECT_EQ(Find<CQueryResourceSendWnd>(), nullptr);
}

// A stack of potions priced in gold asks how many first: the player types the count and the
// confirmation that follows buys that many.
TEST_F(MallByPointer, AStackAsksForTheCountAndBuysWhatWasTyped) {
  CShoppingMallWnd* mall = Open();
  ASSERT_NE(mall, nullptr);
  GoodWire stack = ShelfGood(2003, 10, 5, "红药水");
  stack.StdMode = 251;
  ASSERT_NO_FATAL_FAILURE(ShowShelf(*mall, 0, {stack}));
  ClickOn(mall->GetShelf(0)->GetBuyButton());
  auto* split = Opened<CCtrlSplitWndQ>();
  ASSERT_NE(split, nullptr) << "the stack asks for its count";
  ClickOn(split->GetEdit());
  PressKey(VK_BACK);
  PressKey(VK_BACK);
  TypeText(u8"3");
  PressKey(VK_RETURN);
  Frame();
  EXPECT_EQ(Find<CCtrlSplitWndQ>(), nullptr);
  ASSERT_NO_FATAL_FAILURE(ConfirmPurchase());
  const std::vector<BuyListEntry> bought = Bought();
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0].goodId, 2003u);
  EXPECT_EQ(bought[0].count, 3);
}

TEST_F(MallByPointer, ThePageButtonsTurnTheShelfBothWaysAround) {
  CShoppingMallWnd* mall = Open();
  ASSERT_NE(mall, nullptr);
  std::vector<GoodWire> goods;
  for (DWORD id = 1; id <= 25; ++id) goods.push_back(ShelfGood(id, 1, 5, "药水"));
  ASSERT_NO_FATAL_FAILURE(ShowShelf(*mall, 0, goods));
  const auto first = [mall] {
    const CGoodRecord* good = mall->GetShelf(0)->GetShelfGood();
    return good != nullptr ? good->Wire().id : 0u;
  };
  ASSERT_EQ(first(), 1u);
  ClickOn(mall->GetPrevButton());
  EXPECT_EQ(first(), 21u) << "before the first page comes the last";
  EXPECT_FALSE(Shown(mall->GetShelf(5)->GetBuyButton())) << "the last page's empty slot sells nothing";
  ClickOn(mall->GetNextButton());
  EXPECT_EQ(first(), 1u) << "after the last page comes the first";
  ClickOn(mall->GetNextButton());
  EXPECT_EQ(first(), 11u);
}

TEST_F(MallByPointer, TryingOnDressesTheFigureAndResetUndressesIt) {
  CShoppingMallWnd* mall = Open();
  ASSERT_NE(mall, nullptr);
  GoodWire coat = ShelfGood(4001, 1, 50, "长袍");
  coat.StdMode = 28;
  coat.Shape[1] = 7;
  ASSERT_NO_FATAL_FAILURE(ShowShelf(*mall, 0, {coat, ShelfGood(2003, 10, 5, "红药水")}));
  EXPECT_FALSE(Shown(mall->GetShelf(1)->GetTryButton())) << "a potion is not worn";
  const CLooksPreviewer& previewer = GetTradeHelper().GetPreviewer();
  const CLooksPreviewer::Slot own = previewer.GetSlot(0);
  ClickOn(mall->GetShelf(0)->GetTryButton());
  EXPECT_NE(previewer.GetSlot(0), own) << "the coat is on the figure";
  ClickOn(mall->GetResetButton());
  EXPECT_EQ(previewer.GetSlot(0), own) << "the figure wears the player's own looks again";
  EXPECT_STREQ(previewer.GetName(), mall->GetNameEdit()->GetText());
}

// A featured good asks for its category's entry, and the shelf that comes opens on the page
// that holds the good.
TEST_F(MallByPointer, AFeaturedGoodOpensTheShelfOnItsPage) {
  GoodWire featured = ShelfGood(15, 1, 100, "翅膀", kPoints);
  const DWORD key = 1 | 1u << 8;  // category 1, entry id 1
  CShoppingMallWnd* mall = Open(1, wirebytes::Bytes(featured) + wirebytes::Bytes(key), 1);
  ASSERT_NE(mall, nullptr);
  ASSERT_NE(mall->GetHotItem(0)->GetGood(), nullptr) << "the mall features the good";
  const std::size_t asked = Requests(kShelfRequest);
  ClickOn(mall->GetHotItem(0));
  ASSERT_EQ(Requests(kShelfRequest), asked + 1) << "the featured good asks for its shelf";
  std::vector<GoodWire> goods;
  for (DWORD id = 1; id <= 15; ++id) goods.push_back(ShelfGood(id, 1, 5, "药水"));
  SendShelf(goods);
  ASSERT_NE(mall->GetShelf(4)->GetShelfGood(), nullptr);
  EXPECT_EQ(mall->GetShelf(4)->GetShelfGood()->Wire().id, 15u) << "the shelf shows the featured good's page";
}

}  // namespace
