// The wardrobe window: the shelves' pages, the bag list's pages and put-in buttons, the main
// tabs eight at a time with their shares, the read-only views of another player's wardrobe and
// of a closet in another player's house, the shelf buttons' requests, the figure's turns, the
// root's command 904 and the flag the system close reads; and the inspection window and the
// item popup drawn.
#include "support/ItemsFixture.h"
#include "WardrobeBodies.h"
#include "gamedata/OPInfo.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HouseMiscMgr.h"
#include "items/ClothesMgr.h"
#include "items/ClothesWnd.h"
#include "items/OtherPlayerWndQ.h"
#include "items/CtrlTip.h"
#include "ui/ButtonS.h"
#include "ui/RadioGroup.h"

namespace itemstest {
namespace {

// Runs the wardrobe, inspection and item popup windows against hand-built data and checks which
// controls show and which requests or commands a click sends. Most wardrobe tests first feed a
// menu body and an item body to the global clothes manager, then open the window over that data,
// since it shows what the manager holds. Clicks are delivered as notifications, and the results
// are read back from the window, the previewer, the recorded requests or the loaded textures. The
// clothes, home and house managers are globals shared by the tests, so each test must leave them
// emptied.
class WardrobeWnd : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    CClothesMgr::InstallPacks();
    g_ClothesMgr.ParseMenu(nullptr, 0);
  }
  void TearDown() override {
    // The window tree goes first, while the managers still hold their data, so that no open window
    // outlives the records it shows.
    root_.reset();
    g_ClothesMgr.ParseMenu(nullptr, 0);
    g_HomeDetailMgr.Property().Clear();
    g_HouseMiscMgr.Clear();
    ItemWindowsTest::TearDown();
  }
  void Menu(const WardrobeBody& body) { g_ClothesMgr.ParseMenu(body.Data(), body.Size()); }
  void Items(const WardrobeBody& body) { g_ClothesMgr.ParseItems(body.Data(), body.Size()); }
  // The notification goes straight to the given control, with no hit test and no check that the
  // button is shown. The first argument must therefore be the control that handles the button: the
  // window for paging and put-in buttons, the shelf itself for its own buttons.
  void Click(CControl* window, CControl* button) { window->Msg(kNtClicked, 0, reinterpret_cast<LPARAM>(button)); }
  // A null control counts as not shown, so EXPECT_FALSE(Shown(x)) also passes for a button that
  // was never created. Only the control's own flag is read, not its parents'.
  static bool Shown(const CControl* control) { return control != nullptr && control->m_bShow != 0; }
  // Thirteen collected items in one main type.
  void ThirteenItems() {
    Menu(WardrobeBody().Main(1, "上衣"));
    WardrobeBody items;
    items.Main(1);
    // Each item gets a key of its own, equal to its id, so the thirteen stay separate entries:
    // twelve fill the first page and id 13 is left for the second.
    for (DWORD id = 1; id <= 13; ++id) items.Key(static_cast<WORD>(id)).Item(id);
    Items(items);
  }
};

TEST_F(WardrobeWnd, ShelvesPageByTwelve) {
  ThirteenItems();
  auto* window = Open<CClothesWnd>();
  EXPECT_EQ(window->ShelfPageCount(), 2);
  // The page index counts from 0 and the text from 1, so index 0 of 2 reads "1 / 2". With no pages
  // at all the text is "0 / 0", not "1 / 0", as checked below.
  EXPECT_EQ(CClothesWnd::PageText(window->GetShelfPage(), 2), "1 / 2");
  EXPECT_NE(window->GetShelf(11)->GetGood(), nullptr);
  EXPECT_TRUE(Shown(window->GetShelf(0)->m_pWear));
  EXPECT_FALSE(Shown(window->GetShelf(0)->m_pBuy));
  Click(window, window->m_pShelfNext);
  EXPECT_EQ(window->GetShelfPage(), 1);
  ASSERT_NE(window->GetShelf(0)->GetGood(), nullptr);
  EXPECT_EQ(window->GetShelf(0)->GetGood()->Wire().id, 13u);
  EXPECT_EQ(window->GetShelf(1)->GetGood(), nullptr);
  EXPECT_FALSE(Shown(window->GetShelf(1)->m_pWear));
  Click(window, window->m_pShelfNext);  // no third page
  EXPECT_EQ(window->GetShelfPage(), 1);
  EXPECT_EQ(CClothesWnd::PageText(0, 0), "0 / 0");
  DrawFrame();
}

