// The mall windows on the headless renderer: the classic mall's pages, tabs and their one-second
// lock, shelf buttons with the quantity limit, basket slots and rankings; the newer mall's page
// groups and list scrolling; the purchase dialogs; the quick-buy popups and their confirmation.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/ScratchText.h"
#include "support/MallFixture.h"
#include "support/KitFigures.h"
#include "support/RootPointer.h"
#include "gamedata/OPInfo.h"
#include "items/CtrlTemplateIcon.h"
#include "trade/HotSaleWnds.h"
#include "trade/MallShelf.h"
#include "trade/MallText.h"
#include "trade/MallTradeDialogs.h"
#include "trade/PreviewerGoods.h"
#include "trade/ShoppingMallNewWnd.h"
#include "trade/ShoppingMallWnd.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"
#include "ui/RadioGroup.h"
#include "world/NameLabel.h"

using namespace malltest;
namespace kitworld = datakit::world;

namespace {

// Fixture for the tests on the classic mall, and the base of the newer mall's fixtures. A test
// fills the shelf through the trade helper, opens a window, presses its buttons and reads the
// outcome from the recorded requests, commands and alerts. Some tests clear those records just
// before the step under test, because opening a window or an earlier press may have left entries
// of its own.
class MallWnd : public MallWorld<itemstest::ItemWindowsTest> {
 protected:
  // Hands the window the click notice directly, with the control as its sender, so no pointer
  // position or hit test is involved. `first` travels in the WPARAM, where the tab tests put the
  // index of the pressed tab. Tests that must prove a button can be reached where it stands use
  // root_->Click or CRootPointer instead.
  static void Click(CControl* window, CControl* control, int first = 0) {
    window->Msg(kNtClicked, static_cast<WPARAM>(first), reinterpret_cast<LPARAM>(control));
  }
  // A null control counts as not shown. Only the control's own flag is read, so a shown control
  // inside a hidden parent still gives true.
  static bool Shown(const CControl* control) { return control != nullptr && control->m_bShow != 0; }
  // The classic mall with `count` goods in category 1 and the types of categories 1 and 3.
  CShoppingMallWnd* OpenClassic(int count) {
    const std::string types = TypeGroup(1, {1, 2}) + TypeGroup(3, {3});
    // The order matters to whoever adds a helper like this: types first, then goods, then
    // InitShelf, and the window last, so that it opens on a finished shelf.
    GetTradeHelper().PrepareShelf(reinterpret_cast<const BYTE*>(types.data()), types.size(), 0);
    std::vector<GoodSpec> goods;
    // Ids run from 1 to `count`, each good with 10 pieces at price 30. A count of 0 leaves the
    // shelf without goods but keeps the types.
    for (int i = 1; i <= count; ++i) goods.push_back(Good(static_cast<DWORD>(i), 10, 30));
    FillShelf(goods);
    GetTradeHelper().InitShelf();
    return Open<CShoppingMallWnd>();
  }
};

TEST_F(MallWnd, ClassicPagesWrapBothWays) {
  auto* window = OpenClassic(25);
  CTradeHelper& mall = GetTradeHelper();
  // Ten goods fill a page, so 25 make pages of 10, 10 and 5.
  ASSERT_EQ(mall.GetPageCount(), 3);
  // Back from page 0 wraps to the last page, 2. Its goods are 21 to 25, so slot 4 holds id 25 and
  // slot 5 has no good and hides its buy button.
  Click(window, window->GetPrevButton());
  EXPECT_EQ(mall.GetCurPage(), 2);
  EXPECT_EQ(window->GetShelf(4)->GetShelfGood()->Wire().id, 25u);
  EXPECT_EQ(window->GetShelf(5)->GetShelfGood(), nullptr);
  EXPECT_FALSE(Shown(window->GetShelf(5)->GetBuyButton()));
  Click(window, window->GetNextButton());
  EXPECT_EQ(mall.GetCurPage(), 0);
  EXPECT_EQ(window->GetShelf(0)->GetBackground(), 4301);
  DrawFrame();
  SaveScreen("mall-classic");
  EXPECT_TRUE(CShoppingMallWnd::IsOpen());
  // Whether the mall is open must follow the window itself: once the root drops the control,
  // IsOpen has to turn false.
  root_->RemoveControlVar(window);
  EXPECT_FALSE(CShoppingMallWnd::IsOpen());
}

TEST_F(MallWnd, TheFigureTurnsBothWaysTheHelpOpensAndTheOrderButtonAsksAgain) {
  auto* window = OpenClassic(3);
  CLooksPreviewer& previewer = GetTradeHelper().GetPreviewer();
  CRootPointer player(*root_);
  // Starting at 6 makes the presses cross the wrap in both directions: left goes 6, 7, 0 and right
  // goes back 0, 7, 6.
  previewer.SetDirection(6);
  struct Turn {
    CCtrlButtonS* button;
    int direction;
  } turns[] = {{window->GetTurnLeft(), 7}, {window->GetTurnLeft(), 0}, {window->GetTurnRight(), 7},
               {window->GetTurnRight(), 6}};
  for (const Turn& turn : turns) {
    player.ClickOn(*turn.button);
    EXPECT_EQ(previewer.GetDirection(), turn.direction);
  }

  root_->commands.clear();
  player.ClickOn(*window->GetHelpButton());
  // The help window opens, then goes to the file named in the shared scratch text.
  std::vector<std::pair<int, LPARAM>> help;
  // Other commands may be sent along with these, so only code 800 is kept. Comparing the whole
  // list checks the order of the two commands as well as their values.
  for (const itemstest::Command& c : root_->commands) {
    if (c.code == 800) help.emplace_back(c.first, c.second);
  }
  const std::vector<std::pair<int, LPARAM>> wanted = {{1, 0}, {3, 5}};
  EXPECT_EQ(help, wanted);
  EXPECT_STREQ(GetScratchText(), "help/shop.txt");

  // Opening the mall may already have asked for a shelf, so the list is emptied to leave the order
  // button's request alone in it.
  requests_.clear();
  player.ClickOn(*window->GetOrderButton());
  ASSERT_EQ(RequestsOf(1015).size(), 1u);
  EXPECT_EQ(RequestsOf(1015)[0].Byte(8), 1) << "the shelf shown now";
  EXPECT_EQ(RequestsOf(1015)[0].Byte(10), 1) << "in the other order";
}

TEST_F(MallWnd, AnEmptyCategoryShowsNoBackgroundAndNoPages) {
  // A null list of length 0 is a valid way to say that there are no types.
  GetTradeHelper().PrepareShelf(nullptr, 0, 0);
  auto* window = Open<CShoppingMallWnd>();
  EXPECT_EQ(window->GetShelf(0)->GetBackground(), 0);
  // With no pages there is nothing to wrap to: the page must stay 0 and not become -1.
  Click(window, window->GetPrevButton());
  EXPECT_EQ(GetTradeHelper().GetCurPage(), 0);
  DrawFrame();
}

TEST_F(MallWnd, TabsAskForTheShelfAndLockForASecond) {
  auto* window = OpenClassic(3);
  requests_.clear();
  // The notice carries the tab's index from 0 while the request carries the category from 1, so
  // index 2 asks for category 3.
  Click(window, window->GetCategoryTabs(), 2);
  ASSERT_EQ(RequestsOf(1015).size(), 1u);
  EXPECT_EQ(RequestsOf(1015)[0].Byte(8), 3);
  EXPECT_NE(CShoppingMallWnd::GetClickTime(), 0u);
  // The lock is looked at after a drawn frame, here and after both clock steps below. A check
  // placed straight after the click would not test the same thing.
  DrawFrame();
  EXPECT_FALSE(window->GetCategoryTabs()->IsEnabled());
  EXPECT_FALSE(window->GetHotItem(0)->IsEnabled());
  // The lock still holds at exactly 1000 ms and ends at 1001. The click time then returns to 0,
  // the value that stands for no lock.
  now_ += 1000;
  DrawFrame();
  EXPECT_FALSE(window->GetCategoryTabs()->IsEnabled());
  now_ += 1;
  DrawFrame();
  EXPECT_TRUE(window->GetCategoryTabs()->IsEnabled());
  EXPECT_EQ(CShoppingMallWnd::GetClickTime(), 0u);
  // The sixth and seventh tabs are not open.
  requests_.clear();
  // These two tabs answer with an alert apiece and send no request.
  for (int tab : {5, 6}) Click(window, window->GetCategoryTabs(), tab);
  EXPECT_TRUE(requests_.empty());
  EXPECT_EQ(TakeAlerts(), (std::vector<std::string>{"目前尚未开放", "目前尚未开放"}));
}

TEST_F(MallWnd, TheQuantityLimitCountsOnlyTheBasketInTheGoodsCurrency) {
  self_->m_character.m_record.money = 100;
  CTradeHelper& mall = GetTradeHelper();
  // The limit is what is left of the 100 gold after the basket's gold goods, divided by the price
  // of 30 and rounded down. With 20 in the basket that is 80 / 30 = 2, and with none it is 100 /
  // 30 = 3. A basket worth 200 gives 0, not a negative or wrapped count.
  const struct {
    BYTE goodType;
    DWORD goldInBasket, pointsInBasket;
    int expected;
  } cases[] = {
      {0, 20, 0, 2},    // (100 - 20) / 30
      {0, 0, 500, 3},   // points in the basket leave the gold alone
      {0, 200, 0, 0},   // more in the basket than owned
  };
  for (const auto& c : cases) {
    // The basket is emptied for each case so that the sums of the case before do not carry over.
    CCtrlGoodIcon::ClearItems(13, 0);
    Put(13, 0, Good(90, 1, c.goldInBasket));
    Put(13, 1, Good(91, 1, c.pointsInBasket));
    // Money type 2 makes the second slot a points good, while the first stays in gold. Both slots
    // and the count are in place before UpdatePushcart runs, and the limit is asked only after it.
    At(13, 1).SetMoneyType(2);
    CCtrlGoodIcon::PackCount(13) = 2;
    mall.UpdatePushcart();
    CGoodRecord good;
    Make(good, {1, 251, 10, 100, 0, 30});
    good.SetMoneyType(c.goodType);
    EXPECT_EQ(MallAffordable(mall, good), c.expected);
  }
  CGoodRecord free;
  // A price of 0 must not be divided by: the answer is then the good's own count, 10.
  Make(free, {1, 251, 10, 100, 0, 0});
  EXPECT_EQ(MallAffordable(mall, free), 10);
}

TEST_F(MallWnd, ShelfButtonsFillTheBasketOrOfferTheQuantity) {
  auto* window = OpenClassic(2);
  // The second good alone becomes a stack, so the two shelves take different paths: the first goes
  // straight into the basket, the second asks for a quantity.
  Shelf()[1].SetStdMode(251);  // a stack
  root_->commands.clear();
  // The notice goes to the shelf, not to the mall window, because the shelf handles its own
  // buttons. The gift button also switches the buy mode to 1.
  Click(window->GetShelf(0), window->GetShelf(0)->GetGiftButton());
  EXPECT_EQ(BasketCount(), 1);
  EXPECT_EQ(GetTradeHelper().GetBuyMode(), 1);
  ASSERT_NE(FindCommand(917), nullptr);
  EXPECT_EQ(FindCommand(917)->first, 3);
  Click(window->GetShelf(1), window->GetShelf(1)->GetBuyButton());
  ASSERT_NE(FindCommand(827), nullptr);
  EXPECT_EQ(FindCommand(827)->first, 1 << 16 | 18);
  ASSERT_NE(FindCommand(1317), nullptr);
  EXPECT_EQ(FindCommand(1317)->second, 13);
  // Offering the quantity must not fill the basket yet, so it still holds just the gift from
  // above.
  EXPECT_EQ(BasketCount(), 1);
  // Eleven more goods join the one already there and make twelve, which is a full basket. The next
  // buy is refused with an alert.
  for (int i = 1; i < 12; ++i) Put(13, i, Good(static_cast<DWORD>(100 + i), 1));
  CCtrlGoodIcon::PackCount(13) = 12;
  Click(window->GetShelf(0), window->GetShelf(0)->GetBuyButton());
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"购物篮已满"});
}

