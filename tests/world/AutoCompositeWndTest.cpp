// The crafting windows drawn headless: the recipe lines newest last, crafting from a click,
// the condition button's refusals, the search, and the condition rows saved on OK.
#include <cstring>

#include "support/CurrentPet.h"
#include "support/ItemsFixture.h"
#include "support/TempDir.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/Scroll.h"
#include "world/ACMethodMgr.h"
#include "world/AutoCompositeWnd.h"

namespace {

using itemstest::ItemWindowsTest;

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
    GetACMethodMgr().LoadXmlText(Recipes(20));
    GetACMethodMgr().SetMode(CACMethodMgr::kAtOnce);
    std::strcpy(self_->m_character.m_record.characterName, "小明");
    self_->m_character.m_record.petId = 900;
    PutCurrentPet({PetSkillWord(10, 5)});  // cooking at level 5; the skill table lets it pass
    Put(CCtrlGoodIcon::kPackWholeBag, 0, {.id = 31, .stdMode = 260, .count = 6}).SetName("鱼");
  }
  void TearDown() override {
    GetACMethodMgr().Clear();
    ItemWindowsTest::TearDown();
  }
  // The window's click on recipe line i (window coordinates).
  static void ClickLine(CAutoCompositeWnd* window, int line) { window->OnLeftButtonUp(100, 61 + 16 * line + 4); }
};

TEST_F(AutoCompositeWndTest, TwentyRecipesShowFifteenLinesLastFirst) {
  auto* window = Open<CAutoCompositeWnd>();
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

TEST_F(AutoCompositeWndTest, ModeOneAsksThenCraftsWithTheStacks) {
  auto* window = Open<CAutoCompositeWnd>();
  DrawFrame();
  requests_.clear();
  ClickLine(window, 0);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"现在就合成3个汤19吗？"});
  window->Msg(CAutoCompositeWnd::kCmdCraftConfirmed, 0, 0);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.id, 1299);
  const DWORD body[] = {1, 31};
  EXPECT_EQ(requests_[0].body, std::string(reinterpret_cast<const char*>(body), sizeof body));
}

TEST_F(AutoCompositeWndTest, ModesTickAndAskAsTheyShould) {
  auto* window = Open<CAutoCompositeWnd>();
  DrawFrame();
  GetACMethodMgr().SetMode(CACMethodMgr::kConditional);
  ClickLine(window, 1);
  EXPECT_TRUE(window->RecipeAtLine(1)->m_bActive);
  EXPECT_TRUE(TakeAlerts().empty());
  GetACMethodMgr().SetMode(CACMethodMgr::kBoth);
  ClickLine(window, 1);
  EXPECT_FALSE(window->RecipeAtLine(1)->m_bActive);
  EXPECT_EQ(TakeAlerts().size(), 1u);
}

TEST_F(AutoCompositeWndTest, ConditionButtonAndSearchRefusals) {
  auto* window = Open<CAutoCompositeWnd>();
  window->GetConditionButton()->OnClick(0);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"只有在条件合成和综合合成中才能设置此项"});

  window->GetSearchEdit()->SetText("没有这个");
  window->GetSearchButton()->OnClick(0);
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"未找到相关内容"});
  window->GetSearchEdit()->SetText("汤19");
  window->GetSearchButton()->OnClick(0);
  DrawFrame();
  EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(AutoCompositeWndTest, OnOffButtonSwitchesTheMode) {
  auto* window = Open<CAutoCompositeWnd>();
  window->GetOnOffButton()->OnClick(0);
  EXPECT_EQ(GetACMethodMgr().GetMode(), CACMethodMgr::kOff);
  EXPECT_STREQ(window->GetModeBox()->GetText(), "");
  window->GetOnOffButton()->OnClick(0);
  EXPECT_EQ(GetACMethodMgr().GetMode(), CACMethodMgr::kAtOnce);
  EXPECT_STREQ(window->GetModeBox()->GetText(), "立即合成");
}

TEST_F(AutoCompositeWndTest, ConditionRowsAreSavedOnOk) {
  TempInstall install;
  install.Write("data/help/ItemTips.xml", "<t/>");
  GetACMethodMgr().GetBook(0)["汤"].front().ChangeActive();
  auto* window = Open<CAutoCompositeConfigWnd>();
  DrawFrame();
  EXPECT_TRUE(window->GetChoice(0)->IsEnabled());
  EXPECT_FALSE(window->GetChoice(1)->IsEnabled());
  window->GetChoice(0)->SetText("鱼");
  window->GetEdit(0)->SetText("12");
  window->GetOk()->OnClick(0);
  const CACMethod& soup = GetACMethodMgr().GetBook(0)["汤"].front();
  EXPECT_EQ(soup.m_watchName, "鱼");
  EXPECT_EQ(soup.m_nWatchCount, 12);
  CACMethodMgr reread;
  reread.LoadXmlText(Recipes(20));
  EXPECT_EQ(reread.LoadConfigFile("小明"), 1);
  ASSERT_EQ(reread.GetActive().size(), 1u);
  EXPECT_EQ(reread.GetActive()[0]->m_nWatchCount, 12);
}

}  // namespace
