// The trade windows under the player's pointer on the game stage, each opened by its root
// command and left where it opens: a shop row chosen by a click and entered by a double
// click, a search result clicked open and hovered, a ranked name double-clicked into a
// whisper, and the linked sale's price frame that focuses the price.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/Colours.h"
#include "gamedata/ExchangeMenu.h"
#include "gamedata/TipsMgr.h"
#include "items/ClientGoodBufMgr.h"
#include "support/GameStageRig.h"
#include "support/QueuedBoxes.h"
#include "support/WireBytes.h"
#include "trade/ItemSearchWnd.h"
#include "trade/LinkSaleWnds.h"
#include "trade/ShopFormWnds.h"
#include "trade/ShopMgr.h"
#include "trade/ShopViewWnds.h"
#include "trade/ShoppingMallWnd.h"
#include "trade/TradeHelper.h"
#include "trade/YuanBaoMgr.h"
#include "trade/YuanBaoWnds.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/ToolkitServices.h"

namespace {

constexpr int kCmdWhisper = 2055;

class TradePointer : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    GetShopMgr().Clear();
    GetTradeHelper().Clear();
    TalkRecord().m_goodsMenu.clear();
    TalkRecord().SetNpcId(77);
    SetUseNewMall(0);
  }
  void TearDown() override {
    GameStageRig::TearDown();
    GetShopMgr().Clear();
    GetTradeHelper().Clear();
    TalkRecord().m_goodsMenu.clear();
    TalkRecord().SetNpcId(0);
  }
  int CommandCount(int code) const {
    int count = 0;
    for (const auto& command : stage_->commands) count += command.code == code ? 1 : 0;
    return count;
  }
};

TEST_F(TradePointer, AShopRowIsChosenByAClickAndEnteredByADoubleClick) {
  std::string body;
  for (WORD state : {WORD{0}, WORD{1}, WORD{2}}) {
    ShopListEntry entry{};
    entry.shopId = 10u + state;
    entry.state = state;
    body.append(reinterpret_cast<const char*>(&entry), sizeof entry);
  }
  GetShopMgr().InitShopList(3, 2, 1, 0, body.data(), body.size());
  auto* list = OpenBy<CShopListWndQ>(CShopListWndQ::kCmd);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(AwayFromTheCorner(list));
  const auto rowPoint = [list](int row) {
    return POINT{list->m_nScreenX + CShopListWndQ::kListX + 4,
                 list->m_nScreenY + CShopListWndQ::kListTop + CShopListWndQ::kRowHeight * row + 3};
  };
  POINT at = rowPoint(2);
  ClickAt(at.x, at.y);
  EXPECT_EQ(list->GetSelected(), 2);
  // The chosen row stands on the interface's highlight shade, left of its state.
  Frame();
  const DWORD shade = GetLiveShade(1);
  const DWORD filled = Pixel(list->m_nScreenX + CShopListWndQ::kListX + CShopListWndQ::kListWidth - 100, at.y + 6);
  for (int bits : {0, 8, 16})
    EXPECT_NEAR(static_cast<int>((filled >> bits) & 0xFF), static_cast<int>((shade >> bits) & 0xFF), 16) << "channel " << bits;
  sent_.clear();
  // Shops in business (state 1) or for sale (state 2) open; a closed one does not.
  for (int row = 0; row < 3; ++row) {
    at = rowPoint(row);
    DoubleClickAt(at.x, at.y);
    Frame();
  }
  const std::vector<Sent> queries = SentOf(1460);
  ASSERT_EQ(queries.size(), 2u);
  EXPECT_EQ(static_cast<BYTE>(reinterpret_cast<const char*>(&queries[0].header)[11]), 1);
  EXPECT_EQ(static_cast<BYTE>(reinterpret_cast<const char*>(&queries[1].header)[11]), 3);
}

TEST_F(TradePointer, ASearchResultOpensItsShopAndTheRowUnderThePointerIsHovered) {
  auto* search = OpenBy<CItemSearchWnd>(4470);
  ASSERT_NE(search, nullptr);
  EXPECT_TRUE(AwayFromTheCorner(search));
  std::string message(12, '\0');
  message[6] = 1;
  for (int i = 0; i < 3; ++i) {
    ShopSearchHit hit{};
    hit.shopId = static_cast<WORD>(21 + i);
    std::memcpy(hit.shopName, "shop", 5);
    message.append(reinterpret_cast<const char*>(&hit), sizeof hit);
  }
  message += "ore";
  search->Msg(CItemSearchWnd::kCmdItemSearch, message.size(), reinterpret_cast<LPARAM>(message.data()));
  Frame();
  // The table's rows are 26 pixels high from 93 pixels down, its first column 30 pixels in.
  const int x = search->m_nScreenX + 40;
  const int rowY = search->m_nScreenY + 93 + 26 + 10;
  PointAt(x, rowY);
  EXPECT_EQ(search->GetHoverRow(), 1);
  sent_.clear();
  ClickAt(x, rowY);
  const std::vector<Sent> queries = SentOf(1460);
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(queries[0].header.at6, 22) << "the second hit's shop";
}

