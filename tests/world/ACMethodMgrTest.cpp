// Crafting recipes: counts, maxima, conditions, the request and the configuration file.
#include "support/CurrentPet.h"
#include "support/HandsFreeFixture.h"
#include "world/ACMethodMgr.h"

namespace {

using handsfree::HandsFreeFixture;

// Two books' worth of skills appear here, but the tests expect only the cooking recipes to be
// kept. Within the soups, index 0 is the fish soup, which asks for level 2, and index 1 is the
// meat soup, which yields 3. The fried rice needs 0 of its only material, an edge case for the
// maximum.
constexpr const char* kRecipes =
    "<Composite>"
    "<equation SkillName=\"烹饪\" ItemType=\"汤\" SkillLvl=\"2\">"
    "<target iNum=\"1\">鱼汤</target><source iNum=\"2\">鱼</source><model iNum=\"1\">盐</model></equation>"
    "<equation SkillName=\"烹饪\" ItemType=\"汤\"><target iNum=\"3\">肉汤</target><source iNum=\"2\">肉</source>"
    "<source iNum=\"1\">盐</source></equation>"
    "<equation SkillName=\"烹饪\" ItemType=\"饭\"><target iNum=\"1\">炒饭</target><source iNum=\"0\">米</source>"
    "</equation>"
    "<equation SkillName=\"钓鱼\" ItemType=\"汤\"><target iNum=\"1\">怪汤</target></equation>"
    "</Composite>";

// Each text is followed by a zero byte. A complete entry has five: skill, item type, product,
// watched material and its count, the last written as digits.
std::string Entry(std::initializer_list<const char*> texts) {
  std::string out;
  for (const char* text : texts) {
    out += text;
    out += '\0';
  }
  return out;
}

// The header takes 20 bytes, four letters and four DWORDs in memory order. The entry count and the
// size are passed apart from the body, so a case can make them disagree with it.
std::string File(int entries, const std::string& body, DWORD size) {
  std::string out = "VRAC";
  for (DWORD v : {DWORD{0x01000000}, static_cast<DWORD>(entries), DWORD{5}, size})
    out.append(reinterpret_cast<const char*>(&v), 4);
  return out + body;
}

class ACMethodTest : public HandsFreeFixture {
 protected:
  void SetUp() override {
    HandsFreeFixture::SetUp();
    ASSERT_TRUE(mgr.LoadXmlText(kRecipes));
    // The craft request carries this pet number in its header, where a later test looks for it.
    Self().m_record.petId = 900;
    PutCurrentPet({PetSkillWord(10, 3)});  // cooking at level 3; the skill table lets it pass
  }
  // The reference points into the manager's own list, so changes through it stay in the recipe.
  // The index must be below the number of recipes of that type, as nothing checks it here.
  CACMethod& Recipe(const char* type, int index) {
    auto it = mgr.GetBook(0)[type].begin();
    std::advance(it, index);
    return *it;
  }
  void Stack(int slot, DWORD id, const char* name, WORD count) {
    Put(CCtrlGoodIcon::kPackWholeBag, slot, {.id = id, .name = name, .stdMode = 260, .count = count});
  }
  CACMethodMgr mgr;
};

TEST_F(ACMethodTest, BooksSkipUnknownSkillsAndKeepFileOrder) {
  // The fishing recipe also has the soup type, so a count of 2 and not 3 shows that it was left
  // out.
  EXPECT_EQ(mgr.GetBook(0)["汤"].size(), 2u);
  EXPECT_EQ(Recipe("汤", 1).m_target.m_name, "肉汤");
  EXPECT_EQ(Recipe("汤", 0).m_materials[1].m_kind, CACItem::kModel);
  for (int book = 1; book < CACMethodMgr::kBooks; ++book) EXPECT_TRUE(mgr.GetBook(book).empty());
}

TEST_F(ACMethodTest, MaximumIsTheScarcestMaterialTimesTheYield) {
  Stack(0, 1, "肉", 3);
  Stack(1, 2, "肉", 2);
  Stack(2, 3, "盐", 3);
  // The bag is counted first, because CalMax takes no arguments and works from these counts. The
  // two stacks of meat add up to 5.
  mgr.EnumPackage();
  EXPECT_EQ(mgr.GetBagCounts().at("肉").count, 5);
  Recipe("汤", 1).m_target.m_iNum = 1;
  // Meat allows 5 / 2 = 2 rounds and salt 3 / 1 = 3, so the meat decides. A yield of 1 gives 2
  // pieces, and a yield of 3 gives 6.
  EXPECT_EQ(Recipe("汤", 1).CalMax(), 2);
  Recipe("汤", 1).m_target.m_iNum = 3;
  EXPECT_EQ(Recipe("汤", 1).CalMax(), 6);
  EXPECT_EQ(Recipe("饭", 0).CalMax(), 0);  // a material needed 0 times
  EXPECT_EQ(Recipe("汤", 0).CalMax(), 0);  // no fish
}

TEST_F(ACMethodTest, CraftSendsEveryStackOfEachMaterial) {
  Stack(0, 11, "鱼", 1);
  Stack(1, 12, "鱼", 1);
  Stack(2, 13, "鱼", 5);
  Stack(3, 14, "盐", 2);
  mgr.EnumPackage();
  ASSERT_TRUE(Recipe("汤", 0).DoComposite());
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].header.id, 1299);
  EXPECT_EQ(static_cast<DWORD>(requests[0].header.value), 900u);
  // The body starts with the number of stacks, 4, followed by their item numbers. Two fish would
  // be enough for one soup, yet all three stacks of fish are listed.
  const DWORD expected[] = {4, 11, 12, 13, 14};
  EXPECT_EQ(requests[0].body, std::string(reinterpret_cast<const char*>(expected), sizeof expected));

  // A pet that knows the skill below the recipe's level crafts nothing.
  PutCurrentPet({PetSkillWord(10, 1)});
  // The fish soup asks for level 2 and the pet now has level 1, so the call fails although the
  // materials are there.
  EXPECT_FALSE(Recipe("汤", 0).DoComposite());
}

