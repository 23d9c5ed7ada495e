// The hands-free settings window drawn headless: its pages, the flag boxes, the capped
// thresholds and the restore button.
#include "items/ItemsFixture.h"
#include "support/TempDir.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/RadioGroup.h"
#include "world/HandsFreeWndS.h"
#include "world/XmlAutoPickMgr.h"

namespace {

using itemstest::ItemWindowsTest;

class HandsFreeWndTest : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    install_.Write("data/help/autopick.xml",
                   "<r><ItemType Name=\"杂物\"><Item Name=\"石头\" Pick=\"0\"/></ItemType></r>");
    GetAutoPickMgr().LoadFile(CXmlAutoPickMgr::kCatalogPath);
    GetAutoPickMgr().SetDefaultFlag();
    self_->m_character.m_record.hpMax = 800;
    self_->m_character.m_record.mpMax = 300;
    CHandsFreeWndS::SetStartPage(0);
  }
  void TearDown() override {
    GetAutoPickMgr().Clear();
    CHandsFreeWndS::SetStartPage(0);
    ItemWindowsTest::TearDown();
  }
  TempInstall install_;
};

TEST_F(HandsFreeWndTest, FlagBoxesFollowTheSettings) {
  auto* window = Open<CHandsFreeWndS>();
  DrawFrame();
  EXPECT_EQ(window->GetFlagBox(14), nullptr);
  EXPECT_EQ(window->GetFlagBox(16), nullptr);
  ASSERT_NE(window->GetFlagBox(12), nullptr);
  EXPECT_EQ(window->GetFlagBox(11)->GetState(), 1);
  window->GetFlagBox(12)->OnClick(0);
  EXPECT_TRUE(GetAutoPickMgr().IsAutoFlagOn(12));
  EXPECT_EQ(window->GetFlagBox(11)->GetState(), 0);

  window->GetFlagBox(7)->OnClick(0);
  EXPECT_FALSE(GetAutoPickMgr().IsAutoFlagOn(7));
  window->GetRestoreButton()->OnClick(0);
  EXPECT_TRUE(GetAutoPickMgr().IsAutoFlagOn(7));
  EXPECT_EQ(window->GetFlagBox(7)->GetState(), 1);
  EXPECT_EQ(window->GetFlagBox(12)->GetState(), 0);
}

TEST_F(HandsFreeWndTest, ThresholdsAreCappedAtTheMaximum) {
  CHandsFreeWndS::SetStartPage(1);
  auto* window = Open<CHandsFreeWndS>();
  DrawFrame();
  ASSERT_NE(window->GetThresholdEdit(0), nullptr);
  ASSERT_NE(window->GetFlagBox(16), nullptr);
  for (const auto& [index, typed, stored] : {std::tuple{0, "99999", 800}, std::tuple{1, "250", 250},
                                              std::tuple{1, "301", 300}, std::tuple{2, "99999", 99999}}) {
    window->GetThresholdEdit(index)->SetText(typed);
    window->Msg(kNtEditChanged, 0, CtrlParam(window->GetThresholdEdit(index)));
    EXPECT_EQ(GetAutoPickMgr().GetDrinkValue(index), stored) << index << " " << typed;
  }
}

TEST_F(HandsFreeWndTest, TabsChangeThePageAndClosingSaves) {
  auto* window = Open<CHandsFreeWndS>();
  window->Msg(kNtClicked, 1, CtrlParam(window->GetTabs()));
  EXPECT_EQ(window->GetPage(), 1);
  EXPECT_EQ(window->GetFlagBox(7), nullptr);
  EXPECT_NE(window->GetThresholdEdit(2), nullptr);
  DrawFrame();
  std::strcpy(self_->m_character.m_record.characterName, "小明");
  GetAutoPickMgr().SetItemPickOn("石头", true);
  root_->RemoveControl(reinterpret_cast<CControl**>(&window));
  GetAutoPickMgr().ClearConfig();
  GetAutoPickMgr().ReadConfig();
  EXPECT_EQ(GetAutoPickMgr().IsItemPickOn("石头"), 1);
}

}  // namespace
