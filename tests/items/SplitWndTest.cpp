// The split dialog: counts typed, slid and stepped, the part it takes and where it goes, its
// price line, and the root window's one dialog.
#include "core/TextColor.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlSplitWndQ.h"
#include "mainwnd/MainWnd.h"
#include "protocol/ExchangeHelpers.h"
#include "support/ItemsFixture.h"
#include "trade/TradeHelperNew.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/Scroll.h"

namespace itemstest {
namespace {

// Opens split windows over goods placed in pack slots and drives their edit, slider and buttons
// through the handlers a user's input would reach. Results are read from shared state: the good on
// the mouse, the pack slots, the basket and the commands the root records. In the first fixture
// the close command is just recorded, so a window stays alive after OK and can still be inspected.
// The second fixture puts a real main window in the root's place, where the same commands create
// and retire the dialog.
class SplitWnd : public ItemWindowsTest {
 protected:
  // The class state is static and outlives the windows, so it is put back to its starting skin
  // before the base fixture is torn down; otherwise one test's skin or position would carry over
  // to the next.
  void TearDown() override {
    CCtrlSplitWndQ::s_classState = WindowClassState{0, 0, CCtrlSplitWndQ::kPlainSkin, true, 0, 0};
    ItemWindowsTest::TearDown();
  }
  CCtrlSplitWndQ* Open(CGoodRecord* good, int pack, int slot) { return ItemWindowsTest::Open<CCtrlSplitWndQ>(good, pack, slot); }
  static std::string EditText(CCtrlSplitWndQ* window) { return window->GetEdit()->GetText(); }
  void Click(CControl* button) { button->OnClick(0); }
  // Pixels of a colour (within the device's rounding) in a rectangle of the back buffer.
  int CountColour(int left, int top, int right, int bottom, DWORD colour) {
    int count = 0;
    // The right and bottom edges are exclusive. Alpha is forced to opaque in the comparison, so a
    // palette colour matches whatever alpha it carries.
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) count += rendertest::Near(Pixel(x, y), colour | 0xFF000000, 8);
    return count;
  }
};

TEST_F(SplitWnd, TypedSlidAndSteppedCountsStayWithinTheStack) {
  CGoodRecord& stack = Put(1, 4, {.id = 8, .stdMode = 255, .count = 8});
  CCtrlSplitWndQ* window = Open(&stack, 1, 4);
  EXPECT_EQ(window->GetSkinBase(), CCtrlSplitWndQ::kPlainSkin);
  EXPECT_EQ(EditText(window), "1");
  EXPECT_EQ(window->GetSlider()->GetRange(), 8);

  // "0" becomes "1" at the next frame; an empty text stays empty.
  window->GetEdit()->SetText("0");
  DrawFrame();
  EXPECT_EQ(EditText(window), "1");
  window->GetEdit()->SetText("");
  DrawFrame();
  EXPECT_EQ(EditText(window), "");

  // Steps: -1 stops at 1, +1 at the stack's count.
  window->GetEdit()->SetText("1");
  DrawFrame();
  Click(window->GetMinusButton());
  EXPECT_EQ(EditText(window), "1");
  window->GetEdit()->SetText("7");
  DrawFrame();
  Click(window->GetPlusButton());
  // From 7 the first click reaches 8, the size of the stack, and the second has to stay there.
  Click(window->GetPlusButton());
  EXPECT_EQ(EditText(window), "8");
  EXPECT_EQ(window->GetSlider()->GetPos(), 8);

  // The slider at 0 counts as 1.
  window->GetSlider()->SetPos(0);
  // Setting the position in code is followed by the notification a drag would send, with the
  // slider in lParam to name the sender.
  window->Msg(kNtScrollPos, 0, reinterpret_cast<LPARAM>(window->GetSlider()));
  EXPECT_EQ(EditText(window), "1");
  EXPECT_EQ(window->GetSlider()->GetPos(), 1);
}

TEST_F(SplitWnd, OkCarriesThePartAndClosesThroughTheRoot) {
  struct Case {
    const char* typed;
    int mouseState;
    int mouseCount;
    int left;  // on the stack
  };
  // Three of 8 leaves 5 in the slot with mouse state 3. Taking all 8 gives state 1 and empties the
  // slot, and 99 is cut to the same 8. An empty text takes nothing, yet the dialog still closes.
  const Case cases[] = {{"3", 3, 3, 5}, {"8", 1, 8, 0}, {"99", 1, 8, 0}, {"", 0, 0, 8}};
  for (const Case& c : cases) {
    // The cases share the mouse and the command list. Without clearing both, an earlier case's
    // close command would satisfy the search below.
    ClearMouse();
    root_->commands.clear();
    CGoodRecord& stack = Put(1, 4, {.id = 8, .stdMode = 255, .count = 8});
    CCtrlSplitWndQ* window = Open(&stack, 1, 4);
    window->GetEdit()->SetText(c.typed);
    Click(window->GetOkButton());
    EXPECT_EQ(Mouse().state, c.mouseState) << c.typed;
    if (c.mouseState != 0) {
      EXPECT_EQ(Mouse().good.Wire().count, c.mouseCount) << c.typed;
    }
    EXPECT_EQ(At(1, 4).IsEmpty() ? 0 : At(1, 4).Wire().count, c.left) << c.typed;
    const Command* close = FindCommand(CCtrlGoodIcon::kCmdSplitDialog);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->first, 0);
    EXPECT_EQ(FindCommand(3075), nullptr);
    CControl* control = window;
    root_->RemoveControl(&control);
  }
  // Splitting is local: no case sends a request to the server.
  EXPECT_TRUE(requests_.empty());
}

