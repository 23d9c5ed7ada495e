// The sample world's house with the real client: the cottage stands on the map, entering it
// shows the house with its furniture, a table of the bag is placed (it leaves the bag) and a
// piece is moved, a step onto the door leaves, and the house still holds the table next time.
// The cottage's details come as the house record; the furniture catalogue, opened, shows the
// house assistant's advice and opens its contents.
#include <optional>

#include "housing/Doodad.h"
#include "housing/FurnitureContentWnd.h"
#include "housing/HomeHelpAssisWnd.h"
#include "housing/HomeHelpMgr.h"
#include "items/CtrlGoodIcon.h"
#include "net/GameControl.h"
#include "support/HouseSceneFixture.h"
#include "support/SampleWorldFixture.h"
#include "world/MapArray.h"

using namespace testserver;

namespace {

constexpr DWORD kHouseId = 7101;
constexpr int kEnterRequest = 0;
constexpr int kPlaceRequest = 1;
constexpr int kMoveRequest = 2;
constexpr int kTableSlot = 10;  // bag.world
constexpr DWORD kStandingTable = 3;
constexpr int kDoorX = 24;
constexpr int kDoorY = 28;

class SampleWorldHouse : public SampleWorld {
 protected:
  void SetUp() override {
    SampleWorld::SetUp();
    scene_.emplace();
    g_pGameData->SetCharName("Hero");
  }
  void TearDown() override {
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    scene_.reset();
    SampleWorld::TearDown();
  }

  static void Enter() {
    const DWORD id = kHouseId;
    ASSERT_GE(g_pGameControl->SEND_HouseOper(kEnterRequest, &id, sizeof id), 0);
  }
  static void SendPosition(int request, DWORD id, int x, int y) {
    DoodadPosition position{id, static_cast<WORD>(x), static_cast<WORD>(y), 0, 0, 0};
    ASSERT_GE(g_pGameControl->SEND_HouseOper(request, &position, sizeof position), 0);
  }
  static bool PieceAt(DWORD id, int x, int y) {
    const CDoodad* piece = g_HouseScene.FindHouseElement(id);
    return piece != nullptr && piece->GetCellX() == x && piece->GetCellY() == y;
  }

  // The world's start has arrived (the cottage stands on the map).
  void Connect() {
    std::shared_ptr<CWorld> world = LoadWorld();
    ASSERT_NE(world, nullptr);
    StartServer({Accept(), World(), WaitClose()}, world);
    g_pGameNet->Connect(0, false);
    const auto& onMap = g_pClientData->m_mapArray.GetCharacters();
    ASSERT_TRUE(Pump([&] { return onMap.contains(kHouseId); })) << ServerErrors();
  }

  std::optional<HouseSceneSetUp> scene_;
};

// The cottage ring menu's details ask for the house (3) by its id: the house record comes back
// under the same code; another house's id is left unanswered.
TEST_F(SampleWorldHouse, TheCottagesDetailsComeAsTheHouseRecord) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  constexpr int kDetailsRequest = 3;
  const DWORD other = kHouseId + 1;
  ASSERT_GE(g_pGameControl->SEND_HouseOper(kDetailsRequest, &other, sizeof other), 0);
  const DWORD id = kHouseId;
  ASSERT_GE(g_pGameControl->SEND_HouseOper(kDetailsRequest, &id, sizeof id), 0);
  ASSERT_TRUE(Pump([&] { return g_HomeDetailMgr.Property().houseId == kHouseId; })) << ServerErrors();
  EXPECT_FALSE(g_HouseScene.IsInHouse()) << "details do not enter";
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
}

// Opening the furniture catalogue asks for the assistant's advice (33) and the book (27): the
// advice is the world's, and the book opens the catalogue's contents.
TEST_F(SampleWorldHouse, TheCatalogueShowsTheAssistantsAdviceAndOpensItsContents) {
  EnterGameStage();
  ASSERT_NO_FATAL_FAILURE(Connect());
  CHomeHelpAssisWnd::SetAssistantText("", 0);
  CSeriesContentMgr::OpenBook();
  EXPECT_NE(WaitFor<CFurnitureContentWnd>(), nullptr);
  ASSERT_TRUE(Pump([] { return !CHomeHelpAssisWnd::GetAssistantText().empty(); })) << ServerErrors();
  EXPECT_EQ(CHomeHelpAssisWnd::GetAssistantText(), Gbk("欢迎翻阅家具图鉴！把家具放进小屋，小屋会越来越舒适。"));
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
}

TEST_F(SampleWorldHouse, ThePlayerFurnishesHisHouseAndFindsItSoAgain) {
  std::shared_ptr<CWorld> world = LoadWorld();
  ASSERT_NE(world, nullptr);
  StartServer({Accept(), World(), WaitClose()}, world);
  g_pGameNet->Connect(0, false);
  CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  ASSERT_NE(bag, nullptr);
  ASSERT_TRUE(Pump([&] { return bag[kTableSlot].Wire().id != 0; })) << ServerErrors();
  const auto& onMap = g_pClientData->m_mapArray.GetCharacters();
  ASSERT_TRUE(Pump([&] { return onMap.contains(kHouseId); })) << ServerErrors();
  EXPECT_EQ(onMap.at(kHouseId)->m_record.looks.weapon >> 8, 2) << "the cottage mark";
  const DWORD table = bag[kTableSlot].Wire().id;
  EXPECT_EQ(bag[kTableSlot].Wire().StdMode, 209);
  EXPECT_EQ(bag[kTableSlot].Wire().AC1, 110) << "the kit's table element";

  Enter();
  CHouseScene& scene = g_HouseScene;
  ASSERT_TRUE(Pump([&] { return scene.FindHouseElement(kStandingTable) != nullptr; })) << ServerErrors();
  EXPECT_TRUE(scene.IsInHouse());
  EXPECT_TRUE(scene.IsOwner());
  EXPECT_EQ(g_HomeDetailMgr.Property().houseId, kHouseId);
  EXPECT_TRUE(PieceAt(kStandingTable, 20, 16));

  // A potion is no furniture and stays in the bag; the table is placed and leaves it.
  const DWORD potion = bag[0].Wire().id;
  SendPosition(kPlaceRequest, potion, 26, 22);
  SendPosition(kPlaceRequest, table, 26, 22);
  ASSERT_TRUE(Pump([&] { return PieceAt(table, 26, 22); })) << ServerErrors();
  EXPECT_EQ(bag[kTableSlot].Wire().id, 0u);
  EXPECT_EQ(scene.FindHouseElement(potion), nullptr);
  EXPECT_EQ(bag[0].Wire().id, potion);
  SendPosition(kMoveRequest, kStandingTable, 28, 24);
  ASSERT_TRUE(Pump([&] { return PieceAt(kStandingTable, 28, 24); })) << ServerErrors();

  ASSERT_GE(g_pGameControl->SEND_Player_Walk(kDoorX, kDoorY), 0);
  ASSERT_TRUE(Pump([&] { return !scene.IsInHouse(); })) << ServerErrors();
  EXPECT_TRUE(scene.GetDoodads().empty());
  Enter();
  ASSERT_TRUE(Pump([&] { return PieceAt(table, 26, 22) && PieceAt(kStandingTable, 28, 24); })) << ServerErrors();
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

}  // namespace
