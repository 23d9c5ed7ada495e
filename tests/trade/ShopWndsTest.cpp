// The shop, search and ticket windows drawn headless on the real renderer: what each button
// sends, the edge cases of their amounts and lists, and the owner panel's picture.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlTemplateIcon.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "support/QueuedBoxes.h"
#include "trade/ItemSearchWnd.h"
#include "trade/ShopFormWnds.h"
#include "trade/ShopMgr.h"
#include "trade/ShopViewWnds.h"
#include "trade/TicketChangeMgr.h"
#include "trade/TicketChangeWnd.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"
#include "support/TradeWndFixture.h"
#include "world/Character.h"

namespace {

// Each test fills the shared shop record, opens a window on it and reads what was sent or queued
// as a message box. The shop and ticket managers outlive a test, so the fixture clears them around
// it.
class ShopWnds : public tradetest::TradeWindowsTest {
 protected:
  void SetUp() override {
    TradeWindowsTest::SetUp();
    // The clock is a member of the fixture, so drawing sees the same time on each run. The lambda
    // holds this, which is why TearDown must take it out before the fixture goes.
    platform::SetTickSource([this] { return now_; });
    GetShopMgr().Clear();
  }
  void TearDown() override {
    root_.reset();  // the windows go before the shop data they show
    GetShopMgr().Clear();
    GetTicketChangeMgr().Clear();
    platform::SetTickSource(nullptr);
    TradeWindowsTest::TearDown();
  }
  // The message goes straight to the window, as if the control had reported its click; no pointer
  // position or hit test is involved.
  static void Click(CControl* window, CControl* control) { window->Msg(kNtClicked, 0, CtrlParam(control)); }
  // Taking the texts also empties the queue, so a later call returns just the boxes queued since
  // the one before.
  std::vector<std::string> Alerts() {
    return TakeQueuedTexts();
  }
  static ShopData& Shop() { return GetShopMgr().m_shopData.Edit(); }

  std::uint64_t now_ = 1000000;
};

TEST_F(ShopWnds, OwnerPanelFollowsTheStateAndSendsItsOperations) {
  Shop().shopId = 9;
  Shop().state = kShopOpen;
  Shop().categories = 1;
  Shop().funds = 0;
  Shop().value = 5000;
  Shop().debt = 800;
  // Twelve bytes are the eleven letters and the terminator.
  std::memcpy(Shop().name, "Corner shop", 12);
  std::memcpy(Shop().description, "fresh goods", 12);
  auto* panel = Open<CShopOperateWndQ>();
  EXPECT_FALSE(panel->GetSellButton()->m_bShow);  // an open shop cannot be offered
  EXPECT_STREQ(panel->GetDescription()->GetText(), "fresh goods");
  panel->MoveScreen(10, 10);
  DrawFrame();
  SaveScreen("shop-owner");

  Shop().state = kShopClosed;
  // The record is changed first and the message follows, because the panel takes the new state
  // from the record when it is told of the answer.
  panel->Msg(CShopOperateWndQ::kCmdAnswered, 4, 0);
  EXPECT_TRUE(panel->GetSellButton()->m_bShow);

  // One coin below the rename fee of 100,000: the click must end in the refusal and not in the
  // name box.
  self_->m_character.m_record.money = 99999;
  Click(panel, panel->GetRenameButton());
  Click(panel, panel->GetWithdrawButton());
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"改名需要支付100,000的手续费，你的现金不够哦", "您目前无法取出资金！"}));
  // Exactly the fee is enough, and the click now queues a single box. Nothing is sent yet, which
  // the check after the category toggle also covers.
  self_->m_character.m_record.money = 100000;
  Click(panel, panel->GetRenameButton());
  ASSERT_EQ(Alerts().size(), 1u);

  Click(panel, panel->GetCategoryToggle());  // one category: nothing is asked
  EXPECT_TRUE(sent_.empty());

  struct Case {
    int op;
    const char* text;
    std::string body;
  };
  const DWORD amount = 1500;
  // An amount typed as text travels as four raw bytes. Zero and an empty text send nothing, and
  // 4294967296 would become 0 if it were cut to 32 bits. Operation 1 sends its words as they are.
  const Case cases[] = {{2, "1500", std::string(reinterpret_cast<const char*>(&amount), 4)},
                        {3, "0", ""},
                        {7, "", ""},
                        {7, "4294967296", ""},  // beyond 32 bits: refused, never wrapped
                        {1, "new words", "new words"},
                        {8, nullptr, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    sent_.clear();
    panel->Msg(CShopOperateWndQ::kCmdOperate, static_cast<WPARAM>(c.op), reinterpret_cast<LPARAM>(c.text));
    // An empty body stands for "nothing is sent" except for operation 8, which takes no text and
    // still sends its request.
    const bool expected = !c.body.empty() || c.op == 8;
    ASSERT_EQ(sent_.size(), expected ? 1u : 0u);
    if (!expected) continue;
    EXPECT_EQ(sent_[0].header.id, 692);
    EXPECT_EQ(sent_[0].header.value, 42);
    EXPECT_EQ(sent_[0].body, c.body);
  }
}

