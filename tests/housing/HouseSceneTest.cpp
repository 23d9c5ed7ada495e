// The house scene: coordinates, entering and leaving, the floor grid that placed pieces claim,
// walkable cells, and what the doodad messages change.
#include <gtest/gtest.h>

#include "support/HousingFixture.h"
#include "world/Light.h"

namespace housetest {
namespace {

using namespace datakit::house;

// Exercises the global house scene from coordinates up to whole visits. The fixture enters a
// house, furnishes it and adds pieces by id, kind and unit position; the scene turns units into
// cells, records each accepted piece in a layer slot of its cell and marks blocked floor in the
// cell flags. The tests read back those cells together with the requests, commands and chat lines
// that a change causes. Scene and house data are shared globals, so tests that go through several
// visits reset them in between.
TEST_F(HousingTest, ScreenUnitsAndCellsConvertBothWays) {
  struct Case {
    HouseViewOrigin view;
    int sx, sy, ux, uy;
  };
  // A unit is 16 pixels both ways, and a cell is 4 units wide and 2 high. The view gives the first
  // cell and its pixel offset. In the last case x is (100 - 5) / 16 = 5, plus 1 * 4, which is 9; y
  // is (50 - 3) / 16 = 2, plus 1 * 2, which is 4. An offset of 17 gives -17 / 16, floored to -2.
  const Case cases[] = {
      {{0, 0, 0, 0}, 40, 40, 2, 2},
      {{10, 20, 0, 0}, 0, 0, 40, 40},
      {{0, 0, 8, 8}, 0, 0, -1, -1},     // negative units floor down
      {{0, 0, 16, 16}, 0, 0, -1, -1},
      {{0, 0, 17, 17}, 0, 0, -2, -2},
      {{1, 1, 5, 3}, 100, 50, 9, 4},
  };
  for (const Case& c : cases) {
    g_HouseScene.SetViewOrigin(c.view);
    EXPECT_EQ(g_HouseScene.ScreenToUnitX(c.sx), c.ux);
    EXPECT_EQ(g_HouseScene.ScreenToUnitY(c.sy), c.uy);
  }
  EXPECT_EQ(CHouseScene::UnitToCellX(9), 2);
  EXPECT_EQ(CHouseScene::UnitToCellY(5), 2);
  g_HouseScene.SetViewOrigin({2, 3, 10, 20});
  // Cells are 64 by 32 pixels on screen: 10 + (4 - 2) * 64 = 138 and 20 + (4 - 3) * 32 = 52. For
  // units the view's first cell is taken off in pixels, 2 * 64 = 128 and 3 * 32 = 96.
  EXPECT_EQ(g_HouseScene.CellToScreenX(4), 138);
  EXPECT_EQ(g_HouseScene.CellToScreenY(4), 52);
  EXPECT_EQ(g_HouseScene.UnitToScreenX(10), 10 + 160 - 128);
  EXPECT_EQ(g_HouseScene.UnitToScreenY(10), 20 + 160 - 96);
}

TEST_F(HousingTest, EnteringTheOwnHouseOpensTheEditWindowAndBuildsTheGrid) {
  EnterGame();
  // This is the usual order, mode first and owner second; the reset test below turns it round.
  g_HouseScene.SetHouseMode(CHouseScene::kModeInside);
  g_HomeDetailMgr.Property().owner = kPlayer;
  g_HouseScene.SetOwner("OWNER");  // names compare without case
  EXPECT_TRUE(g_HouseScene.IsOwner());
  EXPECT_TRUE(SawCommand(4356, 1));
  EXPECT_TRUE(SawCommand(4356, 8));
  EXPECT_EQ(g_HouseScene.GetGridWidth(), grid_->GetWidth());
  EXPECT_EQ(g_HouseMiscMgr.GetOperMode(), CHouseMiscMgr::kOwnHouse);
  // The address of the first cell is kept to show that naming the owner again does not allocate a
  // new grid.
  const CHouseScene::Cell* before = g_HouseScene.GetCell(0, 0);
  g_HouseScene.SetOwner("OWNER");  // the same map size: the arrays stay
  EXPECT_EQ(g_HouseScene.GetCell(0, 0), before);
  EXPECT_EQ(g_HouseScene.GetCell(-1, 0), nullptr);
  EXPECT_EQ(g_HouseScene.GetCell(0, grid_->GetHeight()), nullptr);
  // Names longer than 31 characters are cut, not refused.
  g_HouseScene.SetOwner(std::string(40, 'a').c_str());
  EXPECT_EQ(std::string(g_HouseScene.GetOwner()), std::string(31, 'a'));
}

TEST_F(HousingTest, LightsSwitchedOnFadeTheAmbientUpFromWhereItStands) {
  CLight light;
  g_pLight = &light;
  Enter();
  CConfigData& config = g_pGameData->GetConfig();
  struct Case {
    DWORD ambient;  // the ambient when the lights go on
    int brightness;
  };
  // One bright and one dim start. The first step may raise the grey by less than 8, so from 0xC0
  // (192) it must land in 192 to 199 and from 0x32 (50) in 50 to 57. A fade that began from a
  // fixed level would miss one of the two ranges.
  for (const Case c : {Case{0xFFC0C0C0, 60}, Case{0x66323232, 25}}) {
    light.m_dwAmbient = c.ambient;
    config.m_nScrSaver = c.brightness;
    g_HouseScene.SetIndoorView(1);
    g_HouseScene.DrawScene();  // the first step of the fade
    const DWORD grey = light.m_dwAmbient & 0xFF;
    EXPECT_GE(grey, c.ambient & 0xFF) << std::hex << c.ambient;
    EXPECT_LT(grey, (c.ambient & 0xFF) + 8) << std::hex << c.ambient;
    EXPECT_GE(config.m_nScrSaver, c.brightness);
    g_HouseScene.SetIndoorView(0);  // lights off again: no fade runs
  }
  // The light is a local variable, so the global pointer must be cleared before the test returns.
  // The scene is reset first, while the light still exists.
  ClearHouseScene();
  g_pLight = nullptr;
}

TEST_F(HousingTest, LeavingResetsTheSceneAndClosesTheFireplaceWindows) {
  Enter();
  FurnishRoom();
  Add(10, kTable, 60, 90);
  // Both windows are opened so that leaving has something to close, and the commands are cleared
  // so that the close commands seen below come from leaving.
  OpenWnd(4376);
  OpenWnd(4373);
  commands_.clear();
  g_HouseScene.SetHouseMode(0);
  EXPECT_FALSE(g_HouseScene.IsInHouse());
  EXPECT_TRUE(g_HouseScene.GetDoodads().empty());
  EXPECT_STREQ(g_HouseScene.GetOwner(), "");
  EXPECT_EQ(g_HouseScene.GetCell(0, 0), nullptr);
  EXPECT_TRUE(SawCommand(4376, 0));
  EXPECT_TRUE(SawCommand(4373, 0));
  EXPECT_TRUE(g_HouseScene.IsWalkable(0, 0));
}

// A session reset drops the grid together with its size: in the next house, entered with its
// owner already named, the first piece builds the grid again and blocks its cells.
TEST_F(HousingTest, AfterAResetTheFirstPieceBuildsTheGridAgain) {
  Enter();
  Add(10, kTable, 60, 90);
  ClearHouseScene();
  // The owner is named while the mode is not yet inside, so the grid is left for the first piece
  // to build.
  g_HouseScene.SetOwner(kPlayer);
  g_HouseScene.SetHouseMode(CHouseScene::kModeInside);
  Add(10, kTable, 60, 90);
  EXPECT_EQ(g_HouseScene.GetGridWidth(), grid_->GetWidth());
  EXPECT_EQ(g_HouseScene.GetCellFlags(14, 44) & 1, 1);
}

TEST_F(HousingTest, PiecesClaimTheirCellsLayerByLayer) {
  Enter();
  FurnishRoom();
  Add(10, kTable, 60, 90);
  // Units 60 and 90 fall in cell 60 / 4 = 15, 90 / 2 = 45. Slot 2 is the layer the table claims,
  // slot 1 the painting's.
  const CHouseScene::Cell* cell = g_HouseScene.GetCell(15, 45);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->slots[2], 10u);
  EXPECT_EQ(g_HouseScene.GetCell(20, 46)->slots[0], 0u);  // floor and wall claim no cell
  // Bit 0 of the flags marks a blocked cell. The table also blocks cells beside its own, such as
  // (14, 44), but does not reach (16, 44).
  EXPECT_EQ(g_HouseScene.GetCellFlags(14, 44) & 1, 1);  // the table blocks its floor cells
  EXPECT_EQ(g_HouseScene.GetCellFlags(15, 45) & 1, 1);
  EXPECT_EQ(g_HouseScene.GetCellFlags(16, 44) & 1, 0);
  Add(11, kPainting, 61, 91);  // another layer of the same cell
  EXPECT_EQ(g_HouseScene.GetCell(15, 45)->slots[1], 11u);
  EXPECT_TRUE(HouseRequests(6).empty());
}

TEST_F(HousingTest, ARefusedClaimReturnsTheOwnersPieceButOnlySkipsAVisitors) {
  for (const bool owner : {true, false}) {
    SCOPED_TRACE(owner);
    ClearHouseScene();
    requests_.clear();
    lines_.clear();
    Enter(owner ? kPlayer : "Neighbour");
    FurnishRoom();
    Add(10, kTable, 60, 90);
    // Units 61 and 91 round down to the table's cell (15, 45), and the screen wants the same
    // layer, so the piece that came first keeps it.
    Add(12, kScreen, 61, 91);
    EXPECT_EQ(g_HouseScene.GetCell(15, 45)->slots[2], 10u);
    EXPECT_EQ(g_HouseScene.FindHouseElement(12) != nullptr, true);  // it stays in the list
    const auto returned = HouseRequests(6);
    ASSERT_EQ(returned.size(), owner ? 1u : 0u);
    if (owner) {
      // The returned piece's id, 12, in four bytes with the low byte first.
      EXPECT_EQ(returned[0].body, std::string("\x0C\0\0\0", 4));
      ASSERT_EQ(Lines().size(), 1u);
      EXPECT_EQ(Lines()[0], "家具p12无法放下，自动放回包裹.");
    }
  }
}

TEST_F(HousingTest, ABrokenPieceIsReportedWhenAddedButNotAtLaterRebuilds) {
  Enter();
  FurnishRoom();
  // The last argument is the piece's durability; 0 makes it broken from the start.
  Add(10, kTable, 60, 90, 0);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0], "家具p10已损坏");
  EXPECT_EQ(g_HouseScene.GetCell(15, 45)->slots[2], 10u);  // still claims its cell
  EXPECT_EQ(g_HouseScene.GetCellFlags(15, 45) & 1, 1);
  // Adding another piece and rebuilding both go over the broken one again, and neither may repeat
  // its line.
  Add(11, kLamp, 60, 90);
  g_HouseScene.RebuildGrid();
  EXPECT_EQ(Lines().size(), 1u);
  EXPECT_EQ(CHouseScene::TintForDura(0), 0xFF444444u);
}