TEST_F(ACMethodTest, ConditionalRecipeCraftsOnlyWhenTheModeAsks) {
  CACMethod& soup = Recipe("汤", 1);
  soup.ChangeActive();
  // The recipe is made active first, and then the entry sets it to watch for 10 pieces of meat.
  ASSERT_EQ(mgr.SetConfig({{"肉汤", {"肉", 10}}}), 1);
  Stack(0, 1, "肉", 9);
  Stack(1, 2, "盐", 5);
  for (int mode : {1, 2}) {
    mgr.SetMode(mode);
    mgr.PackageUpdate();
  }
  EXPECT_TRUE(requests.empty());  // 9 of 10
  // Using slot 0 again brings the meat to exactly 10, which meets the condition. Mode 1 still
  // sends nothing, and only the update in mode 3 makes the request.
  Stack(0, 1, "肉", 10);
  mgr.SetMode(1);
  mgr.PackageUpdate();
  EXPECT_TRUE(requests.empty());
  mgr.SetMode(3);
  mgr.PackageUpdate();
  EXPECT_EQ(RequestIds(), std::vector<int>{1299});
}

TEST_F(ACMethodTest, ConfigurationRoundTripAndRefusals) {
  Recipe("汤", 1).ChangeActive();
  Recipe("饭", 0).ChangeActive();
  mgr.SetConfig({{"肉汤", {"肉", 12}}, {"炒饭", {"米", 3}}});
  ASSERT_EQ(mgr.SaveConfigFile("小明"), 0);
  EXPECT_EQ(mgr.SaveConfigFile(nullptr), -2);
  // A name that would lead out of the folder is refused, with a different code from the null name.
  EXPECT_EQ(mgr.SaveConfigFile("../x"), -1);

  // The saved entries name recipes by their texts, so the second manager needs the same recipes
  // loaded before it can find them.
  CACMethodMgr other;
  ASSERT_TRUE(other.LoadXmlText(kRecipes));
  EXPECT_EQ(other.LoadConfigFile("小明"), 1);
  ASSERT_EQ(other.GetActive().size(), 2u);
  EXPECT_EQ(other.GetActive()[0]->m_watchName, "肉");
  EXPECT_EQ(other.GetActive()[0]->m_nWatchCount, 12);
  // Loading the same file into this manager a second time is refused.
  EXPECT_EQ(other.LoadConfigFile("小明"), -8);
}