// The search goes out from its button and from Enter in its edit, the spaces taken out of the
// typed words; an empty search (or one of spaces) only asks for words.
TEST_F(TradePointer, TheItemSearchGoesFromItsButtonAndFromEnter) {
  auto* search = OpenBy<CItemSearchWnd>(4470);
  ASSERT_NE(search, nullptr);
  sent_.clear();
  TakeQueuedTexts();
  ClickOn(search->GetSearchButton());
  EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{"请输入要搜索的内容"});
  ClickOn(search->GetEdit());
  TypeText(u8"  ");
  PressKey(VK_RETURN);
  EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{"请输入要搜索的内容"});
  EXPECT_TRUE(SentOf(1716).empty());

  ClickOn(search->GetEdit());  // Enter ended the typing
  TypeText(u8"铁 矿");
  ClickOn(search->GetSearchButton());
  std::vector<Sent> asked = SentOf(1716);
  ASSERT_EQ(asked.size(), 1u) << "the search button";
  EXPECT_EQ(asked[0].header.value, 77) << "the shop keeper";
  EXPECT_EQ(asked[0].body, "铁矿");
  sent_.clear();
  ClickOn(search->GetEdit());
  TypeText(u8"石");
  PressKey(VK_RETURN);
  asked = SentOf(1716);
  ASSERT_EQ(asked.size(), 1u) << "Enter in the edit";
  EXPECT_EQ(asked[0].body, "铁矿石");
  EXPECT_EQ(search->GetSearchText(), "铁矿石");
}

// The mall fills a screen of 800 by 600 pixels; on a larger one it stands in the middle.
class MallPointer : public TradePointer {
 protected:
  MallPointer() { screen_ = {1024, 768}; }
};

TEST_F(MallPointer, ARankedNameDoubleClickedOpensAWhisperButNotTheOwnName) {
  std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Me");
  auto* mall = OpenBy<CShoppingMallWnd>(876);
  ASSERT_NE(mall, nullptr);
  EXPECT_TRUE(AwayFromTheCorner(mall));
  std::string ranks(12, '\0');
  for (const char* name : {"Me", "Bob"}) {
    MallRankRow row{};
    row.marker = 1;
    std::strcpy(row.name, name);
    ranks.append(reinterpret_cast<const char*>(&row), sizeof row);
  }
  GetTradeHelper().SetMenuEntries(ranks.data(), static_cast<int>(ranks.size()));
  Frame();
  // Ranking rows stand 19 pixels apart from 410 down, the names between 64 and 188.
  DoubleClickAt(mall->m_nScreenX + 100, mall->m_nScreenY + 415);
  Frame();
  EXPECT_EQ(CommandCount(kCmdWhisper), 0) << "the player's own name";
  DoubleClickAt(mall->m_nScreenX + 100, mall->m_nScreenY + 432);
  Frame();
  EXPECT_EQ(CommandCount(kCmdWhisper), 1);
}

TEST_F(TradePointer, TheLinkedSalePriceFrameFocusesThePrice) {
  auto* sale = OpenBy<CLinkeItemSaleWnd>(CLinkeItemSaleWnd::kCmd);
  ASSERT_NE(sale, nullptr);
  EXPECT_TRUE(AwayFromTheCorner(sale));
  ASSERT_FALSE(sale->GetPriceEdit()->m_bFocused);
  // The frame runs from 19 to 186 across and 131 to 155 down; the edit fills its left part.
  ClickAt(sale->m_nScreenX + 150, sale->m_nScreenY + 143);
  EXPECT_TRUE(sale->GetPriceEdit()->m_bFocused);
}

