// The classic item mall on the game stage, as the player meets it: the mall types from the
// server open it, the first category tab asks for its shelf and the shelf fills the slots. The
// player leaves it by its close button, by Escape or by the program's close box, and the next
// opening starts on the empty board, with no good left from the shelf before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/Colours.h"
#include "items/CtrlGoodShelf.h"
#include "trade/MallShelf.h"
#include "trade/MallStage.h"
#include "ui/ButtonS.h"
#include "ui/RadioGroup.h"

namespace {

using MallOnStage = mallstage::MallStage;

// The yellow names and prices of the goods read on the shelf of every category that shows
// one: the slot's background under them is dark enough for yellow letters.
TEST_F(MallOnStage, TheGoodsNamesReadOnTheShelfOfEveryCategory) {
  // The relative luminance of a colour, and the contrast of yellow letters over it.
  const auto luminance = [](DWORD colour) {
    double sum = 0;
    const double weights[] = {0.0722, 0.7152, 0.2126};  // blue, green, red
    for (int i = 0; i < 3; ++i) {
      const double c = static_cast<double>(colour >> (8 * i) & 0xFF) / 255.0;
      sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
  };
  constexpr double kLeastContrast = 2.5;
  constexpr POINT kBackground = {150, 80};  // right of the icon, under the name and buttons
  const double yellow = luminance(0xFFFF00);
  for (const int tab : {0, 1, 2, 3, 7, 8}) {  // the tabs 5-7 are refused or closed
    SCOPED_TRACE(tab);
    CShoppingMallWnd* mall = Open(9);
    ASSERT_NE(mall, nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowShelf(*mall, tab));
    FrameWithPicturesLoaded();
    const CCtrlGoodShelf* slot = mall->GetShelf(0);
    const double behind = luminance(Pixel(slot->m_nScreenX + kBackground.x, slot->m_nScreenY + kBackground.y));
    EXPECT_GE((yellow + 0.05) / (behind + 0.05), kLeastContrast) << "yellow letters do not read on the shelf";
    root_->Msg(kMallCommand, 0, 0);
    Frame();
  }
}

// The chosen subcategory tab reads its caption on its face: no frame line of the tab runs
// through the caption's rows; and the tabs end above the first shelf slot, which they would
// otherwise cover.
TEST_F(MallOnStage, TheChosenSubcategoryTabReadsItsCaptionClearOfTheShelves) {
  CShoppingMallWnd* mall = Open(2);
  ASSERT_NE(mall, nullptr);
  ASSERT_NO_FATAL_FAILURE(ShowShelf(*mall, 0));
  const CCtrlRadioGroup* subTabs = nullptr;
  for (const CControl* child = mall->m_pFirstChild; child != nullptr; child = child->m_pNext)
    if (auto* group = dynamic_cast<const CCtrlRadioGroup*>(child); group != nullptr && group->m_nY > 40 && group->m_nY < 68) subTabs = group;
  ASSERT_NE(subTabs, nullptr) << "the category shows its subcategory tabs";
  const CCtrlButtonS* tab = subTabs->GetRadio(subTabs->m_nSelected);
  ASSERT_NE(tab, nullptr);
  EXPECT_LE(tab->m_nScreenY + tab->m_nHeight, mall->GetShelf(0)->m_nScreenY) << "the tab lies over the first shelf slot";
  PointAt(0, 0);
  FrameWithPicturesLoaded();
  const int left = tab->m_nScreenX;
  const int top = tab->m_nScreenY;
  const int height = tab->m_pTex[2] != nullptr ? tab->m_pTex[2]->GetImageHeight() : 0;
  ASSERT_GT(height, 0);
  // A row is a frame line where the tab's left part differs from its face, and holds caption
  // where a pixel across the middle differs from that row's own ground.
  const DWORD face = Pixel(left + 6, top + height / 2);
  const int middle = left + tab->m_nWidth / 2;
  for (int y = top; y < top + height; ++y) {
    const DWORD ground = Pixel(left + 6, y);
    int line = 0;
    for (int x = left + 4; x < left + 14; ++x) line += Pixel(x, y) != face ? 1 : 0;
    bool caption = false;
    for (int x = middle - 14; x < middle + 14; ++x) caption = caption || Pixel(x, y) != ground;
    EXPECT_FALSE(line >= 8 && caption) << "a frame line crosses the caption at row " << y - top;
  }
}

TEST_F(MallOnStage, TheCloseButtonEscapeAndTheCloseBoxLeaveTheMallAndItReopensClean) {
  enum Way { kCloseButton, kEscape, kCloseBox };
  for (const Way way : {kCloseButton, kEscape, kCloseBox}) {
    SCOPED_TRACE(way);
    CShoppingMallWnd* mall = Open();
    ASSERT_NE(mall, nullptr);
    ASSERT_NE(mall->m_pCloseBtn, nullptr) << "the mall has its close button";
    ASSERT_NO_FATAL_FAILURE(ShowShelf(*mall));
    ASSERT_NE(mall->GetShelf(0)->GetShelfGood(), nullptr);
    EXPECT_TRUE(Shown(mall->GetShelf(1)->GetBuyButton()));

    if (way == kCloseButton) ClickOn(mall->m_pCloseBtn);
    if (way == kEscape) PressKey(VK_ESCAPE);
    if (way == kCloseBox) root_->Msg(kMallCommand, 0, 0);  // the program's close box asks the mall first
    Frame();
    EXPECT_EQ(Find<CShoppingMallWnd>(), nullptr) << "the mall is closed";
    EXPECT_FALSE(CShoppingMallWnd::IsOpen());

    mall = Open();
    ASSERT_NE(mall, nullptr);
    for (int i = 0; i < CShoppingMallWnd::kShelves; ++i) {
      EXPECT_EQ(mall->GetShelf(i)->GetShelfGood(), nullptr) << "shelf slot " << i << " keeps no good of the last visit";
      EXPECT_FALSE(Shown(mall->GetShelf(i)->GetBuyButton())) << "shelf slot " << i;
    }
    root_->Msg(kMallCommand, 0, 0);
    Frame();
  }
}

// Every view tab and every category tab lies apart from the others and inside the mall, where
// the player's click reaches it: a view tab turns the try-on figure's view, the ninth category
// asks for its shelf.
TEST_F(MallOnStage, EachViewTabAndEachCategoryTabTakesItsClick) {
  CShoppingMallWnd* mall = Open();
  ASSERT_NE(mall, nullptr);
  const CCtrlRadioGroup* views = mall->GetViewTabs();
  ASSERT_EQ(views->GetRadioCount(), 3);
  for (int view : {1, 2, 0}) {
    ClickOn(views->GetRadio(view));
    EXPECT_EQ(GetTradeHelper().GetPreviewer().GetMode(), view) << "view tab " << view;
  }
  const CCtrlRadioGroup* categories = mall->GetCategoryTabs();
  const CControl* ninth = categories->GetRadio(8);
  ASSERT_NE(ninth, nullptr);
  EXPECT_LE(categories->m_nScreenX + categories->m_nWidth, mall->m_nScreenX + mall->m_nWidth);
  const std::size_t asked = Requests(kShelfRequest);
  ClickOn(ninth);
  EXPECT_EQ(Requests(kShelfRequest), asked + 1) << "the ninth category asks for its shelf";
}

// The figure-name edit names the try-on figure: its text is the previewer's name from the
// opening on and follows what the player types; it is no title written over the figure.
TEST_F(MallOnStage, TheFigureNameEditNamesTheFigure) {
  CShoppingMallWnd* mall = Open();
  ASSERT_NE(mall, nullptr);
  CLooksPreviewer& previewer = GetTradeHelper().GetPreviewer();
  EXPECT_STREQ(previewer.GetName(), "晴岚国度");
  ClickOn(mall->GetNameEdit());
  ASSERT_TRUE(mall->GetNameEdit()->m_bFocused);
  TypeText(u8"Z");
  EXPECT_STREQ(previewer.GetName(), mall->GetNameEdit()->GetText());
  EXPECT_STREQ(previewer.GetName(), "晴岚国度Z");
}

// The rankings' headers (名次, 角色名, 等级) read whole under the ranking tabs: the tabs end
// above the headers' row, whose top line of letters shows.
TEST_F(MallOnStage, TheRankingHeadersReadWholeUnderTheRankingTabs) {
  CShoppingMallWnd* mall = Open();
  ASSERT_NE(mall, nullptr);
  constexpr int kHeaderRow = 394;
  const int top = mall->m_nScreenY + kHeaderRow;
  EXPECT_GT(CountColour(mall->m_nScreenX + 30, top, mall->m_nScreenX + 250, top + 2, kGreen), 0)
      << "the top of the headers' letters is covered";
}

}  // namespace

namespace {

// Escape leaves the mall also after the player clicked one of its tabs, on which the focus
// then rests: a category tab (the ninth, not the one chosen at opening) or a view tab.
TEST_F(MallOnStage, EscapeLeavesTheMallAfterATabWasClicked) {
  for (const bool categoryTab : {true, false}) {
    SCOPED_TRACE(categoryTab ? "category tab" : "view tab");
    CShoppingMallWnd* mall = Open();
    ASSERT_NE(mall, nullptr);
    const CCtrlRadioGroup* tabs = categoryTab ? mall->GetCategoryTabs() : mall->GetViewTabs();
    const CControl* tab = tabs->GetRadio(categoryTab ? 8 : 1);
    ASSERT_NE(tab, nullptr);
    ClickOn(tab);
    ASSERT_TRUE(tab == root_->m_pFocus || tab->IsAncestorOf(root_->m_pFocus) || root_->m_pFocus == tabs)
        << "the focus rests on the tab";
    PressKey(VK_ESCAPE);
    Frame();
    EXPECT_EQ(Find<CShoppingMallWnd>(), nullptr) << "the mall is closed";
  }
}

}  // namespace