TEST_F(ShopWnds, BuyingAShopInDebtAsksFirst) {
  struct Case {
    DWORD debt, value;
    const char* warning;
  };
  // Debt is judged as a share of the value: 50 of 100 passes, 51 gets the mild warning and 81 the
  // severe one. A value of zero gives no warning and must not be divided by. In the last case debt
  // times 100 in 32 bits would wrap to 4294967196, which divided by the value gives 0 and loses
  // the warning.
  const Case cases[] = {{50, 100, nullptr},
                        {51, 100, "目前处于不良负债状态，真的要买下吗？"},
                        {81, 100, "目前处于严重负债状态，购买后请即刻清偿负债，\n以避免即刻濒临倒闭的状况，真的要买下吗？"},
                        {900, 0, nullptr},
                        {0xFFFFFFFF, 0xFFFFFFFF, "目前处于严重负债状态，购买后请即刻清偿负债，\n以避免即刻濒临倒闭的状况，真的要买下吗？"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.debt);
    const char* warning = CShopSaleWndQ::DebtWarning(c.debt, c.value);
    // Null means no warning; both sides turn it into an empty text so that one comparison serves
    // all cases.
    EXPECT_STREQ(warning != nullptr ? warning : "", c.warning != nullptr ? c.warning : "");
  }
  Shop().shopId = 3;
  Shop().salePrice = 777;
  auto* view = Open<CShopSaleWndQ>();
  view->Msg(CShopOperateWndQ::kCmdOperate, CShopSaleWndQ::kBuyShop, 0);
  // One buy command sends two requests, and their order is checked too.
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_EQ(sent_[0].header.id, 692);
  // The explicit length keeps the two zero bytes, where a plain literal would end at the first
  // one.
  EXPECT_EQ(sent_[0].body, std::string("\x09\x03\0\0", 4));
  EXPECT_EQ(sent_[1].header.id, 1204);
}

TEST_F(ShopWnds, PurchaseCountIsCutToTheStackAndScrollingShowsLaterGoods) {
  CGoodRecord* pack = CCtrlGoodIcon::FindPackHead(8);
  // Ids start at 1 while slots start at 0, so the icon at index 2 shows the good with id 3.
  for (int i = 0; i < 30; ++i) {
    pack[i].SetId(static_cast<DWORD>(i + 1));
    pack[i].SetCount(20);
    pack[i].SetPrice(10);
  }
  auto* view = Open<CShopItemWndQ>();
  view->Msg(kNtItemIcon, 0, CtrlParam(view->GetIcon(2)));
  EXPECT_EQ(view->GetSelected(), 3u);
  view->GetCountEdit()->SetText("99");
  // The test sets the text itself and then sends the change notice, on which the window cuts 99 to
  // the 20 in the stack.
  view->Msg(kNtEditChanged, 0, CtrlParam(view->GetCountEdit()));
  EXPECT_STREQ(view->GetCountEdit()->GetText(), "20");
  Click(view, view->GetActionButton());
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].header.id, 948);
  EXPECT_EQ(sent_[0].body.size(), 10u);
  // The purchase also drops the selection, so a second press has no good to buy.
  EXPECT_EQ(view->GetSelected(), 0u);
  // A scroll step is a row of five: position 3 starts at good 15, and the fifteen icons end at 29,
  // the last of the 30 goods.
  view->Msg(kNtScrollPos, 3, 0);
  EXPECT_EQ(view->GetIcon(0)->GetIndex(), 15);
  EXPECT_EQ(view->GetIcon(14)->GetIndex(), 29);
  DrawFrame();
  // The pack is reached through a static call and not owned by the window, so goods left in it
  // could reach later tests.
  CCtrlGoodIcon::ClearItems(8, 0);
}