TEST_F(HousingTest, DoodadMessagesAddUpdatePatchAndRemove) {
  Enter();
  FurnishRoom();
  Add(10, kTable, 60, 90);
  Add(10, kTable, 80, 90);  // the same id: updated, the grid rebuilt
  // The three are the room's floor and wall and the one table, which moved from cell 15 to cell 80
  // / 4 = 20 instead of being added twice.
  EXPECT_EQ(g_HouseScene.GetDoodads().size(), 3u);
  EXPECT_EQ(g_HouseScene.GetCell(15, 45)->slots[2], 0u);
  EXPECT_EQ(g_HouseScene.GetCell(20, 45)->slots[2], 10u);
  const DoodadRecord shortRecord = PieceRecord(13, kTable, 60, 90);
  g_HouseScene.AddElement(13, &shortRecord, sizeof shortRecord - 1);  // under 68 bytes: refused
  EXPECT_EQ(g_HouseScene.FindHouseElement(13), nullptr);
  const BYTE broken[] = {2, 0, 42, 0, 0, 0};
  // The patch brings the durability to 0. That puts the piece on the recycle list but does not
  // free its cell; RemoveElement below does that and clears the flags too.
  EXPECT_TRUE(g_HouseScene.PatchElement(10, broken, sizeof broken));
  EXPECT_EQ(g_HouseScene.FindHouseElement(10)->GetDura(), 0);
  EXPECT_EQ(g_HouseScene.GetCell(20, 45)->slots[2], 10u);  // it keeps its cell and floor cells
  EXPECT_EQ(g_HouseMiscMgr.Count(CHouseMiscMgr::kRecycleList), 1);
  EXPECT_FALSE(g_HouseScene.PatchElement(99, broken, sizeof broken));
  g_HouseScene.RemoveElement(10);
  EXPECT_EQ(g_HouseScene.GetCell(20, 45)->slots[2], 0u);
  EXPECT_EQ(g_HouseScene.GetCellFlags(20, 45), 0);
}