TEST_F(MallWnd, ABasketSlotTakesItsGoodOut) {
  OpenClassic(1);
  // Four pieces of good 1 go into the basket. Taking the slot out again must leave the shelf at
  // the 10 it was filled with.
  GetTradeHelper().ShelfToPushcart(1, 4);
  auto* cart = new CCtrlPushcart;
  root_->AddControl(cart, -1);
  cart->Create(root_.get(), 10, 10);
  EXPECT_TRUE(Shown(cart->GetTakeOut()));
  cart->Msg(kNtClicked, 0, reinterpret_cast<LPARAM>(cart->GetTakeOut()));
  EXPECT_EQ(BasketCount(), 0);
  EXPECT_EQ(Shelf()[0].Wire().count, 10);
  // The slot is refreshed before the check that its button has gone with the good.
  cart->Update();
  EXPECT_FALSE(Shown(cart->GetTakeOut()));
}

TEST_F(MallWnd, RankingRowsLieBetweenTheNameColumnsEdges) {
  auto* window = OpenClassic(0);
  // At x = 100 the point lies inside the name column, where y = 415 is row 0 and y = 430 is row 1.
  // At the same height x = 60 and x = 188 fall outside the column and give -1, which means no row.
  EXPECT_EQ(window->RankRowAt(100, 415), 0);
  EXPECT_EQ(window->RankRowAt(100, 430), 1);
  EXPECT_EQ(window->RankRowAt(60, 415), -1);
  EXPECT_EQ(window->RankRowAt(188, 415), -1);
}

