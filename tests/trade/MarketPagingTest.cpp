// The material market's paging row as the player uses it where the window opens: a click on the
// middle of each paging button asks for its page, none of them lies over another or over the
// buy button, and the purchase window opens at its own size (not the activity form's) with its
// count edit and buttons inside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/QueuedBoxes.h"
#include "support/WireBytes.h"
#include "trade/MarketStage.h"
#include "trade/MarketWnds.h"
#include "trade/TradeUi.h"
#include "ui/ButtonS.h"
#include "ui/Scroll.h"
#include "ui/Edit.h"
#include "items/CtrlGoodIcon.h"
#include "world/Character.h"

namespace {

constexpr WORD kPageRequest = 1204;
constexpr WORD kShownPage = 3;

class MarketPaging : public markettest::MarketStage {
 protected:
  void SetUp() override {
    MarketStage::SetUp();
    ListPage(kShownPage);
    FrameWithPicturesLoaded();
    market_ = Find<CMarketWnd>();
    ASSERT_NE(market_, nullptr);
    sent_.clear();
  }

  const CCtrlButtonS* Button(int type) const {
    for (const CControl* child = market_->m_pFirstChild; child != nullptr; child = child->m_pNext) {
      const auto* button = dynamic_cast<const CCtrlButtonS*>(child);
      if (button != nullptr && button->m_nButtonType == type) return button;
    }
    ADD_FAILURE() << "no button of type " << type;
    return nullptr;
  }
  std::vector<int> PagesAskedFor() const {
    std::vector<int> pages;
    for (const Sent& sent : sent_)
      if (sent.header.id == kPageRequest) pages.push_back(sent.header.at8);
    return pages;
  }
  static bool Overlap(const CControl& a, const CControl& b) {
    return a.m_nX < b.m_nX + b.m_nWidth && b.m_nX < a.m_nX + a.m_nWidth && a.m_nY < b.m_nY + b.m_nHeight &&
           b.m_nY < a.m_nY + a.m_nHeight;
  }