TEST_F(SplitWnd, BasketTargetTakesThePartOrReturnsItWhenFull) {
  CGoodRecord& stack = Put(1, 2, {.id = 9, .stdMode = 255, .count = 6, .price = 10});
  CCtrlSplitWndQ* window = Open(&stack, 1, 2);
  window->SetTarget(CCtrlSplitWndQ::kTargetBasket);
  window->GetEdit()->SetText("4");
  Click(window->GetOkButton());
  EXPECT_EQ(Mouse().state, 0);
  EXPECT_EQ(CCtrlGoodIcon::PackCount(13), 1);
  EXPECT_EQ(At(13, 0).Wire().count, 4);
  // The basket's total follows from the part alone: 4 pieces at 10 each make 40.
  EXPECT_EQ(GetActiveMall().GetGoldTotal(), 40u) << "the mall counts the basket anew";
  ASSERT_NE(FindCommand(876), nullptr);
  EXPECT_EQ(FindCommand(876)->first, 3);

  // A full basket: the part goes back onto its stack.
  CCtrlGoodIcon::PackCount(13) = CCtrlGoodIcon::FindPackMax(13);
  // The basket's count was just raised to its maximum without filling its slots, which is enough
  // to make it full. The stack holds 6 - 4 = 2 at this point, so the 1 split off has to come back
  // to give 2 again.
  CCtrlSplitWndQ* again = Open(&stack, 1, 2);
  again->SetTarget(CCtrlSplitWndQ::kTargetBasket);
  again->GetEdit()->SetText("1");
  Click(again->GetOkButton());
  EXPECT_EQ(Mouse().state, 0);
  EXPECT_EQ(At(1, 2).Wire().count, 2);
  GetActiveMall().ClearPushcart(false);
}

TEST_F(SplitWnd, TheLinkedSaleBuysTheChosenCountAndLeavesTheMouseEmpty) {
  LinkSaleRecord& record = GetLinkSaleRecord();
  Make(record.good, {.id = 31, .stdMode = 255, .count = 10, .price = 100});
  CCtrlSplitWndQ* window = Open(&record.good, CCtrlGoodIcon::kPackLinkSale, 0);
  // One message carries both the limit, 3, and the target, so the dialog knows before OK that it
  // is buying and not splitting.
  window->Msg(CCtrlGoodIcon::kCmdSplitLimit, 3, CCtrlSplitWndQ::kTargetLinkSale);
  window->GetEdit()->SetText("3");
  Click(window->GetOkButton());
  EXPECT_EQ(Mouse().state, 0) << "no part of an advertised good lands on the mouse";
  EXPECT_EQ(record.good.Wire().count, 10);
  const Command* buy = FindCommand(4441);
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->first, 0) << "the buy window closes";
  ASSERT_NE(FindCommand(CCtrlGoodIcon::kCmdSplitDialog), nullptr);
  // The linked sale record is global; zeroing the id keeps the good from showing up in later
  // tests.
  record.good.SetId(0);
}

