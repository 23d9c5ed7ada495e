// The crafting windows drawn headless: the recipe lines newest last, crafting from a click,
// the condition button's refusals, the search, and the condition rows saved on OK.
#include <cstring>
#include <optional>

#include "core/ScratchText.h"
#include "quests/HelpWndQ.h"
#include "support/CurrentPet.h"
#include "support/ItemsFixture.h"
#include "support/RootPointer.h"
#include "support/TempDir.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/Scroll.h"
#include "world/ACMethodMgr.h"
#include "world/AutoCompositeWnd.h"
#include "world/Character.h"

namespace {

using itemstest::ItemWindowsTest;

// Gives count cooking recipes, each turning two fish into one numbered soup, and one sewing recipe
// at the end, so both skills have a book to show.
std::string Recipes(int count) {
  std::string xml = "<r>";
  for (int i = 0; i < count; ++i)
    xml += "<equation SkillName=\"烹饪\" ItemType=\"汤\"><target iNum=\"1\">汤" + std::to_string(i) +
           "</target><source iNum=\"2\">鱼</source></equation>";
  return xml + "<equation SkillName=\"缝纫\" ItemType=\"衣\"><target iNum=\"1\">衣</target>"
               "<source iNum=\"1\">布</source></equation></r>";
}

class AutoCompositeWndTest : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    // Twenty cooking recipes are more than the fifteen visible lines, which leaves something to
    // scroll.
    GetACMethodMgr().LoadXmlText(Recipes(20));
    GetACMethodMgr().SetMode(CACMethodMgr::kAtOnce);
    std::strcpy(self_->m_character.m_record.characterName, "小明");
    self_->m_character.m_record.petId = 900;
    PutCurrentPet({PetSkillWord(10, 5)});  // cooking at level 5; the skill table lets it pass
    // Six fish at two per soup allow three crafts, the number the confirmation text names; id 31
    // comes back in the craft request.
    Put(CCtrlGoodIcon::kPackWholeBag, 0, {.id = 31, .stdMode = 260, .count = 6}).SetName("鱼");
    pointer_.emplace(*root_);
  }
  void TearDown() override {
    // The pointer was made from root_, so it goes before the base class tears its own state down.
    // The method manager is shared between tests and is emptied for the same reason as in any
    // global: the next test must start without these recipes.
    pointer_.reset();
    GetACMethodMgr().Clear();
    ItemWindowsTest::TearDown();
  }
  // A window of the class where it opens, away from the screen's corner.
  template <typename Window>
  Window* OpenWhereItOpens() {
    auto* window = Open<Window>();
    EXPECT_TRUE(window->m_nScreenX > 0 || window->m_nScreenY > 0) << "opened at the corner";
    return window;
  }
  // A click on recipe line i.
  void ClickLine(CAutoCompositeWnd* window, int line) { pointer_->ClickIn(*window, 100, 61 + 16 * line + 4); }

  // Optional because it can only be built once SetUp has a root_ to give it.
  std::optional<CRootPointer> pointer_;
};

TEST_F(AutoCompositeWndTest, TwentyRecipesShowFifteenLinesLastFirst) {
  auto* window = OpenWhereItOpens<CAutoCompositeWnd>();
  DrawFrame();
  EXPECT_EQ(window->RecipeAtLine(0)->m_target.m_name, "汤19");
  EXPECT_EQ(window->RecipeAtLine(14)->m_target.m_name, "汤5");
  EXPECT_EQ(window->GetScroll()->GetRange(), 5);
  window->GetScroll()->SetPos(5);
  EXPECT_EQ(window->RecipeAtLine(14)->m_target.m_name, "汤0");
  window->SetSkillType(1);
  EXPECT_EQ(window->GetPetSkill(), 13);
  EXPECT_EQ(window->GetTypeNames(), std::vector<std::string>{"衣"});
}