// The buy window's OK, pressed by the player on a clicked sale link: an ordinary stack of a
// counted kind opens the split dialog for the count; a single piece, a pet, or a good whose
// splitting only the tip table allows is bought whole at once.
TEST_F(TradePointer, TheLinkedPurchaseAsksForACountOnlyForAnOrdinaryStack) {
  ASSERT_TRUE(g_TipsMgr.LoadXmlText(R"(<rules><StdMode StdModeId="100" Split="1"/></rules>)"));
  struct Case {
    const char* what;
    WORD stdMode;
    DWORD kind;
    WORD count;
    bool asksCount;
  };
  const Case cases[] = {
      {"a stack of five", 260, 0, 5, true},
      {"a single piece", 260, 0, 1, false},
      {"a pet", 260, 1, 5, false},
      {"a stack the tip table alone calls splittable", 100, 0, 5, false},
      {"a single piece the tip table calls splittable", 100, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LinkSaleRecord& record = GetLinkSaleRecord();
    record = {};
    record.values[0] = 31;
    record.good.SetId(88);
    record.good.SetKind(c.kind);
    record.good.SetStdMode(c.stdMode);
    record.good.SetCount(c.count);
    auto* buy = OpenBy<CLinkeItemBuyWnd>(CLinkeItemBuyWnd::kCmd);
    ASSERT_NE(buy, nullptr);
    sent_.clear();
    ClickOn(buy->GetOkButton());
    Frame();
    EXPECT_EQ(root_->m_pSplitWnd != nullptr, c.asksCount);
    EXPECT_EQ(stage_->AutoWnd<CLinkeItemBuyWnd>(CLinkeItemBuyWnd::kCmd) == nullptr, !c.asksCount)
        << "bought whole, the window closes";
    root_->Msg(CCtrlGoodIcon::kCmdSplitDialog, 0, 0);
    root_->Msg(CLinkeItemBuyWnd::kCmd, 0, 0);
    Frame();
  }
  g_TipsMgr.Clear();
  GetLinkSaleRecord() = {};
}

// The voucher sale in a mode whose list names no currency of its own: a count typed by the
// player is counted against his gold, and OK sends the sale.
TEST_F(TradePointer, AVoucherSaleInAModeWithoutACurrencyIsCountedAgainstTheGold) {
  constexpr WORD kNpcBox = 4627;
  constexpr WORD kVoucherSale = 13;
  constexpr WORD kVoucherList = 1352;
  g_pSelfData->m_character.m_record.money = 50;
  Handle(kNpcBox, "", 0, kVoucherSale);
  Handle(kVoucherList, "4", 0, 3);  // mode 3, no offers
  Frame();
  auto* sale = Find<CYuanBaoSaleWnd>();
  ASSERT_NE(sale, nullptr);
  ASSERT_EQ(GetYuanBaoMgr().GetMode(), 3);
  CCtrlEdit* count = sale->GetIcon(3)->GetCountEdit();  // face value 30
  ClickOn(count);
  TypeText(u8"2");
  Frame();
  EXPECT_STREQ(count->GetText(), "1") << "50 gold holds one voucher of 30";
  sent_.clear();
  ClickOn(sale->GetOkButton());
  Frame();
  const std::vector<Sent> sold = SentOf(26769);
  ASSERT_EQ(sold.size(), 1u);
  EXPECT_EQ(sold[0].body, wirebytes::Fields({"3", "1", "0", "0", "5", "0", "0", "10", "0", "0", "30", "0", "1"}));
  GetYuanBaoMgr().Clear();
}

// The voucher exchange by pointer in its first mode: an offer's picture clicked and the buy
// button send the offer's id and close the window; on the sale side a price and a count typed
// into a face value's edits make the total, and OK sends the sale text.
TEST_F(TradePointer, VouchersAreBoughtAndSoldByPointerAndTyping) {
  constexpr WORD kNpcBox = 4627;
  constexpr WORD kVoucherList = 1352;
  Handle(kNpcBox, "", 0, 12);
  std::string offers = "4";
  for (const char* id : {"7", "8", "9"}) offers += '\0' + wirebytes::Fields({id, "10", "100", "0"});
  Handle(kVoucherList, offers, 0, 0);
  Frame();
  auto* buy = Find<CYuanBaoBuyWnd>();
  ASSERT_NE(buy, nullptr) << "sub-type 12 opens the buy window";
  sent_.clear();
  ClickOn(buy->GetIcon(1)->GetPicture());
  ClickOn(buy->GetBuyButton());
  Frame();
  std::vector<Sent> sent = SentOf(26769);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].header.value, 77) << "the voucher keeper";
  EXPECT_EQ(sent[0].body, "8") << "the clicked offer";
  EXPECT_EQ(Find<CYuanBaoBuyWnd>(), nullptr) << "the window closes after the purchase";

  g_pSelfData->m_character.SetValueByType(1000, 2);
  Handle(kNpcBox, "", 0, 13);
  Frame();
  auto* sale = Find<CYuanBaoSaleWnd>();
  ASSERT_NE(sale, nullptr) << "sub-type 13 opens the sale window";
  CYuanBaoProtoIcon* five = sale->GetIcon(1);
  ClickOn(five->GetPriceEdit());
  TypeText(u8"300");
  ClickOn(five->GetCountEdit());
  TypeText(u8"4");
  Frame();
  EXPECT_STREQ(sale->GetTotalEdit()->GetText(), "1,200");
  sent_.clear();
  ClickOn(sale->GetOkButton());
  Frame();
  sent = SentOf(26769);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, wirebytes::Fields({"3", "1", "0", "0", "5", "300", "4", "10", "0", "0", "30", "0", "0"}));
  GetYuanBaoMgr().Clear();
}