TEST_F(ShopWnds, ListPagesShowTheirTurnButtons) {
  // Zeroed entries are enough, since the turn buttons depend on the page numbers and not on the
  // shops.
  const std::string body(3 * sizeof(ShopListEntry), '\0');
  // Page 2 of 3 has a neighbour on both sides; the single page further down has none, so both
  // buttons must hide again.
  GetShopMgr().InitShopList(3, 2, 1, 0, body.data(), body.size());
  auto* list = Open<CShopListWndQ>();
  list->Msg(CShopListWndQ::kCmd, 1, 0);
  EXPECT_TRUE(list->GetPrevButton()->m_bShow);
  EXPECT_TRUE(list->GetNextButton()->m_bShow);
  DrawFrame();
  GetShopMgr().InitShopList(1, 1, 0, 0, body.data(), sizeof(ShopListEntry));
  list->Msg(CShopListWndQ::kCmd, 1, 0);
  EXPECT_FALSE(list->GetPrevButton()->m_bShow);
  EXPECT_FALSE(list->GetNextButton()->m_bShow);
}

TEST_F(ShopWnds, SearchSendsTheTextWithoutBlanksAndRepliesAddUp) {
  auto* search = Open<CItemSearchWnd>();
  search->OnSearchItem();
  EXPECT_EQ(Alerts(), std::vector<std::string>{"请输入要搜索的内容"});
  // Blanks before, between and after the words all go, also the double one, which leaves
  // "ironore".
  search->GetEdit()->SetText(" iron  ore ");
  search->OnSearchItem();
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].header.id, 1716);
  EXPECT_EQ(sent_[0].body, "ironore");
  for (int hits : {3, 12}) {
    // Twelve bytes of header come before the hits.
    std::string message(12, '\0');
    message[6] = 1;
    for (int i = 0; i < hits; ++i) {
      ShopSearchHit hit{};
      hit.shopId = static_cast<WORD>(i + 1);
      std::memcpy(hit.shopName, "shop", 5);
      message.append(reinterpret_cast<const char*>(&hit), sizeof hit);
    }
    // The four bytes after the last whole hit must not be counted as another one.
    message += "part";
    search->Msg(CItemSearchWnd::kCmdItemSearch, message.size(), reinterpret_cast<LPARAM>(message.data()));
  }
  // The second reply is added to the first, 3 + 12, and does not replace it.
  EXPECT_EQ(search->GetHits().size(), 15u);
  EXPECT_EQ(search->GetScrollRange(), 5);
  DrawFrame();
}

TEST_F(ShopWnds, TicketWindowShowsThePrizesAndAsksForAChoice) {
  auto* window = Open<CTicketChangeWnd>();
  // The zero keeps its place: prize 7 stays at the third icon and the second is hidden. The fourth
  // icon lies past the data and is hidden as well.
  const WORD prizes[] = {5, 0, 7};
  GetTicketChangeMgr().ParseData(prizes, sizeof prizes);
  // The window was opened before the prizes came, so it has to be told to read them.
  window->UpdateItem();
  EXPECT_TRUE(window->GetPrizeIcon(0)->m_bShow);
  EXPECT_FALSE(window->GetPrizeIcon(1)->m_bShow);
  EXPECT_TRUE(window->GetPrizeIcon(2)->m_bShow);
  EXPECT_FALSE(window->GetPrizeIcon(3)->m_bShow);
  window->OnOk();
  EXPECT_EQ(Alerts(), std::vector<std::string>{"请先选择你要兑换的物品"});
  window->Msg(kNtItemIcon, 0, CtrlParam(window->GetPrizeIcon(0)));
  window->Msg(kNtItemIcon, 0, CtrlParam(window->GetPrizeIcon(2)));
  // The selection is the prize's own value, 7, and not its icon index, 2. Choosing it also takes
  // the mark off the first icon.
  EXPECT_EQ(window->GetSelected(), 7);
  EXPECT_FALSE(window->GetPrizeIcon(0)->m_bSelected);
  EXPECT_TRUE(window->GetPrizeIcon(2)->m_bSelected);
  DrawFrame();
}

}  // namespace