TEST_F(WardrobeWnd, ShelfButtonsMoveWearAndPreview) {
  Menu(WardrobeBody().Main(1, "M"));
  // The 0x40 marks item 6 as not collected: its shelf offers Buy, while item 5, without the mark,
  // offers Wear.
  Items(WardrobeBody().Main(1).Key(1).Item(5, 28).Key(2).Item(6, 28, 0x40));
  auto* window = Open<CClothesWnd>();
  CClothesWnd::CCtrlClothesShelf* owned = window->GetShelf(0);
  CClothesWnd::CCtrlClothesShelf* missing = window->GetShelf(1);
  EXPECT_TRUE(Shown(missing->m_pBuy));
  EXPECT_FALSE(Shown(missing->m_pWear));
  Click(owned, owned->m_pWear);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.id, 1000);
  EXPECT_EQ(requests_[0].Byte(6), 32);  // from the wardrobe
  EXPECT_EQ(requests_[0].Byte(7), 4);   // to the worn equipment
  // A move still pending would hold back the take-out request, so the first one is got out of the
  // way here.
  NextMove();
  Click(owned, owned->m_pTakeOut);
  ASSERT_EQ(requests_.size(), 2u);
  // Place 1 is the bag, the same number the bag list test fills with Put and finds as the source
  // of its request.
  EXPECT_EQ(requests_[1].Byte(7), 1);
  Click(owned, owned->m_pPreview);
  EXPECT_EQ(g_ClothesMgr.GetPreviewer().GetLastChange().part, 4);
  Click(missing, missing->m_pBuy);
  const Command* close = FindCommand(904);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->first, 0);
}

TEST_F(WardrobeWnd, BagListShowsFittingItemsNineAPageAndPutsThemIn) {
  for (int slot = 0; slot < 12; ++slot)
    Put(1, slot, {.id = 300 + static_cast<DWORD>(slot), .stdMode = static_cast<WORD>(slot < 10 ? 28 : 10)});
  auto* window = Open<CClothesWnd>();
  // Slots 0 to 9 hold mode 28, which fits; slots 10 and 11 hold mode 10 and are left out. Ten
  // goods at nine a page leave one for the second page.
  EXPECT_EQ(window->GetBagCount(), 10);
  EXPECT_TRUE(Shown(window->GetPutIn(8)));
  Click(window, window->m_pBagNext);
  EXPECT_EQ(window->GetBagPage(), 1);
  EXPECT_TRUE(Shown(window->GetBagIcon(0)));
  // The icon carries the good's bag slot, not its position on the page: position 0 of page 1 is
  // slot 9.
  EXPECT_EQ(window->GetBagIcon(0)->GetIndex(), 9);
  EXPECT_FALSE(Shown(window->GetBagIcon(1)));
  EXPECT_FALSE(Shown(window->GetPutIn(1)));
  Click(window, window->GetPutIn(0));
  ASSERT_EQ(requests_.size(), 1u);
  // The good in slot 9 has id 300 + 9 = 309. The bytes after it give the source place 1, the
  // target 32 (the wardrobe) and the source slot 9.
  EXPECT_EQ(requests_[0].header.value, 309);
  EXPECT_EQ(requests_[0].Byte(6), 1);
  EXPECT_EQ(requests_[0].Byte(7), 32);
  EXPECT_EQ(requests_[0].Byte(8), 9);
  // A pending move holds the next one back.
  Click(window, window->GetPutIn(0));
  EXPECT_EQ(requests_.size(), 1u);
}