// The price takes digits only, eight at most: letters typed among them are dropped.
TEST_F(TradePointer, TheLinkedSalePriceTakesEightDigitsAndNoLetters) {
  auto* sale = OpenBy<CLinkeItemSaleWnd>(CLinkeItemSaleWnd::kCmd);
  ASSERT_NE(sale, nullptr);
  ClickAt(sale->m_nScreenX + 40, sale->m_nScreenY + 143);
  ASSERT_TRUE(sale->GetPriceEdit()->m_bFocused);
  TypeText(u8"12ab3456789012");
  EXPECT_STREQ(sale->GetPriceEdit()->GetText(), "12345678");
}

// The sale window's OK, pressed after a price and a message typed by the player: the offer
// carries the good in the slot, the price and the message, and the window closes. (The buy
// window's OK is pressed in TheLinkedPurchaseAsksForACountOnlyForAnOrdinaryStack.)
TEST_F(TradePointer, TheLinkedSalesOkOffersTheGoodAtTheTypedPriceWithTheMessage) {
  auto* sale = OpenBy<CLinkeItemSaleWnd>(CLinkeItemSaleWnd::kCmd);
  ASSERT_NE(sale, nullptr);
  g_ClientGoodBufMgr.GetBuf()[0].SetId(55);
  ClickAt(sale->m_nScreenX + 40, sale->m_nScreenY + 143);
  TypeText(u8"420");
  ClickOn(sale->GetMessageEdit());
  TypeText(u8"便宜卖");
  ClickOn(sale->GetOkButton());
  // The offer's request sends nothing in this system; the window keeps the body it built until
  // it goes at the next frame.
  EXPECT_EQ(sale->GetSentBody(), LinkSaleOfferBody(55, 420, "便宜卖"));
  Frame();
  EXPECT_EQ(stage_->AutoWnd<CLinkeItemSaleWnd>(CLinkeItemSaleWnd::kCmd), nullptr) << "the window closes";
}

// The selected shop's description scrolls inside its box (30, 376, 243 x 40): nothing of it is
// drawn right of the box, and its text shows all along its cycle, never an empty box.
TEST_F(TradePointer, TheShopsDescriptionScrollsInsideItsBox) {
  ShopListEntry entry{};
  entry.shopId = 10;
  entry.state = 1;
  std::string description;
  for (int i = 0; i < 6; ++i) description += "本店出售各种上好的药水和材料，";
  std::snprintf(entry.description, sizeof entry.description, "%s", description.c_str());
  GetShopMgr().InitShopList(1, 1, 1, 0, reinterpret_cast<const char*>(&entry), sizeof entry);
  auto* list = OpenBy<CShopListWndQ>(CShopListWndQ::kCmd);
  ASSERT_NE(list, nullptr);
  const int left = list->m_nScreenX + 30;
  const int top = list->m_nScreenY + 376;
  for (int step = 0; step < 40; ++step) {
    SCOPED_TRACE(step);
    Frame();
    EXPECT_EQ(CountColour(left + 243, top, left + 262, top + 40, kWhite), 0) << "text right of the box";
    EXPECT_GT(CountColour(left, top, left + 243, top + 40, kWhite), 0) << "the box is empty";
    now_ += 20 * 128;
  }
}

