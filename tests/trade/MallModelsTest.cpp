// The newer mall model (page layouts, outfits, second shelf, purchase dialogs), the try-on
// previewer's placement of goods by standard mode, and the hot-item lists.
#include <gtest/gtest.h>

#include "support/MallFixture.h"
#include "gamedata/XmlSimItemMgr.h"
#include "trade/PreviewerGoods.h"

using namespace malltest;

namespace {

// Fixture for the newer mall model, which GetTradeHelperNew hands out by reference: the tests
// drive that shared object, not one of their own.
class NewMallTest : public MallTest {
 protected:
  CTradeHelperNew& mall = GetTradeHelperNew();
  void SetUp() override {
    MallTest::SetUp();
    SetUseNewMall(1);
  }
  // Takes the server's steps in order: a type list with one entry for the category and no featured
  // goods (the size 0), the request for that type, the goods with ids from 1 up, and last
  // InitShelf over the filled shelf.
  void ShelfOf(int category, int goods) {
    const std::string types = TypeGroup(static_cast<BYTE>(category), {1});
    mall.PrepareShelf(reinterpret_cast<const BYTE*>(types.data()), types.size(), 0);
    mall.SubmitType(category, 0, false);
    std::vector<GoodSpec> specs;
    for (int i = 1; i <= goods; ++i) specs.push_back(Good(static_cast<DWORD>(i), 2));
    FillShelf(specs);
    mall.InitShelf();
  }
};

TEST_F(NewMallTest, EachCategoryHasItsLayoutAndPages) {
  // Before a category is asked for, a page holds 1 good, not 0.
  EXPECT_EQ(mall.GetPerPage(), 1);
  // Page counts round up: 25 goods at 10 or at 12 a page both take 3 pages, 7 goods at 7 take
  // exactly 1, and an empty shelf has 0 pages.
  const struct {
    int category, goods, columns, rows, perPage, style, pages;
  } cases[] = {
      {1, 25, 2, 5, 10, CTradeHelperNew::kIconShelves, 3},
      {2, 25, 4, 3, 12, CTradeHelperNew::kClothShelves, 3},
      {5, 7, 1, 7, 7, CTradeHelperNew::kFunctionShelves, 1},
      {9, 0, 1, 7, 7, CTradeHelperNew::kFunctionShelves, 0},
  };
  for (const auto& c : cases) {
    ShelfOf(c.category, c.goods);
    EXPECT_EQ(mall.GetColumns(), c.columns) << c.category;
    EXPECT_EQ(mall.GetRows(), c.rows);
    EXPECT_EQ(mall.GetPerPage(), c.perPage);
    EXPECT_EQ(mall.GetStyle(), c.style);
    EXPECT_EQ(mall.GetPageCount(), c.pages);
  }
}

TEST_F(NewMallTest, OutfitsTakeWholeRecordsOnly) {
  // A record is 36 bytes, so 100 bytes hold two whole ones and 28 bytes of a third. The third's
  // first letter, at offset 72, is present, so reading the partial record would show 'c' in outfit
  // 2.
  std::string body(100, '\0');
  for (int i = 0; i < 3; ++i) body[static_cast<std::size_t>(36 * i)] = static_cast<char>('a' + i);
  // One byte short of a single record: nothing is taken.
  mall.SetCommendItems(reinterpret_cast<const BYTE*>(body.data()), 35);
  EXPECT_EQ(mall.GetOutfit(0).name[0], '\0');
  mall.SetCommendItems(reinterpret_cast<const BYTE*>(body.data()), body.size());
  EXPECT_EQ(mall.GetOutfit(0).name[0], 'a');
  EXPECT_EQ(mall.GetOutfit(1).name[0], 'b');
  EXPECT_EQ(mall.GetOutfit(2).name[0], '\0');
}

TEST_F(NewMallTest, TheBasketOpensTheDialogOfTheShelfItCameFrom) {
  ShelfOf(1, 3);
  mall.ShelfToPushcart(1, 0);
  ASSERT_NE(FindCommand(4432), nullptr);
  EXPECT_EQ(FindCommand(4432)->first, 1);
  EXPECT_EQ(FindCommand(4432)->second, 0);
  EXPECT_NE(FindCommand(4430), nullptr);
  // Clearing with true gives the goods back, so the shelf slot reads its count of 2 again.
  mall.ClearPushcart(true);
  EXPECT_EQ(Shelf()[0].Wire().count, 2);
  // A double-click on the second shelf buys from pack 37 through the cut-price dialog.
  const std::string records = GoodWireBytes(50, 0, 1, 30);
  mall.SetSecondShelf(reinterpret_cast<const BYTE*>(records.data()), 1);
  CCtrlGoodIcon* icon = Icon(CTradeHelperNew::kSecondShelfPack, 0);
  icon->m_nDClickOper = 6;
  icon->OtherDClickOper();
  ASSERT_NE(FindCommand(4433), nullptr);
  EXPECT_EQ(Basket(0).Wire().id, 50u);
  EXPECT_EQ(Basket(0).GetSrcPack(), 37u);
  EXPECT_TRUE(mall.GetSecondShelf()[0].IsEmpty());  // its only piece is in the basket
  mall.ClearPushcart(true);
  EXPECT_EQ(mall.GetSecondShelf()[0].Wire().id, 50u);
}

// The buy menu's flags belong to the classic model: the newer one asks with flag B 0, and 1
// when it toggles the order.
TEST_F(NewMallTest, TheNewerModelAsksWithItsOwnOrderFlag) {
  // Both classic flags are set to 1, so a newer model that read them would send 1 in the untoggled
  // pass, where 0 is expected.
  GetTradeHelper().SetMenuFlags(1, 1);
  ShelfOf(1, 1);
  for (const bool toggle : {false, true}) {
    // ShelfOf has already sent a type request, and so has the pass before; without the clearing,
    // the list would not hold exactly one.
    requests_.clear();
    mall.SubmitType(1, 0, toggle);
    ASSERT_EQ(RequestIds(), std::vector<int>{1015});
    EXPECT_EQ(requests_[0].Byte(10), toggle ? 1 : 0);
  }
  // The classic model outlives the test, so its flags are put back.
  GetTradeHelper().SetMenuFlags(0, 0);
}

TEST_F(NewMallTest, TheTryOnListHoldsTheBagGoodsAFigureCanWear) {
  // The goods of modes 28 and 51 are listed and the one of mode 5 is left out. The list closes up
  // over the gaps between bag cells, so id 3 from cell 40 comes second.
  Put(47, 0, {1, 28, 1});
  Put(47, 3, {2, 5, 1});
  Put(47, 40, {3, 51, 1});
  mall.PrepareShelf(nullptr, 0, 0);
  ASSERT_EQ(mall.GetTryOnList().size(), 2u);
  EXPECT_EQ(mall.GetTryOnList()[1].Wire().id, 3u);
  EXPECT_EQ(CCtrlGoodIcon::FindPackMax(CTradeHelperNew::kTryOnPack), 2);
  mall.Clear();
  EXPECT_TRUE(mall.GetTryOnList().empty());
}

// ---- The try-on previewer ----

class PreviewerTest : public MallTest {
 protected:
  CPreviewerGoods previewer;
  CGoodRecord good;
  // The default shape has two different bytes, so looks read in the wrong byte order would not
  // match.
  void Make(WORD stdMode, WORD shape = 0x0102) {
    itemstest::ItemsTest::Make(good, {1, stdMode, 1, 100, shape, 10});
  }
};

TEST_F(PreviewerTest, StandardModesPlaceTheGood) {
  previewer.SetFigure(0, 1);
  // A sexNeed of -1 means the good asks for no particular sex; the figure here has sex 1, so only
  // modes 24 and 28 ask for another, sex 0.
  const struct {
    WORD stdMode;
    int target, layer, looks, sexNeed;
  } cases[] = {
      {24, 0, 5, 0x0102, 0}, {28, 0, 2, 0x0102, 0}, {29, 0, 2, 0x0102, -1}, {33, 0, 5, 0x0102, -1},
      {34, 0, 9, 0x0102, -1}, {35, 0, 10, 0x0102, -1}, {36, 1, 254, 0x0102, -1}, {37, 0, 4, 0x0102, -1},
      {48, 1, 10, 0x0102, -1}, {209, 2, 10, 7, -1}, {248, 2, 10, 0x0102, -1}, {5, 3, 255, 0x0102, -1},
  };
  for (const auto& c : cases) {
    Make(c.stdMode);
    // Each good gets AC1 7, yet only mode 209 takes its looks from it; the others keep the shape.
    good.SetAC1(7);
    const CPreviewerGoods::CheckResult r = previewer.CheckPreview(good);
    EXPECT_EQ(r.target, c.target) << c.stdMode;
    EXPECT_EQ(r.layer, c.layer) << c.stdMode;
    // Modes 36 and 5 give 254 and 255 here, and their looks are not compared.
    if (r.layer < 254) {
      EXPECT_EQ(r.looks, c.looks) << c.stdMode;
    }
    EXPECT_EQ(r.need.sex, c.sexNeed) << c.stdMode;
  }
  // A sex-0 figure: 29 and 33 need sex 1, 24 and 28 need nothing.
  previewer.SetFigure(0, 0);
  for (WORD mode : {29, 33}) {
    Make(mode);
    EXPECT_EQ(previewer.CheckPreview(good).need.sex, 1) << mode;
  }
  Make(24);
  EXPECT_FALSE(previewer.CheckPreview(good).need.Check(3));
}

TEST_F(PreviewerTest, NeedBytesAndPetKindsSetRequirements) {
  previewer.SetFigure(2, 0);
  Make(37);
  good.SetNeed(3);  // profession 2 + 1: fits
  good.SetSex(2);   // sex 1
  CPreviewerGoods::CheckResult r = previewer.CheckPreview(good);
  EXPECT_EQ(r.need.job, CPreviewerGoods::kNoJob);
  EXPECT_EQ(r.need.sex, 1);
  // The need byte is the profession plus one: 5 asks for profession 4, and the figure has 2, so
  // the need stays set.
  good.SetNeed(5);
  EXPECT_EQ(previewer.CheckPreview(good).need.job, 4);
  Make(51);
  // For mode 51, AC1 names the pet the good needs.
  good.SetAC1(12);
  r = previewer.CheckPreview(good);
  EXPECT_EQ(r.need.pet, 12);
  EXPECT_TRUE(r.need.Check(2));
  EXPECT_FALSE(r.need.Check(0));
}

TEST_F(PreviewerTest, AMismatchShowsTheFittingFigureUntilAFittingGoodIsTried) {
  previewer.SetFigure(0, 1);
  Make(24);
  previewer.PreviewItem(good);
  // The figure was set to sex 1, but a mode 24 good needs sex 0, so the preview changes sex to
  // show it.
  EXPECT_EQ(previewer.GetSex(), 0);
  EXPECT_EQ(previewer.MismatchLine(), "与当前性别不符");
  EXPECT_EQ(previewer.GetLayer(0, 5), 0x0102);
  Make(37, 0x0304);
  previewer.PreviewItem(good);
  // Mode 37 has no sex need, so the figure returns to its own sex 1 and the mismatch line goes.
  EXPECT_EQ(previewer.GetSex(), 1);
  EXPECT_TRUE(previewer.MismatchLine().empty());
  EXPECT_EQ(previewer.GetLayer(0, 4), 0x0304);
  // A pet good without a pet changes nothing.
  Make(36);
  previewer.PreviewItem(good);
  EXPECT_EQ(previewer.GetView(), 0);
  EXPECT_EQ(previewer.GetLayer(1, 9), 0);
  EXPECT_STREQ(GetStoreName(2), "回收站");
  EXPECT_EQ(GetStoreName(3), nullptr);
}

// ---- Hot items ----

TEST_F(MallTest, HotItemListsReadWholeRecordsOnly) {
  // Each record takes 11 bytes: a two-byte index, one byte and two four-byte numbers. Fifteen make
  // 165 bytes, and the 7 after them are too few for a sixteenth.
  std::string body;
  for (WORD index = 1; index <= 15; ++index) {
    body += Bytes(index);
    body += static_cast<char>(2);
    body += Bytes(DWORD{100u * index});
    body += Bytes(DWORD{4});
  }
  body += std::string(7, '\x01');  // a record cut short
  g_HotItemMgr.ParseIndex(0, reinterpret_cast<const BYTE*>(body.data()), body.size());
  EXPECT_EQ(g_HotItemMgr.GetCount(0), 15);
  EXPECT_EQ(g_HotItemMgr.GetIndex(0, 14), 15);
  // A place past the end, a negative place and a list not filled here all answer 0, which no
  // record uses, as the indexes start at 1.
  EXPECT_EQ(g_HotItemMgr.GetIndex(0, 15), 0);
  EXPECT_EQ(g_HotItemMgr.GetIndex(0, -1), 0);
  EXPECT_EQ(g_HotItemMgr.GetIndex(2, 0), 0);
  // Ten bytes are one short of a record, so the second list stays empty.
  g_HotItemMgr.ParseIndex(1, reinterpret_cast<const BYTE*>(body.data()), 10);
  EXPECT_EQ(g_HotItemMgr.GetCount(1), 0);
}

}  // namespace