TEST_F(MallWnd, PriceTextsGroupThousands) {
  // 999 and 1000 stand on either side of the first comma. A price in type 32 has a text only while
  // coupons are allowed, the unknown type 3 gives an empty text, and a price of 0 is still written
  // out.
  const struct {
    BYTE type;
    DWORD price;
    bool coupons;
    const char* text;
  } cases[] = {{0, 1234567, true, "1,234,567 金币"}, {2, 999, true, "999 点券"},  {16, 1000, true, "1,000 积分"},
               {32, 5, true, "5 消费券"},           {32, 5, false, ""},          {3, 5, true, ""},
               {8, 0, true, "0 兑奖券"}};
  for (const auto& c : cases) {
    CGoodRecord good;
    good.SetPrice(c.price);
    good.SetMoneyType(c.type);
    EXPECT_EQ(MallPriceText(good, c.coupons), c.text);
  }
}

// ---- The newer mall ----

class NewMallWnd : public MallWnd {
 protected:
  void SetUp() override {
    MallWnd::SetUp();
    SetUseNewMall(1);
  }
  // Opens the newer mall on one category with a single type and `goods` goods of 3 pieces each.
  // The category is submitted before the goods are filled in and InitShelf runs, and it also
  // decides which style of shelf the window shows.
  CShoppingMallNewWnd* OpenNew(int category, int goods) {
    CTradeHelperNew& mall = GetTradeHelperNew();
    const std::string types = TypeGroup(static_cast<BYTE>(category), {1});
    mall.PrepareShelf(reinterpret_cast<const BYTE*>(types.data()), types.size(), 0);
    mall.SubmitType(category, 0, false);
    std::vector<GoodSpec> specs;
    for (int i = 1; i <= goods; ++i) specs.push_back(Good(static_cast<DWORD>(i), 3));
    FillShelf(specs);
    mall.InitShelf();
    return Open<CShoppingMallNewWnd>();
  }
  // `i` must be below the group's radio count, as the radio is used without a null check.
  static std::string ButtonText(CCtrlRadioGroup* group, int i) { return group->GetRadio(i)->GetText(); }
};

