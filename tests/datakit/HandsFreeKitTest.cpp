// The kit's hands-free and crafting tables read back by the client's own managers.
#include "HandsFreeKit.h"

#include <gtest/gtest.h>

#include "world/ACMethodMgr.h"
#include "world/XmlAutoPickMgr.h"

namespace {

TEST(HandsFreeKit, PickTableHasTwoTypesPotionsOfBothKindsAndBothPickStates) {
  CXmlAutoPickMgr settings;
  ASSERT_TRUE(settings.LoadXmlText(datakit::AutoPickTable()));
  // The types, potions and pick states are read after both the load and this call.
  settings.FillSettings();
  EXPECT_EQ(settings.GetTypes().size(), 2u);
  EXPECT_FALSE(settings.GetSemiDrugs(0).empty());
  EXPECT_FALSE(settings.GetSemiDrugs(1).empty());
  // One item that is off and one that is on: a table marking everything alike would fail one of
  // the two checks.
  EXPECT_EQ(settings.IsItemPickOn("石头"), 0);
  EXPECT_EQ(settings.IsItemPickOn("金创药"), 1);
}

TEST(HandsFreeKit, RecipeTableFillsEveryBookWithSourcesAndModels) {
  CACMethodMgr recipes;
  ASSERT_TRUE(recipes.LoadXmlText(datakit::AutoCompositeTable()));
  for (int book = 0; book < CACMethodMgr::kBooks; ++book) {
    ASSERT_EQ(recipes.GetBook(book).size(), 1u) << book;
    // The fatal size check above comes first because begin() of an empty book must not be
    // dereferenced. A book maps a key to a list of recipes, and the first recipe stands for the
    // book.
    const CACMethod& recipe = recipes.GetBook(book).begin()->second.front();
    EXPECT_TRUE(recipe.HasTarget());
    EXPECT_EQ(recipe.m_materials.size(), 2u);
    EXPECT_EQ(recipe.m_materials[1].m_kind, CACItem::kModel);
  }
  CACTipsMgr tips;
  ASSERT_TRUE(tips.LoadXmlText(datakit::ItemTipsTable()));
  EXPECT_EQ(tips.GetTip("鱼汤"), "热腾腾的鱼汤");
}

}  // namespace