// The item-type tabs of a skill stand from below that skill's tab: a click on the sewing book's
// second type selects it there, and the place where the cooking book's tabs start selects none.
TEST_F(AutoCompositeWndTest, TheItemTypeTabsStandBelowTheirSkillsTab) {
  // Replaces the fixture's recipes with a sewing book of two types, since the usual one has a
  // single type and no second tab to click.
  GetACMethodMgr().Clear();
  GetACMethodMgr().LoadXmlText(
      "<r><equation SkillName=\"缝纫\" ItemType=\"衣\"><target iNum=\"1\">衣</target><source iNum=\"1\">布</source>"
      "</equation><equation SkillName=\"缝纫\" ItemType=\"裤\"><target iNum=\"1\">裤</target>"
      "<source iNum=\"1\">布</source></equation></r>");
  auto* window = OpenWhereItOpens<CAutoCompositeWnd>();
  DrawFrame();
  pointer_->ClickIn(*window, 238 + 5, 25 + 5);  // 缝纫
  ASSERT_EQ(window->GetSkillTab(), 1);
  ASSERT_EQ(window->GetTypeNames().size(), 2u);
  ASSERT_EQ(window->GetTypeTab(), 0);
  // A tab is 6 pixels per byte of its name plus 10; size() counts bytes, so a character of three
  // bytes makes a tab 28 wide.
  const int firstWidth = static_cast<int>(window->GetTypeNames()[0].size()) * 6 + 10;
  // Sewing's tabs start at 238, 40 pixels right of cooking's 198. With a width of 28 this click
  // lands at 229, left of every sewing tab, and the selection must stay at 0.
  pointer_->ClickIn(*window, 198 + firstWidth + 3, 42 + 5);
  EXPECT_EQ(window->GetTypeTab(), 0) << "a tab stands where the cooking book's second would";
  pointer_->ClickIn(*window, 238 + firstWidth + 3, 42 + 5);
  EXPECT_EQ(window->GetTypeTab(), 1) << "the second type's tab";
}

TEST_F(AutoCompositeWndTest, ModeOneAsksThenCraftsWithTheStacks) {
  auto* window = OpenWhereItOpens<CAutoCompositeWnd>();
  DrawFrame();
  // Drops earlier requests so that the count below covers the craft alone.
  requests_.clear();
  ClickLine(window, 0);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"现在就合成3个汤19吗？"});
  // Sends the confirmation command straight to the window instead of clicking through the alert.
  window->Msg(CAutoCompositeWnd::kCmdCraftConfirmed, 0, 0);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.id, 1299);
  // The second word is the id of the fish stack from SetUp. Comparing the raw bytes also fixes the
  // length of the body at two DWORDs.
  const DWORD body[] = {1, 31};
  EXPECT_EQ(requests_[0].body, std::string(reinterpret_cast<const char*>(body), sizeof body));
}

TEST_F(AutoCompositeWndTest, ModesTickAndAskAsTheyShould) {
  auto* window = OpenWhereItOpens<CAutoCompositeWnd>();
  DrawFrame();
  GetACMethodMgr().SetMode(CACMethodMgr::kConditional);
  // In the conditional mode a click only ticks the recipe and asks nothing.
  ClickLine(window, 1);
  EXPECT_TRUE(window->RecipeAtLine(1)->m_bActive);
  EXPECT_TRUE(TakeAlerts().empty());
  GetACMethodMgr().SetMode(CACMethodMgr::kBoth);
  // This mode does both on one click: the tick set above is taken off again and the question is
  // asked.
  ClickLine(window, 1);
  EXPECT_FALSE(window->RecipeAtLine(1)->m_bActive);
  EXPECT_EQ(TakeAlerts().size(), 1u);
}