// The sale log's date arrow opens the list of today and the four days before it; a day chosen
// there asks for that day's log.
TEST_F(TradePointer, TheSaleLogsDateArrowOffersFiveDaysAndAChosenDayAsksForItsLog) {
  ShopData& shop = GetShopMgr().m_shopData.Edit();
  shop.shopId = 9;
  shop.category = 1;
  auto* bill = OpenBy<CShopBillWnd>(CShopBillWnd::kCmd);
  ASSERT_NE(bill, nullptr);
  EXPECT_TRUE(AwayFromTheCorner(bill));
  CEditPoper::ClearChoice();
  stage_->commands.clear();
  ClickOn(bill->GetDateArrow());
  Frame();
  ASSERT_EQ(CEditPoper::GetChoices().size(), 5u) << "the date arrow opens the list of days";
  for (int day = 0; day < 5; ++day)
    EXPECT_EQ(CEditPoper::GetChoices()[static_cast<std::size_t>(day)].text, GetShopMgr().m_saleLog.QueryBillDate(day));
  EXPECT_EQ(CommandCount(kCmdChoicePoper), 1);
  // The third day picked by pointer goes into the edit and asks for that day's log.
  const std::string day = GetShopMgr().m_saleLog.QueryBillDate(2);
  FrameWithPicturesLoaded();
  const auto* list = Find<CEditPoper>();
  ASSERT_NE(list, nullptr);
  constexpr int kChoiceRow = 14;
  sent_.clear();
  ClickAt(list->m_nScreenX + 10, list->m_nScreenY + 2 * kChoiceRow + kChoiceRow / 2);
  Frame();
  EXPECT_EQ(std::string(bill->GetDateEdit()->GetText()), day);
  const std::vector<Sent> asked = SentOf(692);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].header.at10 & 0xFF, 5) << "the sale log's operation";
  EXPECT_EQ(asked[0].body, day);
  CEditPoper::ClearChoice();
}

TEST_F(TradePointer, EachButtonOfTheOwnerPanelDoesItsOwnJob) {
  ShopData& shop = GetShopMgr().m_shopData.Edit();
  shop.shopId = 9;
  shop.state = kShopClosed;
  shop.category = 1;
  shop.categories = 2;
  shop.funds = 300;
  g_pSelfData->m_character.m_record.money = CShopMgr::kRenameFee;
  auto* panel = OpenBy<CShopOperateWndQ>(CShopOperateWndQ::kCmd, 2);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(AwayFromTheCorner(panel));
  const std::string today = GetShopMgr().m_saleLog.QueryBillDate(0);
  const WORD opening = 1;
  // What a press a few pixels inside each button's corner sends: a shop operation (692) with its
  // op and body, a query of the own shop (1460) with its category, an input box with its
  // caption and the operation it answers, or the sale-price dialog (848).
  struct Case {
    POINT at;
    WORD request;
    int op;
    std::string body;
    const char* box;
  };
  const Case cases[] = {
      {{30, 444}, 692, 4, std::string(reinterpret_cast<const char*>(&opening), 2), nullptr},
      {{158, 444}, 1460, 1, "", nullptr},
      {{181, 391}, 1460, 0, "", nullptr},
      {{181, 418}, 692, 5, today, nullptr},
      {{188, 138}, 0, 2, "", "投入资金数额"},
      {{257, 138}, 0, 3, "", "取出资金数额"},
      {{176, 22}, 0, 6, "", "商店改名将需要支付100,000的手续费，并且创店日期将变为现在的日期，请输入新店名"},
      {{256, 418}, 0, 0, "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    sent_.clear();
    stage_->commands.clear();
    ClickIn(*panel, c.at.x + 6, c.at.y + 6);
    const std::vector<tagMsgBoxInfo> boxes = TakeQueuedBoxes();
    if (c.request == 692) {
      const std::vector<Sent> sent = SentOf(692);
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].header.at6, 9) << "the shop id";
      EXPECT_EQ(sent[0].header.at10 & 0xFF, c.op);
      EXPECT_EQ(sent[0].body, c.body);
    } else if (c.request == 1460) {
      const std::vector<Sent> sent = SentOf(1460);
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].header.at10 & 0xFF, c.op) << "the category asked for";
      EXPECT_EQ(sent[0].header.at10 >> 8, 2) << "the owner's view";
    } else if (c.box != nullptr) {
      EXPECT_TRUE(sent_.empty());
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].strText, c.box);
      EXPECT_EQ(boxes[0].nOkCmd, CShopOperateWndQ::kBoxResult);
      EXPECT_EQ(boxes[0].nOkValue, c.op);
    } else {
      EXPECT_TRUE(sent_.empty());
      EXPECT_EQ(CommandCount(848), 1) << "the sale-price dialog";
    }
  }
}

}  // namespace