TEST_F(NewMallWnd, PageButtonsComeInGroupsOfSix) {
  auto* window = OpenNew(5, 7 * 14);  // fourteen pages
  CTradeHelperNew& mall = GetTradeHelperNew();
  ASSERT_EQ(mall.GetPageCount(), 14);
  for (int i = 0; i < 13; ++i) Click(window, window->GetNextButton());
  EXPECT_EQ(mall.GetCurPage(), 13);
  // A group starts at the page divided by 6 and multiplied by 6 again: 13 / 6 = 2, so 12. That
  // leaves two buttons for pages 12 and 13, with 13 - 12 = 1 selected. Labels count from 1, so
  // that button reads "14".
  EXPECT_EQ(window->GetGroupStart(), 12);
  ASSERT_EQ(window->GetPageButtons()->GetRadioCount(), 2);
  EXPECT_EQ(ButtonText(window->GetPageButtons(), 1), "14");
  EXPECT_EQ(window->GetPageButtons()->m_nSelected, 1);
  Click(window, window->GetNextButton());  // the last page stays
  EXPECT_EQ(mall.GetCurPage(), 13);
  // Two steps back lead from page 13 to 11, across the border at 12, so the group that starts at 6
  // must come back.
  Click(window, window->GetPrevButton());
  Click(window, window->GetPrevButton());
  EXPECT_EQ(mall.GetCurPage(), 11);
  EXPECT_EQ(window->GetGroupStart(), 6);
  // A jump to page 5 shows the first group with its sixth button selected.
  mall.SetJumpPage(5);
  // The jump only sets the page in the helper, and the window's buttons are checked after this
  // update. Pages count from 0, so page 5 is the button labelled "6".
  window->Update();
  EXPECT_EQ(window->GetGroupStart(), 0);
  EXPECT_EQ(window->GetPageButtons()->m_nSelected, 5);
  EXPECT_EQ(ButtonText(window->GetPageButtons(), 5), "6");
  EXPECT_TRUE(Shown(window->GetShelf(CTradeHelperNew::kFunctionShelves, 6)));
  EXPECT_FALSE(Shown(window->GetShelf(CTradeHelperNew::kIconShelves, 0)));
  DrawFrame();
  SaveScreen("mall-new");
}

// Each shelf's buy and gift buttons, pressed where they stand, open the purchase dialog in
// their own mode; the icon shelf's gift stands five pixels right of its buy button.
TEST_F(NewMallWnd, EachShelfsBuyAndGiftButtonsOpenTheDialogOfTheirMode) {
  for (const int category : {1, 5}) {
    auto* window = OpenNew(category, 4);
    const int style = GetTradeHelperNew().GetStyle();
    CMallNewShelf* shelf = window->GetShelf(style, 0);
    const CCtrlButtonS* buy = shelf->GetBuyButton();
    const CCtrlButtonS* gift = shelf->GetGiftButton();
    if (style == CTradeHelperNew::kIconShelves) {
      EXPECT_EQ(gift->m_nX, buy->m_nX + buy->m_nWidth + 5);
    }
    for (const CCtrlButtonS* button : {buy, gift}) {
      root_->commands.clear();
      DrawFrame();
      // A button's position is relative to its shelf, so the shelf's screen position is added and
      // the press lands in the button's middle. Unlike a notice sent by hand, this also fails when
      // another control covers the button.
      root_->Click(shelf->m_nScreenX + button->m_nX + button->m_nWidth / 2,
                   shelf->m_nScreenY + button->m_nY + button->m_nHeight / 2);
      const auto* dialog = FindCommand(CTradeHelperNew::kCmdTradeDialog);
      ASSERT_NE(dialog, nullptr) << category;
      EXPECT_EQ(dialog->second, button == gift ? 1 : 0) << category;
      // Pressing a button fills the basket, so it is emptied before the gift button is tried on
      // the same good.
      GetTradeHelperNew().ClearPushcart(true);
    }
    // The old window goes before the next category opens its own. `window`, `shelf` and both
    // buttons are dangling from here on.
    root_->DestroyChildren();
  }
}