TEST_F(HousingTest, WalkableCellsFollowTheFloor) {
  EXPECT_TRUE(g_HouseScene.IsWalkable(0, 0));  // outside every cell is walkable
  Enter();
  EXPECT_FALSE(g_HouseScene.IsWalkable(0, 0));  // the default floor stands in for a missing one
  EXPECT_TRUE(g_HouseScene.IsWalkable(10, 40));
  FurnishRoom();
  struct Case {
    int x, y;
    bool walkable;
  };
  // The corners (8, 34) and (31, 57) belong to the floor, while one step past an edge, x = 7 or y
  // = 58, does not.
  const Case cases[] = {{10, 40, true}, {8, 34, true}, {31, 57, true}, {7, 40, false}, {10, 58, false}, {0, 0, false}};
  for (const Case& c : cases) EXPECT_EQ(g_HouseScene.IsWalkable(c.x, c.y), c.walkable) << c.x << "," << c.y;
  Add(20, kCarpet, 60, 90);
  const CDoodad* carpet = g_HouseScene.FindHouseElement(20);
  // A carpet can be walked on and is handed back as the piece underfoot; piece 1 of the furnished
  // room gives null.
  EXPECT_EQ(g_HouseScene.WalkOnPiece(carpet), carpet);
  EXPECT_EQ(g_HouseScene.WalkOnPiece(g_HouseScene.FindHouseElement(1)), nullptr);
}