TEST_F(SplitWnd, ShopStackShowsItsTotalInTheWarningColourAboveTheLimit) {
  std::vector<CGoodRecord>& shop = TalkRecord().m_goodsMenu;  // the NPC's goods list
  shop.resize(1);
  Make(shop[0], {.id = 9, .stdMode = 255, .count = 20, .price = 7});
  // The window is given a pointer into the vector, so the list must not be resized while the
  // dialog is open.
  CCtrlSplitWndQ* window = Open(&shop[0], 18, 0);
  EXPECT_EQ(window->GetSkinBase(), CCtrlSplitWndQ::kPriceSkin);
  window->SetLimit(3);
  const DWORD warning = g_pGameData->Palette(CTextColor::GetColorIndex(5));
  const int left = window->m_nScreenX + 215;
  const int top = window->m_nScreenY + 26;

  // The limit itself is still allowed: 3 shows no warning colour, 4 is the first count that does.
  window->GetEdit()->SetText("3");
  DrawFrame();
  EXPECT_EQ(CountColour(left, top, left + 40, top + 14, warning), 0);
  window->GetEdit()->SetText("4");
  DrawFrame();
  EXPECT_GT(CountColour(left, top, left + 40, top + 14, warning), 0);

  // OK still splits; a shop list closes with 3075 after the close.
  Click(window->GetOkButton());
  EXPECT_EQ(Mouse().state, 3);
  EXPECT_EQ(Mouse().good.Wire().count, 4);
  ASSERT_NE(FindCommand(3075), nullptr);
}

TEST_F(SplitWnd, SkinButtonsAndEditAreDrawn) {
  CGoodRecord& stack = Put(1, 0, {.id = 8, .stdMode = 255, .count = 8});
  CCtrlSplitWndQ* window = Open(&stack, 1, 0);
  Preload({136, 137, CCtrlButtonS::ButtonTexIndex(240), CCtrlButtonS::ButtonTexIndex(241),
           CCtrlButtonS::ButtonTexIndex(4), CCtrlButtonS::ButtonTexIndex(5)});
  DrawFrame();
  // The pixel offsets below are measured from the skin's corner and hold just for this skin, hence
  // the assertion on its width.
  ASSERT_EQ(window->m_nWidth, datakit::skins::kSplitWidth);
  const int x = window->m_nScreenX;
  const int y = window->m_nScreenY;
  EXPECT_NE(Pixel(x + 100, y + 115), rendertest::kBackground);  // the skin's body
  // +1 and -1 show their marks (white ink in the middle of a 16-pixel button).
  EXPECT_EQ(Pixel(x + 275 + 8, y + 50 + 7), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(x + 18 + 6, y + 50 + 7), 0xFFFFFFFFu);
  EXPECT_GT(Changed(x + 107, y + 26, x + 107 + 67, y + 26 + 12), 0);
}

// The root window keeps one dialog: opened by 827 unless a good is carried, given its limit
// by 1317 and closed by 827 with 0.
class RootSplit : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    main_ = std::make_unique<CMainWnd>();
    g_pControl = main_.get();
    main_->Msg(kCmdStageInGame, 0, 0);
  }
  // The main window is destroyed first, while the objects set up by the base fixture still exist.
  void TearDown() override {
    main_.reset();
    ItemsTest::TearDown();
  }
  CCtrlSplitWndQ* Dialog() { return static_cast<CCtrlSplitWndQ*>(main_->m_pSplitWnd); }
  std::unique_ptr<CMainWnd> main_;
};

TEST_F(RootSplit, OpensOneDialogTakesTheLimitAndCloses) {
  CGoodRecord& stack = Put(1, 7, {.id = 8, .stdMode = 255, .count = 8});
  // wParam packs the place of the good, slot in the high word and pack in the low: 7 << 16 | 1 is
  // slot 7 of pack 1. The mouse reports the same pair as its source below.
  main_->Msg(827, 7u << 16 | 1u, reinterpret_cast<LPARAM>(&stack));
  ASSERT_NE(Dialog(), nullptr);
  main_->Msg(1317, 5, 0);
  Dialog()->GetEdit()->SetText("2");
  Dialog()->OnOk();
  EXPECT_EQ(Mouse().srcPack, 1);
  EXPECT_EQ(Mouse().srcSlot, 7);
  main_->Msg(827, 0, 0);
  EXPECT_EQ(Dialog(), nullptr);

  // OK closes the dialog from inside its own handler.
  CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackMouse, 0);
  // The first part was returned to its stack beforehand, because 827 opens nothing while the mouse
  // carries a good.
  main_->Msg(827, 7u << 16 | 1u, reinterpret_cast<LPARAM>(&stack));
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->GetEdit()->SetText("3");
  Dialog()->Msg(kNtClicked, 0, reinterpret_cast<LPARAM>(Dialog()->GetOkButton()));
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(Mouse().good.Wire().count, 3);
  main_->Draw();  // the retired dialog goes

  // Carrying a good: nothing opens.
  main_->Msg(827, 7u << 16 | 1u, reinterpret_cast<LPARAM>(&stack));
  EXPECT_EQ(Dialog(), nullptr);
}

}  // namespace
}  // namespace itemstest
