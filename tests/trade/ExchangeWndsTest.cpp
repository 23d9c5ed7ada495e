// The voucher and linked-sale windows drawn headless: what their buttons send, the voucher
// selection and the sale total, and the linked sale's item lists and quantity limit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "items/ClientGoodBufMgr.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/Tlv.h"
#include "support/WireBytes.h"
#include "trade/LinkSaleWnds.h"
#include "trade/YuanBaoMgr.h"
#include "trade/YuanBaoWnds.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"
#include "support/TradeWndFixture.h"
#include "world/Character.h"

namespace {

using wirebytes::Fields;

// The voucher manager is global and outlives a test, so it is emptied on both sides of each one.
class ExchangeWnds : public tradetest::TradeWindowsTest {
 protected:
  void SetUp() override {
    TradeWindowsTest::SetUp();
    GetYuanBaoMgr().Clear();
  }
  void TearDown() override {
    root_.reset();  // the windows go before the offers they show
    GetYuanBaoMgr().Clear();
    TradeWindowsTest::TearDown();
  }
};

TEST_F(ExchangeWnds, BuyWindowShowsOffersFiveToARowAndBuysTheSelectedOne) {
  std::string text = "4";
  // Each record brings its own leading zero byte, which separates it from the text before it.
  for (int i = 1; i <= 27; ++i) text += '\0' + Fields({std::to_string(i).c_str(), "10", "100", "0"});
  GetYuanBaoMgr().InitData(text.data(), text.size());
  auto* window = Open<CYuanBaoBuyWnd>();
  EXPECT_EQ(window->GetScrollRange(), 2);  // six rows of offers, four shown
  window->Buy();
  EXPECT_TRUE(sent_.empty());  // nothing selected: nothing sent
  // Icon 3 shows the fourth offer while the list is unscrolled, which is the one with id 4.
  root_->ClickOn(window->GetIcon(3)->GetPicture());
  DrawFrame();
  window->Msg(kNtScrollPos, 2, 0);
  // Scrolled down two rows of five, so the first icon shows index 10 and the last, icon 19, would
  // show 29, past the final index 26.
  EXPECT_EQ(window->GetIcon(0)->GetIndex(), 10);
  EXPECT_FALSE(window->GetIcon(19)->m_bShow);  // offer 29 does not exist
  window->Buy();
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].header.id, 26769);
  EXPECT_EQ(sent_[0].header.value, 42);
  // The selection belongs to the offer and not to the icon, so scrolling in between does not
  // change what is bought.
  EXPECT_EQ(sent_[0].body, "4");
}

TEST_F(ExchangeWnds, SaleWindowTotalsTheFaceValuesAndSendsTheSaleText) {
  CYuanBaoMgr& vouchers = GetYuanBaoMgr();
  vouchers.SetMode(0);
  vouchers.InitProto(0);
  self_->m_character.SetValueByType(1000, 2);
  auto* window = Open<CYuanBaoSaleWnd>();
  vouchers.SetProtoPrice(1, 300);
  vouchers.SetProtoNum(1, 4);
  window->Update();
  // 4 vouchers at 300 each give 1200, shown with a thousands separator. Their face values, 4 * 5 =
  // 20, stay well under the balance of 1000, so the count is not cut.
  EXPECT_STREQ(window->GetTotalEdit()->GetText(), "1,200");
  DrawFrame();
  window->Sell();
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].body, Fields({"3", "1", "0", "0", "5", "300", "4", "10", "0", "0", "30", "0", "0"}));
}

TEST_F(ExchangeWnds, LinkedSaleBodiesAndQuantityLimit) {
  std::vector<TlvView> items;
  TlvSplit(LinkSaleOfferBody(77, 500, "cheap"), items);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].type, 1);
  EXPECT_EQ(items[1].type, 5);
  EXPECT_EQ(items[2].type, 4);
  TlvSplit(LinkSaleBuyBody(9, 1), items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].type, 2);
  struct Case {
    int stack;
    DWORD price;
    std::int64_t gold;
    int most;
  };
  // The limit is the smaller of the stack and gold / price: 350 / 100 allows 3 of 10. A price of 0
  // skips the division and allows the whole stack, while negative gold allows nothing.
  for (const Case& c : {Case{10, 100, 350, 3}, Case{10, 0, 0, 10}, Case{10, 100, -50, 0}, Case{10, 0xFFFFFFFF, 5, 0}}) {
    EXPECT_EQ(LinkSaleMostCount(c.stack, c.price, c.gold), c.most);
  }
}

TEST_F(ExchangeWnds, SaleWindowReadsTheLeadingDigitsOfThePriceAndSendsNothing) {
  auto* window = Open<CLinkeItemSaleWnd>();
  // Slot 0 of the global item buffer stands for the item on sale. It is set back to 0 at the end
  // so that later tests find it empty.
  g_ClientGoodBufMgr.GetBuf()[0].SetId(55);
  window->GetPriceEdit()->SetText("42");
  window->GetMessageEdit()->SetText("for sale");
  DrawFrame();
  window->OnOk();
  EXPECT_TRUE(sent_.empty());
  // The finished body is kept by the window and can be compared, although no request went out.
  EXPECT_EQ(window->GetSentBody(), LinkSaleOfferBody(55, 42, "for sale"));
  g_ClientGoodBufMgr.GetBuf()[0].SetId(0);
}

}  // namespace