TEST_F(HousingTest, FurnitureGoodsNameTheirElementKind) {
  CGoodRecord good;
  GoodWire wire{};
  wire.id = 5;
  wire.StdMode = 209;
  wire.AC1 = kTable;
  good.SetWire(reinterpret_cast<const BYTE*>(&wire), true);
  // The kind is found when StdMode is 209 and AC1 names a known piece. The two cases below break
  // one condition at a time, and AC1 is restored before StdMode changes so that the 0 has a single
  // cause.
  EXPECT_EQ(CHouseScene::FurnitureElementKind(good), 11);
  wire.AC1 = 999;
  good.SetWire(reinterpret_cast<const BYTE*>(&wire), true);
  EXPECT_EQ(CHouseScene::FurnitureElementKind(good), 0);
  wire.AC1 = kTable;
  wire.StdMode = 208;
  good.SetWire(reinterpret_cast<const BYTE*>(&wire), true);
  EXPECT_EQ(CHouseScene::FurnitureElementKind(good), 0);
}

TEST_F(HousingTest, TheBoardOpensForOtherHousesThatAskForIt) {
  g_HouseScene.SetHouseMode(CHouseScene::kModeInside);
  g_HomeDetailMgr.Property().owner = "Neighbour";
  g_HomeDetailMgr.Property().houseId = 4242;
  g_HouseScene.SetOwner("Neighbour");
  EXPECT_EQ(g_HouseMiscMgr.GetOperMode(), CHouseMiscMgr::kVisitor);
  g_HouseScene.ShouldOpenBoard();  // no topic and a visitor's mode: nothing
  // Unlike ShouldOpenBoard, this call tells the player that there is no topic, but it sends no
  // request either.
  g_HouseScene.CallHouseBBS(true);
  EXPECT_TRUE(requests_.empty());
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0], "小屋主人尚未发表主题");
  // A board value other than 0 is enough for a visitor: the same call that did nothing before now
  // sends message 1408 with the house id as its value.
  g_HomeDetailMgr.Property().board = 3;
  g_HouseScene.ShouldOpenBoard();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.id, 1408);
  EXPECT_EQ(requests_[0].header.value, 4242);
  EXPECT_EQ(requests_[0].header.at6, 0);
}

}  // namespace
}  // namespace housetest
