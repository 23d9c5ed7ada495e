// The material market's paging row as the player uses it where the window opens: a click on the
// middle of each paging button asks for its page, none of them lies over another or over the
// buy button, and the purchase window opens at its own size (not the activity form's) with its
// count edit and buttons inside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trade/MarketStage.h"
#include "trade/MarketWnds.h"
#include "trade/TradeUi.h"
#include "ui/ButtonS.h"
#include "ui/Scroll.h"
#include "ui/Edit.h"
#include "items/CtrlGoodIcon.h"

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

// The list holds fewer goods than its six rows: its scroll bar has nothing to scroll, and a drag
// on its thumb leaves the thumb where it stands.
TEST_F(MarketPaging, AScrollBarWithNothingToScrollTakesNoDrag) {
  const CCtrlScroll* scroll = market_->GetScroll();
  ASSERT_NE(scroll, nullptr);
  ASSERT_EQ(scroll->GetRange(), 0);
  const int before = scroll->ThumbOffset();
  const int x = scroll->m_nScreenX + scroll->m_nThumbX + scroll->m_nThumbWidth / 2;
  const int y = scroll->m_nScreenY + scroll->m_nThumbY + scroll->m_nThumbHeight / 2;
  DragFromTo(x, y, x, y + scroll->m_nHeight / 2);
  Frame();
  EXPECT_EQ(scroll->ThumbOffset(), before);
}

}  // namespace