TEST_F(ACMethodTest, ReaderStopsAtBadEntriesAndTheBodysEnd) {
  const std::string good = Entry({"烹饪", "汤", "肉汤", "肉", "4"});
  const std::string missing = Entry({"烹饪", "汤", "无此汤", "肉", "4"});
  // An error does not undo the entries read before it: with a count of 3 but one entry in the
  // body, the result is -5 and one recipe is active. An entry whose product is unknown is passed
  // over without an error.
  struct Case {
    std::string bytes;
    int result;
    std::size_t active;
  } cases[] = {
      {File(2, missing + good, static_cast<DWORD>((missing + good).size())), 1, 1},
      {File(3, good, static_cast<DWORD>(good.size())), -5, 1},                   // the count lies
      {File(1, good, 0x200000), -5, 0},                                           // body too large
      {File(2, good + Entry({"钓鱼", "汤", "a", "b", "1"}), 200), -5, 1},        // unknown skill
      {File(1, Entry({"烹饪", "粥", "a", "b", "1"}), 20), -6, 0},
      {File(1, good, static_cast<DWORD>(good.size())).replace(0, 4, "CARV"), -5, 0},
  };
  for (const Case& c : cases) {
    // Every case gets its own manager, so the active list starts out empty.
    CACMethodMgr fresh;
    ASSERT_TRUE(fresh.LoadXmlText(kRecipes));
    EXPECT_EQ(fresh.ApplyConfig(reinterpret_cast<const BYTE*>(c.bytes.data()), c.bytes.size()), c.result);
    EXPECT_EQ(fresh.GetActive().size(), c.active);
  }
}

TEST_F(ACMethodTest, EquationLineAndItsTips) {
  GetACTipsMgr().LoadXmlText("<t><Tip ItemName=\"肉\">生肉</Tip><Tip ItemName=\"肉\">鲜肉</Tip></t>");
  Stack(0, 1, "肉", 4);
  Stack(1, 2, "盐", 1);
  mgr.EnumPackage();
  CACMethod& soup = Recipe("汤", 1);
  // Meat allows 4 / 2 = 2 rounds and salt 1, so the maximum is 1 * 3 = 3, the number seen in
  // parentheses. Salt is needed once, and the line leaves out its factor.
  soup.CalMax();
  std::string line, tip;
  soup.SprintfEquation(line, tip, 2, 0);
  EXPECT_EQ(line, "肉汤(3) = 肉*2 + 盐");
  EXPECT_EQ(tip, "");
  // With 6 pixels a column and two columns for a Chinese character, column 5 is the 3 in
  // parentheses and column 10 is the meat behind the equals sign. Of the two tips for meat the
  // later one is shown.
  soup.SprintfEquation(line, tip, 6 * 5, 0);
  EXPECT_EQ(tip, "您可以合成的数量");
  soup.SprintfEquation(line, tip, 6 * 10, 0);
  EXPECT_EQ(tip, "鲜肉");
  soup.SprintfEquation(line, tip, 6 * 10, 12);
  EXPECT_EQ(tip, "");
  // The tips live in a shared manager and would otherwise still be there for other tests.
  GetACTipsMgr().Clear();
}

}  // namespace
