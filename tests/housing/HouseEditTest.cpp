// Arranging the house: the placement rules, placing a good from the bag, turning, cancelling and
// returning pieces, and clicks on pieces. Only requests leave the client. Lifting and putting
// pieces by pointer are tried in the world view on the game stage.
#include <gtest/gtest.h>

#include "support/FurnitureGood.h"
#include "support/HousingFixture.h"
#include "world/MapArray.h"

namespace housetest {
namespace {

using namespace datakit::house;

class HouseEditTest : public HousingTest {
 protected:
  void SetUp() override {
    HousingTest::SetUp();
    Enter();
    FurnishRoom();
    g_HouseScene.SetEditMode(true);
    g_HouseScene.SetMouse(0, 0, true);
    requests_.clear();
    lines_.clear();
  }
  static CGoodRecord Furniture(DWORD id, int element, WORD dura = 3000) { return housetest::FurnitureGood(id, element, dura); }
  // A dry-run test of an element at a unit position.
  static bool CanPlace(int element, int x, int y, int direction = 0) {
    CDoodad piece;
    piece.SetId(999);
    piece.SetFromElement(*g_HEMgr.Find(element), 0, 0);
    if (direction != 0) piece.SetDirection(direction);
    return g_HouseScene.PutHouseElement(piece, x, y, true, true);
  }
  // Another element table, and the room furnished again over it.
  void Reload(const std::vector<datakit::KitHouseElement>& elements, bool wall = true) {
    LoadElements(elements);
    Enter();
    Add(1, kFloor, CHouseScene::kDefaultX, CHouseScene::kDefaultY);
    if (wall) Add(2, kWall, CHouseScene::kDefaultX, CHouseScene::kDefaultY);
    g_HouseScene.SetEditMode(true);
    lines_.clear();
    requests_.clear();
  }
};

TEST_F(HouseEditTest, PlacementRules) {
  Add(10, kTable, 60, 90);
  struct Case {
    const char* what;
    int element;
    int x, y;
    bool placeable;
  };
  const Case cases[] = {
      {"furniture on the floor", kTable, 80, 100, true},
      {"furniture off the floor", kTable, 10, 10, false},
      {"furniture half off the floor", kTable, 34, 100, false},
      {"a second table over the first", kTable, 61, 90, false},
      {"a blocking screen over the table", kScreen, 60, 91, false},
      {"a lamp on the table", kLamp, 60, 90, true},
      {"a lamp beside the table", kLamp, 70, 100, false},
      {"a lamp touching nothing", kLamp, 10, 10, false},
      {"a picture on the wall", kPainting, 60, 60, true},
      {"a picture below the wall", kPainting, 60, 80, false},
      {"a composite shelf on the floor", kShelf, 90, 100, true},
  };
  for (const Case& c : cases) EXPECT_EQ(CanPlace(c.element, c.x, c.y), c.placeable) << c.what;
  EXPECT_TRUE(requests_.empty());  // dry runs send nothing
  // Notices for missing supports come once per 6 s for the same piece.
  lines_.clear();
  now_ += 7000;
  CanPlace(kLamp, 70, 100);
  CanPlace(kLamp, 70, 100);
  EXPECT_EQ(Lines(), std::vector<std::string>{"请先设置方桌 \n"});
}

TEST_F(HouseEditTest, ABlockingPieceKeepsOffCellsWherePlayersStand) {
  g_pSelfData->m_character.SetTile(20, 50);
  EXPECT_FALSE(CanPlace(kTable, 80, 100));  // the own cell
  g_pSelfData->m_character.SetTile(0, 0);
  CSimpleCharacter* neighbour = g_pClientData->m_mapArray.AddCharacter(20, 50, 4711, 0);
  ASSERT_NE(neighbour, nullptr);
  neighbour->SetPosition(20, 50);
  EXPECT_FALSE(CanPlace(kTable, 80, 100));  // another player's cell
  EXPECT_TRUE(CanPlace(kTable, 60, 100));
  // Without any other piece in its box the player test is skipped: on the default floor alone.
  ClearHouseScene();
  Enter();
  g_pSelfData->m_character.SetTile(20, 50);
  EXPECT_TRUE(CanPlace(kScreen, 80, 100));
}

TEST_F(HouseEditTest, SupportsFallBackOnTheDefaultWall) {
  auto elements = datakit::KitHouseElements();
  for (auto& element : elements)
    if (element.id == kPainting) element.mask = {4, 4, 4, 4, 0, 0, 0, 0};  // only its top row hangs
  Reload(elements, false);
  EXPECT_TRUE(CanPlace(kPainting, 60, 68));  // no wall piece: the default wall holds it
  EXPECT_FALSE(CanPlace(kPainting, 60, 70));
}

TEST_F(HouseEditTest, OnePerHouseTakesThePlaceOfThePieceOfItsKind) {
  CDoodad panel;
  panel.SetId(50);
  panel.SetFromElement(*g_HEMgr.Find(kFloorPanel), 0, 0);
  EXPECT_TRUE(g_HouseScene.PutHouseElement(panel, 10, 10, true, true));
  EXPECT_EQ(panel.GetX(), CHouseScene::kDefaultX);
  EXPECT_TRUE(requests_.empty());
  EXPECT_TRUE(g_HouseScene.PutHouseElement(panel, 10, 10, false, true));
  ASSERT_EQ(HouseRequests(6).size(), 1u);
  EXPECT_EQ(HouseRequests(6)[0].body, std::string("\x01\0\0\0", 4));  // the first floor goes back
  CDoodad mat;
  mat.SetId(51);
  mat.SetFromElement(*g_HEMgr.Find(kDoormat), 0, 0);
  EXPECT_TRUE(g_HouseScene.PutHouseElement(mat, 3, 3, true, true));
  EXPECT_EQ(mat.GetX() * 1000 + mat.GetY(), CHouseScene::kDefaultX * 1000 + CHouseScene::kDefaultY);
  CDoodad nothing;
  EXPECT_FALSE(g_HouseScene.PutHouseElement(nothing, 3, 3, true, true));
}

TEST_F(HouseEditTest, SendNowSendsThePositionAtOnceUnlessAReplaceWaitsWithNothingLifted) {
  const CGoodRecord good = Furniture(300, kTable);
  g_HouseScene.StartPlacing(&good, true);
  EXPECT_EQ(HouseRequests(1).size(), 1u);
  // With nothing lifted, re-placing asks for the good once more: send now sends nothing.
  g_HouseScene.SetOperation(CHouseScene::kOpReplaceOne);
  g_HouseScene.StartPlacing(&good, true);
  EXPECT_EQ(HouseRequests(1).size(), 1u);
  EXPECT_EQ(g_HouseScene.GetOperation(), CHouseScene::kOpPlacing);
}

TEST_F(HouseEditTest, GoodsThatCannotBePlacedSayWhy) {
  const CGoodRecord broken = Furniture(301, kTable, 0);
  const CGoodRecord unknown = Furniture(302, 999);
  g_HouseScene.StartPlacing(&broken, false);
  g_HouseScene.StartPlacing(&broken, false);  // the same good again within 3 s: no second line
  g_HouseScene.StartPlacing(&unknown, false);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"该道具[g301]无持久或已损坏，不能放置 \n", "找不到该道具[g302]对应的家具\n"}));
  EXPECT_EQ(g_HouseScene.GetSelected(), nullptr);
  EXPECT_TRUE(requests_.empty());
}