TEST_F(AutoCompositeWndTest, ConditionButtonAndSearchRefusals) {
  auto* window = OpenWhereItOpens<CAutoCompositeWnd>();
  // SetUp left the mode at kAtOnce, in which the conditions cannot be set, so the button answers
  // with an alert.
  pointer_->ClickOn(window->GetConditionButton());
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"只有在条件合成和综合合成中才能设置此项"});

  window->GetSearchEdit()->SetText("没有这个");
  pointer_->ClickOn(window->GetSearchButton());
  // Two frames are drawn before the alerts are taken, yet one alert is expected: a failed search
  // must not report again on each frame.
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"未找到相关内容"});
  window->GetSearchEdit()->SetText("汤19");
  pointer_->ClickOn(window->GetSearchButton());
  DrawFrame();
  EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(AutoCompositeWndTest, OnOffButtonSwitchesTheMode) {
  auto* window = OpenWhereItOpens<CAutoCompositeWnd>();
  // The mode starts as kAtOnce, so the first press switches off and empties the mode box, and the
  // second brings both back.
  pointer_->ClickOn(window->GetOnOffButton());
  EXPECT_EQ(GetACMethodMgr().GetMode(), CACMethodMgr::kOff);
  EXPECT_STREQ(window->GetModeBox()->GetText(), "");
  pointer_->ClickOn(window->GetOnOffButton());
  EXPECT_EQ(GetACMethodMgr().GetMode(), CACMethodMgr::kAtOnce);
  EXPECT_STREQ(window->GetModeBox()->GetText(), "立即合成");
}

TEST_F(AutoCompositeWndTest, HelpButtonOpensTheCraftingHelp) {
  // The help path is read from the scratch text at the end, so the buffer is allocated before the
  // click.
  AllocScratchText();
  auto* window = OpenWhereItOpens<CAutoCompositeWnd>();
  root_->commands.clear();
  pointer_->ClickOn(window->GetHelpButton());
  // Keeps only the help window's commands, so others sent by the same click do not matter.
  std::vector<std::pair<int, LPARAM>> help;
  for (const itemstest::Command& c : root_->commands)
    if (c.code == CHelpWndQ::kCmd) help.emplace_back(c.first, c.second);
  EXPECT_EQ(help, (std::vector<std::pair<int, LPARAM>>{{1, 0}, {3, 5}}));  // opened, then the file link
  EXPECT_STREQ(GetScratchText(), "help/zdhecheng.txt");
}

TEST_F(AutoCompositeWndTest, ConditionRowsShowTheirWellsAndAreSavedOnOk) {
  TempInstall install;
  install.Write("data/help/ItemTips.xml", "<t/>");
  // Book 0 is cooking and its front recipe is the first loaded. With this one recipe active, row 0
  // can be edited and row 1 stays disabled.
  GetACMethodMgr().GetBook(0)["汤"].front().ChangeActive();
  auto* window = OpenWhereItOpens<CAutoCompositeConfigWnd>();
  DrawFrame();
  DrawFrame();
  // The row's count well, the row picture at 0.35 of its width, ends before "开始合成".
  const int rowY = window->m_nScreenY + 69;
  // x is relative to the window but y is absolute, because rowY already includes the window's
  // position.
  const auto at = [&](int x, int y) { return Pixel(window->m_nScreenX + x, y); };
  // Serves as the background colour: x 330 must differ from it inside the row, and x 361 must
  // match it.
  const DWORD between = at(361, rowY - 2);  // the window's body between two rows
  EXPECT_NE(at(330, rowY + 1), between) << "the count well is drawn";
  EXPECT_EQ(at(361, rowY + 1), between) << "the count well runs under 开始合成";
  EXPECT_TRUE(window->GetChoice(0)->IsEnabled());
  EXPECT_FALSE(window->GetChoice(1)->IsEnabled());
  window->GetChoice(0)->SetText("鱼");
  window->GetEdit(0)->SetText("12");
  pointer_->ClickOn(window->GetOk());
  const CACMethod& soup = GetACMethodMgr().GetBook(0)["汤"].front();
  EXPECT_EQ(soup.m_watchName, "鱼");
  EXPECT_EQ(soup.m_nWatchCount, 12);
  // A second manager loads the same recipes afresh, so the active recipe and its count of 12 can
  // only come from the file saved under the character's name.
  CACMethodMgr reread;
  reread.LoadXmlText(Recipes(20));
  EXPECT_EQ(reread.LoadConfigFile("小明"), 1);
  ASSERT_EQ(reread.GetActive().size(), 1u);
  EXPECT_EQ(reread.GetActive()[0]->m_nWatchCount, 12);
}

}  // namespace