// A man's coat wears its mark over the shelf's icon or figure.
TEST_F(NewMallWnd, ACoatsSexMarkStandsOverItsIcon) {
  const struct {
    int category;
    POINT mark;
  } cases[] = {{1, {52, 50}}, {2, {65, 71}}};
  for (const auto& c : cases) {
    auto* window = OpenNew(c.category, 1);
    Shelf()[0].SetStdMode(28);
    Preload({8004});
    for (int frame = 0; frame < 3; ++frame) DrawFrame();  // the icon's picture has come in
    const CMallNewShelf* shelf = window->GetShelf(GetTradeHelperNew().GetStyle(), 0);
    const int x = shelf->m_nScreenX + c.mark.x;
    const int y = shelf->m_nScreenY + c.mark.y;
    // The mark covers a box of 16 by 16, and more than half of it, 128 pixels, must have the exact
    // colour. The margin leaves room for the mark's outline and gaps.
    EXPECT_GT(CountColour(x, y, x + 16, y + 16, rendertest::Expand4444(0xF48C)), 16 * 16 / 2) << c.category;
    root_->DestroyChildren();
  }
}

// The try-on figure's name label stands under its feet in the colour the world gives a man's
// name, and reads what the name edit holds.
TEST_F(NewMallWnd, TheTryOnFiguresNameStandsUnderItsFeet) {
  auto* window = OpenNew(1, 1);
  DrawFrame();
  // The figure is drawn from a point 30 left of and 30 below the window's corner, and its feet
  // stand 128 right of and 148 below that point.
  const int footX = window->m_nScreenX - 30 + 128;
  const int footY = window->m_nScreenY + 30 + 148;
  // The screen keeps four bits a channel.
  const DWORD teal = NameLabelColour(0);
  // Keeps the upper four bits of red, green and blue and sets full alpha. A colour of 0x123456,
  // for example, becomes 0xF135.
  const WORD shown = static_cast<WORD>(0xF000 | (teal >> 20 & 0xF) << 8 | (teal >> 12 & 0xF) << 4 | (teal >> 4 & 0xF));
  // The letters are thin strokes, so more than ten matching pixels in the 80 by 14 box under the
  // feet are enough.
  EXPECT_GT(CountColour(footX - 40, footY + 10, footX + 40, footY + 24, rendertest::Expand4444(shown)), 10);
  EXPECT_EQ(GetPreviewerGoods().GetName(), "晴岚国度");
}

TEST_F(NewMallWnd, ATryOnListOfFourGoodsCannotScroll) {
  // The goods lie in the pack before the window opens, which builds its try-on list from them.
  for (int i = 0; i < 4; ++i) Put(47, i, {static_cast<DWORD>(60 + i), 28, 1});
  auto* window = OpenNew(2, 25);
  EXPECT_EQ(GetTradeHelperNew().GetTryOnList().size(), 4u);
  Click(window, window->GetTryOnDown());
  EXPECT_EQ(window->GetTryOnTop(), 0);
  EXPECT_EQ(window->GetTryOnIcon(3)->GetIndex(), 3);
  EXPECT_TRUE(Shown(window->GetShelf(CTradeHelperNew::kClothShelves, 11)));
  DrawFrame();
}

TEST_F(NewMallWnd, TheBlessingOfferAndThePointConfirmationSendTheirRequests) {
  auto* window = OpenNew(1, 1);
  requests_.clear();
  Click(window, window->GetConfirmButton());
  auto* bless = Open<CBlessTimeWnd>();
  Click(bless, bless->GetOption(2));
  // The ids stand in the order of the two clicks: the confirm button's request first, then the
  // blessing's. The third option sends the value 5, not its index.
  ASSERT_EQ(RequestIds(), (std::vector<int>{1159, 289}));
  EXPECT_EQ(requests_[1].header.at10, 5);
}