TEST_F(WardrobeWnd, MainTabsEightAtATimeWithTheirShares) {
  WardrobeBody menu;
  for (DWORD id = 1; id <= 20; ++id) menu.Main(id, "T");
  Menu(menu);
  Items(WardrobeBody().Main(1).Key(1).Item(1).Key(2).Item(2).Key(3).Item(3, 28, 0x40));
  auto* window = Open<CClothesWnd>();
  EXPECT_EQ(window->GetMainTabs()->GetRadioCount(), 8);
  // Two of the three items are collected, the third bearing the 0x40 mark: 2 / 3 = 66.67%.
  EXPECT_STREQ(window->GetMainTabs()->GetRadio(0)->GetAppText(), "收集度 66.67%");
  EXPECT_TRUE(Shown(window->m_pRightArrow));
  EXPECT_FALSE(Shown(window->m_pLeftArrow));
  Click(window, window->m_pRightArrow);
  Click(window, window->m_pRightArrow);
  // Each click moves on by eight, 0 to 8 to 16, which leaves 20 - 16 = 4 tabs and nothing further
  // to the right.
  EXPECT_EQ(window->GetFirstMain(), 16);
  EXPECT_EQ(window->GetMainTabs()->GetRadioCount(), 4);
  EXPECT_FALSE(Shown(window->m_pRightArrow));
  EXPECT_TRUE(Shown(window->m_pLeftArrow));
}

TEST_F(WardrobeWnd, AnotherPlayersWardrobeIsOnlyShown) {
  ThirteenItems();
  // This good would fit the wardrobe, so the empty bag list below comes from the foreign owner id
  // and not from an empty bag.
  Put(1, 0, {.id = 5, .stdMode = 28});
  auto* window = Open<CClothesWnd>(DWORD{4242});
  for (int i = 0; i < CClothesWnd::kShelves; ++i) {
    CClothesWnd::CCtrlClothesShelf* shelf = window->GetShelf(i);
    EXPECT_FALSE(Shown(shelf->m_pWear) || Shown(shelf->m_pTakeOut) || Shown(shelf->m_pBuy) || Shown(shelf->m_pPreview));
  }
  for (int n = 0; n < CClothesWnd::kBagIcons; ++n) EXPECT_FALSE(Shown(window->GetPutIn(n)));
  EXPECT_FALSE(Shown(window->m_pBagNext));
  EXPECT_EQ(window->GetBagCount(), 0);
  EXPECT_EQ(g_ClothesMgr.GetOwnerId(), 4242u);
}

TEST_F(WardrobeWnd, ClosetInAnotherPlayersHouseTakesNothing) {
  ThirteenItems();
  g_ClothesMgr.SetKind(1);
  Put(1, 0, {.id = 5, .stdMode = 28});
  // Standing at another player's house.
  g_HomeDetailMgr.Property().owner = "张三";
  ASSERT_EQ(g_HouseMiscMgr.UpdateWndOperPrivacy(), CHouseMiscMgr::kOutsideOther);
  auto* window = Open<CClothesWnd>();
  EXPECT_FALSE(Shown(window->GetShelf(0)->m_pWear));
  EXPECT_EQ(window->GetShelf(0)->m_pBuy, nullptr);  // a closet sells nothing
  EXPECT_FALSE(Shown(window->GetPutIn(0)));
  EXPECT_STREQ(window->GetText(), (std::string(g_ClothesMgr.GetPreviewer().GetName()) + "的衣柜").c_str());
  // Menu, items and bag stay as they are for the second half; only the owner's name is cleared, so
  // that alone brings the buttons back.
  root_->RemoveControl(reinterpret_cast<CControl**>(&window));
  g_HomeDetailMgr.Property().owner.clear();
  ASSERT_EQ(g_HouseMiscMgr.UpdateWndOperPrivacy(), CHouseMiscMgr::kOutside);
  window = Open<CClothesWnd>();
  EXPECT_TRUE(Shown(window->GetShelf(0)->m_pWear));
  EXPECT_TRUE(Shown(window->GetPutIn(0)));
}

