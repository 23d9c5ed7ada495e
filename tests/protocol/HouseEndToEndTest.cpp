// A house entered from the scripted game server (tools/testserver/scripts/house.script) on the
// game stage: the scene fills from the doodad messages, a table lifted by pointer in the world
// view is put down under the placement rules with only the valid place reaching the server, the
// table breaks and goes, the catalogue's card counts arrive with their chat lines, and a new map
// leaves the house.
#include <memory>
#include <string>
#include <vector>

#include "HouseKit.h"
#include "housing/HomeHelpMgr.h"
#include "render/Stream.h"
#include "support/HouseSceneFixture.h"
#include "support/KitFigures.h"
#include "support/RootPointer.h"

namespace {

class HouseEndToEnd : public HouseSceneTest {
 protected:
  void SetUp() override {
    HouseSceneTest::SetUp();
    g_pGameData->SetAccountName("acc");
    g_pGameData->SetLoginTicket(12);
    // The pieces' pictures, which the world view draws and finds the pointer over.
    ASSERT_TRUE(datakit::WriteHouseKit(install_.Root()));
    stream_ = std::make_unique<CStream>();
    g_pStream = stream_.get();
    screen_ = std::make_unique<KitFigureScreen>();
    for (const auto& element : datakit::KitHouseElements())
      if (element.words[0] != 0) screen_->Textures().GetTexImm(0, CHouseScene::kElementPackage, element.words[0], 2);
    ASSERT_TRUE(g_HomeHelpMgr.LoadXmlText(datakit::FurnitureXml()));
    g_HomeHelpMgr.ClearCardInfo();
    g_pClientData->m_talkMgr.SetLineObserver([this](const tagTalkLineInfo& line) {
      if (line.type == 12) catalogueLines_.push_back(line.text);
    });
  }
  void TearDown() override {
    g_HomeHelpMgr.Clear();
    HouseSceneTest::TearDown();
    screen_.reset();
    g_pStream = nullptr;
    stream_.reset();
  }
  // The pointer moved to a unit point of the house where the world view's last frame put the
  // scene, a frame, and a click there with a frame after it.
  void ClickAtUnit(CRootPointer& pointer, int ux, int uy) {
    const int x = g_HouseScene.UnitToScreenX(ux);
    const int y = g_HouseScene.UnitToScreenY(uy);
    pointer.PointAt(x, y);
    root_->Draw();
    pointer.ClickAt(x, y);
    root_->Draw();
  }

  std::unique_ptr<CStream> stream_;
  std::unique_ptr<KitFigureScreen> screen_;
  std::vector<std::string> catalogueLines_;
};

TEST_F(HouseEndToEnd, AKitHouseIsFurnishedEditedAndLeft) {
  StartServer(LoadScript("house.script"));
  EnterGameStage();
  g_pGameNet->Connect(0, false);
  CHouseScene& scene = g_HouseScene;
  ASSERT_TRUE(Pump([&] { return scene.FindHouseElement(901) != nullptr; })) << ServerErrors();
  catalogueLines_.clear();  // the wait notice the connection put on the same channel
  EXPECT_TRUE(scene.IsInHouse());
  EXPECT_TRUE(scene.IsOwner());
  EXPECT_EQ(g_HomeDetailMgr.Property().houseId, 12345u);
  EXPECT_NE(FindCommand(4356), nullptr);  // the own house opens the edit window
  ASSERT_NE(scene.GetCell(20, 50), nullptr);
  EXPECT_EQ(scene.GetCell(20, 50)->slots[2], 901u);
  EXPECT_TRUE(scene.IsWalkable(10, 40));
  EXPECT_EQ(scene.GetCellFlags(20, 50) & 1, 1);  // the table blocks its floor cells

  // The owner stands beside the table, which the world view shows left of the edit window.
  Self().SetTile(25, 50);
  scene.SetEditMode(true);
  scene.SetOperation(CHouseScene::kOpReplaceOne);
  root_->Draw();
  CRootPointer pointer(*root_);
  ClickAtUnit(pointer, 80, 98);
  ASSERT_NE(scene.GetSelected(), nullptr);
  ClickAtUnit(pointer, 97, 101);  // over the owner's own cell: refused, nothing sent
  EXPECT_NE(scene.GetSelected(), nullptr);
  ClickAtUnit(pointer, 90, 104);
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