TEST_F(NewMallWnd, TheBuyDialogBuysForThePlayerAndTheGiftDialogNeedsAReceiver) {
  OpenNew(1, 2);
  CTradeHelperNew& mall = GetTradeHelperNew();
  mall.ShelfToPushcart(1, 0);
  auto* buy = new CShoppingMallTradeWnd;
  // The parameter picks the dialog's mode, 0 to buy and 1 to give, and is set before Create builds
  // the controls.
  buy->SetParam(0);
  root_->AddControl(buy, -1);
  buy->Create(root_.get(), 0);
  DrawFrame();
  Click(buy, buy->GetBuyButton());
  ASSERT_EQ(RequestsOf(1014).size(), 1u);
  EXPECT_EQ(RequestsOf(1014)[0].Byte(11), 0);
  EXPECT_EQ(BasketCount(), 0);
  // After the purchase the shelf shows the 3 pieces it was filled with.
  EXPECT_EQ(Shelf()[0].Wire().count, 3);
  mall.SetBuyMode(1);
  mall.ShelfToPushcart(2, 0);
  auto* gift = new CShoppingMallTradeWnd;
  gift->SetParam(1);
  root_->AddControl(gift, -1);
  gift->Create(root_.get(), 0);
  Click(gift, gift->GetGiftButton());
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"您还没有填写收礼人"});
  // The one request is still the purchase from above: without a receiver nothing is sent. The
  // basket must survive the refusal, because the next press sends the same good.
  EXPECT_EQ(RequestsOf(1014).size(), 1u);
  gift->GetReceiverEdit()->SetText("Ann");
  Click(gift, gift->GetSecondGiftButton());
  ASSERT_EQ(RequestsOf(1014).size(), 2u);
  const itemstest::Request sent = RequestsOf(1014)[1];
  EXPECT_EQ(sent.Byte(11), 2);
  // The body is one BuyListEntry for the one good in the basket, followed by the receiver's name
  // without a closing zero.
  EXPECT_EQ(sent.body.substr(sizeof(BuyListEntry)), "Ann");
}

TEST_F(NewMallWnd, CancellingTheCutPriceDialogPutsTheGoodBack) {
  OpenNew(1, 1);
  CTradeHelperNew& mall = GetTradeHelperNew();
  const std::string records = GoodWireBytes(50, 0, 2, 30);
  mall.SetSecondShelf(reinterpret_cast<const BYTE*>(records.data()), 1);
  mall.SecondShelfToPushcart(50);  // the double click on its icon
  // The double click moves one of the two pieces into the basket. Cancelling must bring the count
  // back to 2 and send no purchase.
  EXPECT_EQ(mall.GetSecondShelf()[0].Wire().count, 1);
  auto* cut = Open<CCutPriceTradeWnd>();
  Click(cut, cut->GetCancelButton());
  EXPECT_EQ(BasketCount(), 0);
  EXPECT_EQ(mall.GetSecondShelf()[0].Wire().count, 2);
  EXPECT_TRUE(RequestsOf(1014).empty());
}

// The newer mall with the kit's figure files: the outfit panels and the cloth shelves draw
// their figures.
class NewMallFigures : public NewMallWnd {
 protected:
  // The files are written once for the whole suite. The figure packages are written only if the
  // item files succeeded, and either failure makes the callback return false.
  static void SetUpTestSuite() {
    install_ = std::make_unique<KitInstall>(
        [](const std::filesystem::path& root) { return WriteItemFiles(root) && kitworld::WriteFigurePackages(root); });
  }
  void SetUp() override {
    NewMallWnd::SetUp();
    LoadKitCharInfo(*client_);
    // The body pictures are loaded ahead of time so that a test's first drawn frame can already
    // show the figures.
    for (int body = 0; body < 10; ++body) PreloadFigure(*textures_, kFileBodies, body, kBodiesPerFile, kBodyImages);
  }
  // Most of the kit body's box filled, for a figure the compositor draws from a point.
  bool BodyAt(int x, int y) {
    return CountColour(x + kitworld::kBody.left, y + kitworld::kBody.top, x + kitworld::kBody.left + kitworld::kBody.width,
                       y + kitworld::kBody.top + kitworld::kBody.height,
                       rendertest::Expand4444(kitworld::kBody.colour)) > kitworld::kBody.width * kitworld::kBody.height / 2;
  }
};

TEST_F(NewMallFigures, TheOutfitsAndTheClothShelvesWearTheirFiguresInsideTheirPanels) {
  std::string outfits(3 * sizeof(MallOutfitRecord), '\0');
  // The three records are set before the window opens, one for each panel checked below. They are
  // zero-filled, and the panels must still draw the bodies.
  GetTradeHelperNew().SetCommendItems(reinterpret_cast<const BYTE*>(outfits.data()), outfits.size());
  auto* window = OpenNew(2, 1);
  Shelf()[0].SetStdMode(24);  // worn over the player's own looks
  DrawFrame();
  SaveScreen("mall-new-figures");
  const int x = window->m_nScreenX;
  const int y = window->m_nScreenY;
  // Each outfit's figure stands 80 left of and 40 above its panel's corner.
  for (const int panelY : {44, 225, 410}) EXPECT_TRUE(BodyAt(x + 691 - 80, y + panelY - 40)) << panelY;
  // The first cloth shelf's figure stands on the foot of its icon, which takes the figure's
  // whole box: a press low on its right tries the good on.
  const CCtrlGoodIcon* icon = window->GetShelf(CTradeHelperNew::kClothShelves, 0)->GetShelfIcon();
  ASSERT_EQ(icon->m_nWidth, CCtrlClothIcon::kWidth);
  ASSERT_EQ(icon->m_nHeight, CCtrlClothIcon::kHeight);
  // The feet stand in the middle of the icon, 6 above its lower edge. Taking off 128 and 148 leads
  // from the feet back to the point the figure is drawn from.
  EXPECT_TRUE(BodyAt(icon->m_nScreenX + icon->m_nWidth / 2 - 128, icon->m_nScreenY + icon->m_nHeight - 6 - 148));
  // The shape is set just before the press so that the figure's layer can be recognised afterwards
  // by the value 7.
  Shelf()[0].SetShape(7);
  root_->Click(icon->m_nScreenX + 70, icon->m_nScreenY + 80);
  EXPECT_EQ(GetPreviewerGoods().GetLayer(0, 5), 7);
}

