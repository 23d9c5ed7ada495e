// A house entered from the scripted game server (tools/testserver/scripts/house.script): the
// scene fills from the doodad messages, a lifted table is put down under the placement rules
// with only the valid place reaching the server, the table breaks and goes, the catalogue's
// card counts arrive with their chat lines, and a new map leaves the house.
#include <memory>
#include <string>
#include <vector>

#include "housing/HomeHelpMgr.h"
#include "support/HouseSceneFixture.h"

namespace {

class HouseEndToEnd : public HouseSceneTest {
 protected:
  void SetUp() override {
    HouseSceneTest::SetUp();
    ASSERT_TRUE(g_HomeHelpMgr.LoadXmlText(datakit::FurnitureXml()));
    g_HomeHelpMgr.ClearCardInfo();
    g_pClientData->m_talkMgr.SetLineObserver([this](const tagTalkLineInfo& line) {
      if (line.type == 12) catalogueLines_.push_back(line.text);
    });
  }
  void TearDown() override {
    g_HomeHelpMgr.Clear();
    HouseSceneTest::TearDown();
  }
  static int Screen(int unit) { return unit * 16 + 8; }

  std::vector<std::string> catalogueLines_;
};

TEST_F(HouseEndToEnd, AKitHouseIsFurnishedEditedAndLeft) {
  StartServer(LoadScript("house.script"));
  g_pGameNet->Connect(0, false);
  CHouseScene& scene = g_HouseScene;
  ASSERT_TRUE(Pump([&] { return scene.FindHouseElement(901) != nullptr; })) << ServerErrors();
  EXPECT_TRUE(scene.IsInHouse());
  EXPECT_TRUE(scene.IsOwner());
  EXPECT_EQ(g_HomeDetailMgr.Property().houseId, 12345u);
  EXPECT_NE(FindCommand(4356), nullptr);  // the own house opens the edit window
  ASSERT_NE(scene.GetCell(20, 50), nullptr);
  EXPECT_EQ(scene.GetCell(20, 50)->slots[2], 901u);
  EXPECT_TRUE(scene.IsWalkable(10, 40));
  EXPECT_EQ(scene.GetCellFlags(20, 50) & 1, 1);  // the table blocks its floor cells

  scene.SetEditMode(true);
  scene.SetOperation(CHouseScene::kOpReplaceOne);
  scene.SetMouse(Screen(80), Screen(100), true);
  ASSERT_TRUE(scene.OnLeftButtonUp(Screen(80), Screen(100)));
  ASSERT_NE(scene.GetSelected(), nullptr);
  EXPECT_TRUE(scene.OnLeftButtonUp(Screen(10), Screen(10)));  // off the floor: refused, nothing sent
  EXPECT_NE(scene.GetSelected(), nullptr);
  EXPECT_TRUE(scene.OnLeftButtonUp(Screen(90), Screen(104)));
  EXPECT_EQ(scene.GetSelected(), nullptr);

  ASSERT_TRUE(Pump([&] {
    const CDoodad* table = scene.FindHouseElement(901);
    return table != nullptr && table->GetDura() == 0;
  })) << ServerErrors();
  EXPECT_EQ(CHouseScene::TintForDura(scene.FindHouseElement(901)->GetDura()), 0xFF444444u);
  EXPECT_EQ(scene.GetCell(20, 50)->slots[2], 901u);  // rebuilt: the broken table keeps its cell
  ASSERT_TRUE(Pump([&] { return scene.FindHouseElement(901) == nullptr; })) << ServerErrors();
  EXPECT_EQ(scene.GetCell(20, 50)->slots[2], 0u);

  ASSERT_TRUE(Pump([&] { return g_HomeHelpMgr.GetBookTotal() == 9; })) << ServerErrors();
  EXPECT_EQ(catalogueLines_, (std::vector<std::string>{"您的图册发生了变化，田园可浏览缩略图了",
                                                       "您的图册发生了变化，田园可浏览示意图了"}));
  ASSERT_TRUE(Pump([&] { return !scene.IsInHouse(); })) << ServerErrors();
  EXPECT_TRUE(scene.GetDoodads().empty());
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(5000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

}  // namespace