TEST_F(HouseEditTest, OperationsTurnCancelAndReplaceAll) {
  const CGoodRecord chair = Furniture(400, kChair);
  g_HouseScene.StartPlacing(&chair, false);
  EXPECT_EQ(g_HouseScene.GetSelected()->GetDirection(), 1);
  g_HouseScene.SetOperation(CHouseScene::kOpTurn);
  EXPECT_EQ(g_HouseScene.GetSelected()->GetDirection(), 2);
  EXPECT_EQ(g_HouseScene.GetOperation(), CHouseScene::kOpPlacing);
  const CGoodRecord table = Furniture(401, kTable);
  g_HouseScene.StartPlacing(&table, false);
  OpenWnd(4356);
  commands_.clear();
  g_HouseScene.SetOperation(CHouseScene::kOpCancel);
  EXPECT_EQ(g_HouseScene.GetSelected(), nullptr);
  EXPECT_TRUE(SawCommand(4356, 10));
  g_HouseScene.SetOperation(CHouseScene::kOpReplaceAll);
  EXPECT_EQ(HouseRequests(8).size(), 1u);
  EXPECT_EQ(g_HouseScene.GetOperation(), CHouseScene::kOpNone);
  g_HouseScene.SetEditMode(false);
  EXPECT_FALSE(g_HouseScene.IsEditMode());
}

TEST_F(HouseEditTest, ClicksOnPieces) {
  auto elements = datakit::KitHouseElements();
  datakit::KitHouseElement lamp = elements[0];
  lamp.id = 160;
  lamp.kind = 26;  // a standing lamp switches
  lamp.flags = 0;
  elements.push_back(lamp);
  Reload(elements);
  Add(20, 160, 60, 90);
  Add(21, kFireplace, 90, 100);
  Add(22, kTable, 70, 100, 0);
  lines_.clear();
  g_HouseScene.Click(*g_HouseScene.FindHouseElement(20), CHouseScene::kClick);
  const auto switched = HouseRequests(9);
  ASSERT_EQ(switched.size(), 1u);
  EXPECT_EQ(switched[0].body, std::string("\x14\0\0\0\x01", 5));
  EXPECT_EQ(g_pGameData->m_exchangeMenus[0].GetNpcId(), 20);
  g_HouseScene.Click(*g_HouseScene.FindHouseElement(21), CHouseScene::kClick);
  EXPECT_TRUE(SawCommand(4358, 1));
  g_HouseScene.Click(*g_HouseScene.FindHouseElement(22), CHouseScene::kClick);
  EXPECT_EQ(Lines(), std::vector<std::string>{"家具[p22]已损坏\n"});
  // A visitor's click on a switch sends nothing.
  g_HomeDetailMgr.Property().owner = "Neighbour";
  g_HouseScene.SetOwner("Neighbour");
  g_HouseScene.Click(*g_HouseScene.FindHouseElement(20), CHouseScene::kClick);
  EXPECT_EQ(HouseRequests(9).size(), 1u);
}

}  // namespace
}  // namespace housetest