// ---- Quick-buy ----

TEST_F(MallWnd, TheHotPopupPagesBySevenAndMoreWrapsAround) {
  std::string body;
  // A record is the two bytes of its index and nine zero bytes, 11 in all. Fifteen of them make
  // pages of 7, 7 and 1.
  for (WORD index = 1; index <= 15; ++index) body += Bytes(index) + std::string(9, '\0');
  g_HotItemMgr.ParseIndex(0, reinterpret_cast<const BYTE*>(body.data()), body.size());
  auto* popup = Open<CHotSaleItemWnd>();
  EXPECT_EQ(popup->GetPageCount(), 3);
  DrawFrame();
  root_->ClickOn(popup->GetMoreButton());
  root_->ClickOn(popup->GetMoreButton());
  EXPECT_EQ(popup->GetPage(), 2);
  // The last page holds only the fifteenth good, so its second icon is hidden.
  EXPECT_TRUE(Shown(popup->GetIcon(0)));
  EXPECT_FALSE(Shown(popup->GetIcon(1)));
  root_->ClickOn(popup->GetMoreButton());
  EXPECT_EQ(popup->GetPage(), 0);
  DrawFrame();
  root_->ClickOn(popup->GetIcon(3));
  ASSERT_NE(FindCommand(4395), nullptr);
  // Icon 3 on the first page is the good with index 4: the command carries the list's index, which
  // counts from 1, not the icon's position.
  EXPECT_EQ(FindCommand(4395)->second, 4);
  EXPECT_EQ(popup->GetSelected(), 4);
  // 隐藏 stands under 更多 and closes the popup.
  root_->Click(popup->m_nScreenX + 3 + 4, popup->m_nScreenY + popup->GetMoreButton()->m_nHeight + 373 + 4);
  const auto* closed = FindCommand(CCtrlWindowSAuto::kCloseCommand);
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(closed->second, reinterpret_cast<LPARAM>(popup));
  // With the list emptied the popup has no pages, and its button must leave the page at 0.
  g_HotItemMgr.Clear();
  auto* empty = Open<CHotSaleItemEqpWnd>();
  DrawFrame();
  root_->ClickOn(empty->GetMoreButton());
  EXPECT_EQ(empty->GetPage(), 0);
}

// The other player's popup names her or his hot goods by the shown player's sex.
TEST_F(MallWnd, TheOtherPlayersPopupSaysWhose) {
  for (const auto& [sex, title] : {std::pair<BYTE, const char*>{1, "她的"}, {0, "他的"}}) {
    OPInfoRecord record{};
    record.sex = sex;
    // The shown player's record is replaced before the popup opens, so the title is built from
    // this sex.
    ASSERT_TRUE(client_->m_opInfo.Assign(&record, sizeof record));
    EXPECT_EQ(Open<CHotSaleItemOtherWnd>()->GetTitle(), title);
  }
}

TEST_F(MallWnd, AVoucherPaysPartOfTheQuickBuy) {
  CGoodRecord good;
  Make(good, {1, 5, 1, 100, 0, 100});
  good.SetHotMark(3);
  // The voucher carries the same mark 3 as the good and is worth 30, so a price of 100 leaves 70
  // to pay.
  Put(47, 2, {9, CHotSaleConfirmWnd::kVoucherMode, 1, 100, 0x0003, 0});
  At(47, 2).SetAC1(30);
  CHotSaleConfirmWnd::Payment pay = CHotSaleConfirmWnd::WorkOut(good);
  EXPECT_EQ(pay.amount, 70u);
  // The payment points at the slot in the pack itself, not at a copy, so it is valid only as long
  // as that slot keeps its good.
  EXPECT_EQ(pay.voucher, &At(47, 2));
  At(47, 2).SetAC1(500);  // worth more than the price: free, never below zero
  EXPECT_EQ(CHotSaleConfirmWnd::WorkOut(good).amount, 0u);
  // With mark 4 the voucher no longer fits the good, so the full price is due.
  good.SetHotMark(4);
  pay = CHotSaleConfirmWnd::WorkOut(good);
  EXPECT_EQ(pay.voucher, nullptr);
  EXPECT_EQ(pay.amount, 100u);
  auto* confirm = new CHotSaleConfirmWnd;
  // A parameter of 0 names no good, and OK then sends nothing. With 12 the same button sends one
  // request that carries the 12.
  confirm->SetParam(0);
  root_->AddControl(confirm, -1);
  confirm->Create(root_.get(), 0);
  Click(confirm, confirm->GetOkButton());
  EXPECT_TRUE(RequestsOf(848).empty());
  auto* second = new CHotSaleConfirmWnd;
  second->SetParam(12);
  root_->AddControl(second, -1);
  second->Create(root_.get(), 0);
  DrawFrame();
  Click(second, second->GetOkButton());
  ASSERT_EQ(RequestsOf(848).size(), 1u);
  EXPECT_EQ(RequestsOf(848)[0].header.at6, 12);
  EXPECT_EQ(RequestsOf(848)[0].header.at10, 1);
}