  CMarketWnd* market_ = nullptr;
};

TEST_F(MarketPaging, EachPagingButtonAsksForItsPageWhereItIsPressed) {
  const struct {
    int type;
    int page;
  } kButtons[] = {{CMarketWnd::kNextPageType, kShownPage + 1},
                  {CMarketWnd::kPrevPageType, kShownPage - 1},
                  {CMarketWnd::kGoPageType, kShownPage}};
  for (const auto& pressed : kButtons) {
    sent_.clear();
    ClickOn(Button(pressed.type));
    Frame();
    EXPECT_EQ(PagesAskedFor(), std::vector<int>{pressed.page}) << "button type " << pressed.type;
  }
}

TEST_F(MarketPaging, TheRowsButtonsLieSideBySideInsideTheWindow) {
  const CControl* row[] = {Button(CMarketWnd::kPrevPageType), Button(CMarketWnd::kNextPageType),
                           market_->GetPageEdit(), Button(CMarketWnd::kGoPageType), Button(tradeui::kOkButtonSkin),
                           market_->GetCloseButton()};
  for (const CControl* control : row) {
    ASSERT_NE(control, nullptr);
    EXPECT_GT(control->m_nWidth, 0);
    EXPECT_LE(control->m_nX + control->m_nWidth, market_->m_nWidth);
    EXPECT_LE(control->m_nY + control->m_nHeight, market_->m_nHeight);
  }
  for (std::size_t i = 0; i < std::size(row); ++i)
    for (std::size_t j = i + 1; j < std::size(row); ++j)
      EXPECT_FALSE(Overlap(*row[i], *row[j])) << "controls " << i << " and " << j << " of the paging row overlap";
}

TEST_F(MarketPaging, ThePurchaseWindowOpensAtItsOwnSizeWithItsControlsInside) {
  ClickOn(market_->GetIcon(0));
  Frame();
  ClickOn(Button(tradeui::kOkButtonSkin));
  FrameWithPicturesLoaded();
  auto* purchase = Find<CMarketPopWnd>();
  ASSERT_NE(purchase, nullptr) << "the buy button opens the purchase window";
  EXPECT_NE(purchase->m_nSkinNumber == 0 ? purchase->GetSkinBase() : purchase->m_nSkinNumber, 111)
      << "the activity form's skin";
  for (const CControl* child = purchase->m_pFirstChild; child != nullptr; child = child->m_pNext) {
    if (child->m_bShow == 0) continue;
    EXPECT_GT(child->m_nWidth, 0);
    EXPECT_LE(child->m_nX + child->m_nWidth, purchase->m_nWidth);
    EXPECT_LE(child->m_nY + child->m_nHeight, purchase->m_nHeight);
  }
}

// Enter in the page edit asks for the page typed there.
TEST_F(MarketPaging, EnterInThePageEditAsksForTheTypedPage) {
  ClickOn(market_->GetPageEdit());
  ASSERT_TRUE(market_->GetPageEdit()->m_bFocused);
  PressKey(VK_END);
  for (int i = 0; i < 3; ++i) PressKey(VK_BACK);
  TypeText(u8"7");
  sent_.clear();
  PressKey(VK_RETURN);
  Frame();
  EXPECT_EQ(PagesAskedFor(), std::vector<int>{7});
}

// The purchase window's confirm: a count the player's gold does not cover closes the window
// with the alert and sends nothing; a count it covers buys that many and asks for the page again.
TEST_F(MarketPaging, TheConfirmBuysWhatTheGoldCoversAndAlertsOtherwise) {
  GoodWire wire{};
  wire.id = 5;
  wire.price = 100;
  wire.count = 99;
  Handle(1090, wirebytes::Bytes(wire) + std::string(16, '\0'), 0, 9, kShownPage, 5);
  Frame();
  g_pSelfData->m_character.m_record.money = 1000;
  // Emptied, the count edit holds 1 (a count below 1 counts as 1): "2" typed after it is 12.
  struct Case {
    const char* typed;
    const char* count;
    bool bought;
  };
  for (const Case& c : {Case{"2", "12", false}, Case{"", "1", true}}) {
    SCOPED_TRACE(c.count);
    ClickOn(market_->GetIcon(0));
    Frame();
    ClickOn(Button(tradeui::kOkButtonSkin));
    FrameWithPicturesLoaded();
    auto* purchase = Find<CMarketPopWnd>();
    ASSERT_NE(purchase, nullptr);
    ClickOn(purchase->GetCountEdit());
    ASSERT_TRUE(purchase->GetCountEdit()->m_bFocused) << "the count edit takes the keys";
    PressKey(VK_END);
    for (int i = 0; i < 2; ++i) PressKey(VK_BACK);
    if (c.typed[0] != '\0') TypeText(reinterpret_cast<const char8_t*>(c.typed));
    ASSERT_STREQ(purchase->GetCountEdit()->GetText(), c.count);
    const CControl* confirm = nullptr;
    for (const CControl* child = purchase->m_pFirstChild; child != nullptr; child = child->m_pNext)
      if (child->m_nX == 30 && child->m_nY == 114) confirm = child;
    ASSERT_NE(confirm, nullptr);
    sent_.clear();
    TakeQueuedBoxes();
    ClickOn(confirm);
    Frame();
    EXPECT_EQ(Find<CMarketPopWnd>(), nullptr) << "the purchase window closes";
    const std::vector<Sent> sales = SentOf(1088);
    const std::vector<tagMsgBoxInfo> boxes = TakeQueuedBoxes();
    if (c.bought) {
      ASSERT_EQ(sales.size(), 1u);
      EXPECT_EQ(sales[0].header.value, 5) << "the good's id";
      ASSERT_EQ(sales[0].body.size(), 6u);
      EXPECT_EQ(static_cast<BYTE>(sales[0].body[4]), 1) << "the count";
      EXPECT_EQ(PagesAskedFor(), std::vector<int>{kShownPage});
      EXPECT_TRUE(boxes.empty());
    } else {
      EXPECT_TRUE(sales.empty());
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].strText.rfind("您的金钱不够哟，再准备一下吧。", 0), 0u);
    }
  }
}

// The list holds fewer goods than its six rows: its scroll bar has nothing to scroll. A drag
// takes its thumb along, as a bar's thumb always follows the pointer, and the list stays at its
// first row.
TEST_F(MarketPaging, AThumbWithNothingToScrollFollowsTheDragAndTheListStays) {
  const CCtrlScroll* scroll = market_->GetScroll();
  ASSERT_NE(scroll, nullptr);
  ASSERT_EQ(scroll->GetRange(), 0);
  const int before = scroll->ThumbOffset();
  const int firstShown = market_->GetIcon(0)->GetIndex();
  const int x = scroll->m_nScreenX + scroll->m_nThumbX + scroll->m_nThumbWidth / 2;
  const int y = scroll->m_nScreenY + scroll->m_nThumbY + scroll->m_nThumbHeight / 2;
  DragFromTo(x, y, x, y + scroll->m_nHeight / 2);
  Frame();
  EXPECT_GT(scroll->ThumbOffset(), before);
  EXPECT_EQ(market_->GetIcon(0)->GetIndex(), firstShown);
}

}  // namespace