// Turned to the pet, the preview shows the pet picture of the expression previewed on the
// figure: package 6 from number 6000.
TEST_F(WardrobeWnd, ThePetViewShowsThePictureOfThePreviewedExpression) {
  Open<CClothesWnd>();
  CLooksPreviewer& previewer = g_ClothesMgr.GetPreviewer();
  CGoodRecord expression;
  expression.SetId(1);
  expression.SetStdMode(34);
  expression.SetShape(0x0007);
  previewer.PreviewItem(expression);
  const int picture = previewer.GetExtra(0);
  // With picture 0 the lookups below would not tell the expression's picture from the base number.
  ASSERT_NE(picture, 0);
  previewer.SetMode(1);
  DrawFrame();
  // The texture key holds the package in its high 16 bits and the picture number in the low ones:
  // picture 7 would be (6 << 16) | 6007.
  EXPECT_NE(textures_->FindTex(0, (6u << 16) | static_cast<DWORD>(6000 + picture)), 0);
  EXPECT_EQ(textures_->FindTex(0, (6u << 16) | static_cast<DWORD>(60000 + picture)), 0);
}

TEST_F(WardrobeWnd, TurnsWrapAndTheFlagFollowsTheWindow) {
  auto* window = Open<CClothesWnd>();
  EXPECT_TRUE(g_bClothesWndOpen);
  CLooksPreviewer& previewer = g_ClothesMgr.GetPreviewer();
  previewer.SetDirection(0);
  Click(window, window->m_pTurnRight);
  // The eight directions run from 0 to 7 and wrap both ways: a right turn takes one off, 0 to 7,
  // and a left turn adds one, 7 back to 0.
  EXPECT_EQ(previewer.GetDirection(), 7);
  Click(window, window->m_pTurnLeft);
  EXPECT_EQ(previewer.GetDirection(), 0);
  DrawFrame();
  root_->RemoveControl(reinterpret_cast<CControl**>(&window));
  EXPECT_FALSE(g_bClothesWndOpen);
}

TEST_F(WardrobeWnd, InspectionShowsPairedSlotsAndVisitsClose) {
  OPInfoRecord record{};
  // Only the five letters are copied; the zeroed record supplies the terminator.
  std::memcpy(record.texts, "Alice", 5);
  const DWORD id = 777;
  // The player's id lies at byte 20 of the record, and the wardrobe visit below sends it back as
  // its value.
  std::memcpy(reinterpret_cast<BYTE*>(&record) + 20, &id, sizeof id);
  ASSERT_TRUE(client_->m_opInfo.Assign(&record, sizeof record));
  Put(15, 11, {.id = 40, .stdMode = 15});
  auto* window = Open<COtherPlayerWndQ>();
  EXPECT_FALSE(window->GetSlotIcon(4)->GetGood() != nullptr && !window->GetSlotIcon(4)->GetGood()->IsEmpty());
  EXPECT_TRUE(Shown(window->GetSlotIcon(11)));
  // Slots 4 and 11 are a pair in one column. Only 11 is filled, so it must show although its
  // partner is empty.
  EXPECT_EQ(window->GetSlotIcon(11)->m_nX, window->GetSlotIcon(4)->m_nX);
  EXPECT_EQ(window->GetStatusWord(), 0u);  // not on the map
  DrawFrame();
  Click(window, window->m_pWardrobe);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.id, 291);
  EXPECT_EQ(requests_[0].header.value, 777);
  Click(window, window->m_pGarden);
  ASSERT_EQ(requests_.size(), 2u);
  // The garden visit names the player by text in the body, whereas the wardrobe visit goes by id.
  EXPECT_EQ(requests_[1].header.id, 884);
  EXPECT_EQ(requests_[1].header.at6, 4);
  EXPECT_EQ(requests_[1].body, "Alice");
  EXPECT_NE(FindCommand(4453), nullptr);
  EXPECT_NE(FindCommand(4353), nullptr);
}

TEST_F(WardrobeWnd, ItemPopupTakesItsDescriptionsSize) {
  CGoodRecord good;
  good.SetId(3);
  good.SetStdMode(10);
  good.SetName("长剑");
  auto* popup = Open<CItemPropWnd>(&good);
  EXPECT_EQ(popup->GetRecord().Wire().id, 3u);
  // The height follows the description: a tip 200 high gives a popup of 217.
  EXPECT_EQ(popup->m_nHeight, popup->GetTip()->m_nHeight + 17);
  ASSERT_NE(popup->m_pCloseBtn, nullptr);
  EXPECT_EQ(popup->m_pCloseBtn->m_nX, popup->m_nWidth - 20);
  DrawFrame();
}

}  // namespace
}  // namespace itemstest