TEST_F(MallWnd, TheConfirmCommandBuysOnceAndTheWardrobeOpensThePointPage) {
  auto* window = OpenClassic(2);
  GetTradeHelper().ShelfToPushcart(2, 3);
  // The command is sent to the window directly, as if the confirmation had been answered. It must
  // send one purchase, empty the basket and start the same lock that a tab click starts.
  window->Msg(876, 4, 0);
  ASSERT_EQ(RequestsOf(1014).size(), 1u);
  EXPECT_EQ(BasketCount(), 0);
  EXPECT_EQ(Shelf()[1].Wire().count, 10);
  EXPECT_NE(CShoppingMallWnd::GetClickTime(), 0u);
  GetActiveMall().OpenMall();  // what the wardrobe's mall button asks
  ASSERT_EQ(RequestsOf(1011).size(), 1u);
  EXPECT_EQ(RequestsOf(1011)[0].body, "@dianquan");
}

TEST_F(MallWnd, TheGiftReceiverAnswersWithBothTextsOrSaysItClosed) {
  auto* gift = Open<CShoppingGiftWnd>();
  gift->GetReceiverEdit()->SetText("Ann");
  Click(gift, gift->GetOkButton());
  // OK sends two requests: the first, marked 1, carries the texts, and the second, marked 0, has
  // an empty body. With no message written, the first body is the bare name with no separator.
  ASSERT_EQ(RequestsOf(1430).size(), 2u);
  EXPECT_EQ(RequestsOf(1430)[0].Byte(6), 1);
  EXPECT_EQ(RequestsOf(1430)[0].body, "Ann");
  EXPECT_EQ(RequestsOf(1430)[1].Byte(6), 0);
  EXPECT_TRUE(RequestsOf(1430)[1].body.empty());
  ASSERT_NE(FindCommand(919), nullptr);
  EXPECT_EQ(FindCommand(919)->first, 0);
}

TEST_F(MallWnd, TheGiftMessageKeepsThePlayersLineBreaks) {
  auto* gift = Open<CShoppingGiftWnd>();
  CRootPointer player(*root_);
  player.ClickOn(*gift->GetReceiverEdit());
  player.TypeText(u8"Ann");
  player.ClickOn(*gift->GetMessageEdit());
  player.TypeText(u8"生日");
  // Enter in the message edit adds a line break to the text and does not send the gift.
  player.PressKey(VK_RETURN);
  player.TypeText(u8"快乐");
  player.ClickOn(*gift->GetOkButton());
  ASSERT_FALSE(RequestsOf(1430).empty());
  EXPECT_EQ(RequestsOf(1430)[0].Byte(6), 1);
  // The length is given because the text holds a zero byte between name and message, where a plain
  // C string would end. It counts 3 + 1 + 4 + 2 + 4 = 14, with two bytes for each Chinese
  // character.
  EXPECT_EQ(RequestsOf(1430)[0].body, std::string("Ann\0生日\r\n快乐", 14));
}

// The mall opens before any shelf came: its first tab stands selected, and a click on it asks
// for that category's goods.
TEST_F(MallWnd, ThePointerOnTheSelectedFirstTabAsksForItsGoods) {
  // Only the types are prepared and no goods arrive, so the first tab is selected while its shelf
  // is still empty.
  const std::string types = TypeGroup(1, {7, 8});
  GetTradeHelper().PrepareShelf(reinterpret_cast<const BYTE*>(types.data()), types.size(), 0);
  auto* window = Open<CShoppingMallWnd>();
  const CCtrlButtonS* first = window->GetCategoryTabs()->GetRadio(0);
  requests_.clear();
  // A real press is needed here: a radio that ignored a click on the button already selected would
  // send nothing, and a notice sent by hand would hide that.
  root_->Click(first->m_nScreenX + first->m_nWidth / 2, first->m_nScreenY + first->m_nHeight / 2);
  ASSERT_EQ(RequestsOf(1015).size(), 1u);
  EXPECT_EQ(RequestsOf(1015)[0].Byte(8), 1);
}

}  // namespace
