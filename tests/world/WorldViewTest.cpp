// The world view on the kit's map "101": geometry, figures of players registered from their
// byte records, mouse claims, the dark light of a dead own character, and the window's
// lookups by character id.
#include <array>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/Directions.h"
#include "housing/HouseMiscMgr.h"
#include "render/TexManage.h"
#include "support/WorldFixture.h"
#include "support/WorldViewRig.h"
#include "world/HouseView.h"
#include "world/Light.h"
#include "world/MapArray.h"

namespace {

using rendertest::Expand4444;
using rendertest::kBackground;
using worldtest::PlayerLooks;
using worldtest::WorldViewRig;
namespace kit = datakit::world;

TEST(ViewGeometryTest, OffsetsShiftTheFirstTileAndTheEdges) {
  struct Case {
    int ox;
    int oy;
    int startX, endX, shiftX;
    int startY, endY, shiftY;
    int centreX;
  };
  // Own tile (20, 20) in view column 6 and row 10 of a 13 x 19 view.
  const Case cases[] = {
      {0, 0, 14, 26, 0, 10, 28, 0, 20},
      {-10, 0, 13, 26, -54, 10, 28, 0, 20},  // one column earlier
      {70, 0, 15, 28, -6, 10, 28, 0, 22},
      {0, -10, 14, 26, 0, 9, 28, -22, 20},
      {0, 40, 14, 26, 0, 11, 30, -8, 20},
  };
  for (const Case& c : cases) {
    const ViewGeometry view = ComputeViewGeometry(20, 20, c.ox, c.oy, 6, 10, 13, 19);
    EXPECT_EQ(view.startX, c.startX) << c.ox << "," << c.oy;
    EXPECT_EQ(view.endX, c.endX) << c.ox << "," << c.oy;
    EXPECT_EQ(view.shiftX, c.shiftX) << c.ox << "," << c.oy;
    EXPECT_EQ(view.startY, c.startY) << c.ox << "," << c.oy;
    EXPECT_EQ(view.endY, c.endY) << c.ox << "," << c.oy;
    EXPECT_EQ(view.shiftY, c.shiftY) << c.ox << "," << c.oy;
    EXPECT_EQ(view.centreX, c.centreX) << c.ox << "," << c.oy;
    // The own figure stays on its screen point: tile edge plus offset.
    EXPECT_EQ((20 - view.startX) * 64 + view.shiftX + c.ox, 6 * 64);
    EXPECT_EQ((20 - view.startY) * 32 + view.shiftY + c.oy, 10 * 32);
  }
}

TEST(MagicDirOffsetTest, FourKindsByHalvedDirection) {
  EXPECT_EQ(GetMagicDirOffset(180, 0).y, -48);
  EXPECT_EQ(GetMagicDirOffset(180, 9).y, 64);
  EXPECT_EQ(GetMagicDirOffset(154, 8).y, 48);
  EXPECT_EQ(GetMagicDirOffset(229, 15).x, -14);
  EXPECT_EQ(GetMagicDirOffset(232, 3).x, -48);
  EXPECT_EQ(GetMagicDirOffset(232, 16).x, 0);
  EXPECT_EQ(GetMagicDirOffset(5, 4).x, 0);
}

class WorldLookupTest : public WorldFixture {};

TEST_F(WorldLookupTest, CharactersByIdGiveTilesCentresAndDirections) {
  Self().m_record.id = 7;
  Self().SetTile(10, 10);
  Self().SetPixelOffset(4, -2);
  CSimpleCharacter* pet = Registry().AddCharacter(12, 10, 30, 0);
  pet->m_record.looks.kind = kNodePet;
  pet->m_nTileX = 12;
  pet->m_nTileY = 10;
  CSimpleCharacter* player = Registry().AddCharacter(10, 14, 31, 0);
  player->m_nTileX = 10;
  player->m_nTileY = 14;

  int x = 0, y = 0, px = 0, py = 0;
  getXYFromID(7, x, y, px, py);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(px, 36);
  EXPECT_EQ(py, 14);
  getXYFromID(99, x, y, px, py);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(px, 32);
  getXYFromID(0, x, y, px, py);
  EXPECT_EQ(y, -1);

  EXPECT_TRUE(CGameWnd::IsPlayerId(7));
  EXPECT_TRUE(CGameWnd::IsPlayerId(31));
  EXPECT_FALSE(CGameWnd::IsPlayerId(30));
  EXPECT_FALSE(CGameWnd::IsPlayerId(99));

  int direction = -1;
  ASSERT_TRUE(getDirBetweenIDs(30, 7, direction));
  EXPECT_EQ(direction, GetDirection16(12, 10, 10, 10));
  EXPECT_FALSE(getDirBetweenIDs(99, 7, direction));
}

TEST(ResourcePatchLevelTest, NoSampleTexturesGiveZeroAndTheAnswerStays) {
  ResetResourcePatchLevel();
  const ProbeTexture entries[3] = {{3, 1}, {0, 0}, {3, 2}};
  EXPECT_EQ(FindMissingProbeTextures(entries, 3), 0x5u);  // no texture manager: all asked are missing
  EXPECT_EQ(ProbeResourcePatchLevel(), 0);
  EXPECT_EQ(ProbeResourcePatchLevel(), 0);
  ResetResourcePatchLevel();
}

class WorldViewTest : public WorldViewRig {};

TEST_F(WorldViewTest, ViewSizeAndOwnScreenPointFollowTheScreen) {
  struct Case {
    int width, height, columns, rows, x, y;
  };
  for (const Case& c : {Case{800, 600, 13, 19, 416, 336}, Case{1024, 768, 16, 24, 544, 400}}) {
    Open(c.width, c.height);
    ASSERT_TRUE(grid_->LoadMap("101"));
    PlaceSelf(20, 20);
    CGameWnd* view = OpenView();
    EXPECT_EQ(view->GetViewColumns(), c.columns);
    EXPECT_EQ(view->GetViewRows(), c.rows);
    EXPECT_EQ(view->GetOwnScreenX(), c.x);
    EXPECT_EQ(view->GetOwnScreenY(), c.y);
    EXPECT_EQ(view->m_nHeight, c.height);
    DrawView(view);
    // The own body stands on the own screen point: centred across it, its feet on it.
    const DWORD body = Expand4444(kit::kBody.colour);
    EXPECT_EQ(Pixel(c.x, c.y - 40), body) << c.width;
    EXPECT_EQ(Pixel(c.x - 16, c.y - 40), body) << c.width;
    EXPECT_NE(Pixel(c.x - 17, c.y - 40), body) << c.width;
    EXPECT_EQ(Pixel(c.x, c.y - 1), body) << c.width;
    EXPECT_NE(Pixel(c.x, c.y - 85), body) << c.width;
  }
}

TEST_F(WorldViewTest, PlayersFromByteRecordsAreDrawnAtTheirTilesAndClaimTheMouse) {
  ASSERT_TRUE(grid_->LoadMap("101"));
  PlaceSelf(20, 20);
  CGameWnd* view = OpenView();
  AddPlayer(1001, 22, 20, 2);                         // two tiles right of the own figure
  CSimpleCharacter* shifted = AddPlayer(1002, 18, 22, 4);
  shifted->m_nPixelX = 20;                            // on its way to the right
  AddPlayer(1003, 43, 20, 4);                         // shares a bucket with tile 13, far away

  DrawView(view);
  const DWORD body = Expand4444(kit::kBody.colour);
  const DWORD costume = Expand4444(kit::kCostume.colour);
  EXPECT_EQ(Pixel(544, 336 - 60), body);
  EXPECT_EQ(Pixel(544, 336 - 30), costume);
  EXPECT_EQ(Pixel(544 + 20, 336 - 40), Expand4444(kit::kWeapon.colour));
  // The shifted player: anchor (308, 400).
  EXPECT_EQ(Pixel(318, 400 - 60), body);
  EXPECT_NE(Pixel(290, 400 - 60), body);
  // The far one was dropped from the registry by the row pass.
  EXPECT_EQ(g_pClientData->m_mapArray.GetCharacter(1003), nullptr);
  EXPECT_NE(g_pClientData->m_mapArray.GetCharacter(1001), nullptr);
  EXPECT_EQ(root_->GetCursorKind(), 0);

  // The mouse rests on player 1001: it claims the mouse and is drawn highlighted.
  root_->m_pHoverWnd = view;
  root_->m_nPointerX = 544;
  root_->m_nPointerY = 290;
  DrawView(view);
  EXPECT_EQ(root_->HoveredObjectId(), 1001u);
  EXPECT_EQ(view->GetHoverPriority(), 13);
  DrawView(view);
  const DWORD lit = Pixel(544, 336 - 60);
  EXPECT_GT(lit & 0xFF, body & 0xFF);
  EXPECT_EQ(Pixel(318, 400 - 60), body);
  // Plate anchors of the labels.
  const CSimpleCharacter* first = g_pClientData->m_mapArray.GetCharacter(1001);
  EXPECT_EQ(first->m_nPlateX, 512 + 32);
  EXPECT_EQ(first->m_nFigureHeight, 148 - kit::kBody.top);

  if (const char* path = std::getenv("VOREL_SCREENSHOT_WORLD")) {
    EXPECT_TRUE(graphic_->SaveScreenShot(path, 0));
    EXPECT_TRUE(std::filesystem::exists(path));
  }
}

TEST_F(WorldViewTest, ADeadOwnCharacterDarkensTheFrame) {
  ASSERT_TRUE(grid_->LoadMap("101"));
  PlaceSelf(20, 20);
  CGameWnd* view = OpenView();
  DrawView(view);
  const DWORD alive = Pixel(100, 100);
  EXPECT_EQ(view->GetSceneLight(), 0xFFFFFFFFu);

  SNextAction death{};
  death.kind = kActDeath;
  g_pSelfData->m_character.m_action.Start(&death, 0, 0, 0);
  DrawView(view);
  const DWORD dark = Pixel(100, 100);
  EXPECT_EQ(view->GetSceneLight(), CGameWnd::kDeadLight);
  EXPECT_LT(dark & 0xFF, alive & 0xFF);
  EXPECT_EQ(dark & 0xFF0000, alive & 0xFF0000);

  // A character that is dead for good keeps the day light.
  g_pSelfData->m_character.m_record.state = kStateDead;
  DrawView(view);
  EXPECT_EQ(view->GetSceneLight(), 0xFFFFFFFFu);
}

// An interior that is shown and draws nothing of its own.
class EmptyHouseView : public IHouseView {
 public:
  bool IsShown() const override { return true; }
  void DrawScene(const HouseFrame&, bool, int, int) override {}
  bool IsFloorBlocked(int, int) const override { return false; }
  bool IsWalkable(int, int) const override { return true; }
  void DrawGroundPieces(int, int, int, int) override {}
  void DrawStandingPiece(int, int) override {}
  const DoodadTipInfo* PickedElementTip() override { return nullptr; }
  void DrawPlaceHint() override {}
  bool OnLeftButtonDown(int, int) override { return false; }
  bool OnLeftButtonUp(int, int) override { return false; }
  bool OnRightButtonUp(int, int) override { return false; }
  bool OnKeyDown(int) override { return false; }
  bool IsPlacing() const override { return false; }
  bool MayWalkOntoPicked() override { return false; }
};

TEST_F(WorldViewTest, TheSceneLightDarkensTheWorldByItsLevel) {
  ASSERT_TRUE(grid_->LoadMap("101"));
  PlaceSelf(20, 20);
  CGameWnd* view = OpenView();
  constexpr int kX = 700, kY = 500;  // ground, away from the fixed light at the top left
  DrawView(view);
  const DWORD day = Pixel(kX, kY);
  CLight light;
  light.Resize(800, 600, 16);
  light.Enable(true);
  light.SetAmbient(0xFF808080);
  CLight* const savedLight = g_pLight;
  g_pLight = &light;
  const auto channels = [](DWORD colour) {
    return std::array<int, 3>{static_cast<int>(colour >> 16 & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
                              static_cast<int>(colour & 0xFF)};
  };
  // The light map multiplies the scene by the ambient level: once outdoors, twice in a house.
  const auto expectLevel = [&](double level, const char* where) {
    DrawView(view);
    const auto lit = channels(Pixel(kX, kY));
    const auto bright = channels(day);
    // The back buffer holds five or six bits a channel.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(lit[i], bright[i] * level, 10.0) << where << " channel " << i;
  };
  expectLevel(128.0 / 255.0, "outdoors");
  EmptyHouseView house;
  IHouseView* const installed = SetHouseView(&house);
  expectLevel(128.0 / 255.0 * 128.0 / 255.0, "indoors");
  SetHouseView(installed);
  light.SetAmbient(0xFFFFFFFF);
  expectLevel(1.0, "white ambient");
  light.Enable(false);
  expectLevel(1.0, "light off");
  g_pLight = savedLight;
}

// A ground item thrown from one tile to another slides there over its frames, moving from
// bucket to bucket as it goes, and stays in the registry when it lands.
TEST_F(WorldViewTest, AThrownGroundItemSlidesToItsTile) {
  ASSERT_TRUE(grid_->LoadMap("101"));
  PlaceSelf(20, 20);
  CGameWnd* view = OpenView();
  CMapArray& registry = g_pClientData->m_mapArray;
  CSimpleGoodNode* good = registry.AddGood(23, 21, 501, 0);
  ASSERT_NE(good, nullptr);
  good->m_nTileX = 23;
  good->m_nTileY = 21;
  good->m_action.kind = 1;
  good->m_action.startX = 20;
  good->m_action.startY = 21;
  good->m_action.deltaX = 3 * 64;
  good->m_action.frameCount = 12;
  std::vector<int> tiles;
  for (int frame = 0; frame < 14; ++frame) {
    DrawView(view);
    ASSERT_EQ(registry.GetGood(501), good) << frame;
    if (tiles.empty() || tiles.back() != good->m_nTileX) tiles.push_back(good->m_nTileX);
  }
  EXPECT_EQ(tiles, (std::vector<int>{20, 21, 22, 23}));
  EXPECT_EQ(good->m_nTileY, 21);
  EXPECT_EQ(good->m_action.kind, 0);  // landed
  EXPECT_EQ(good->m_action.extra[0], 0);
  EXPECT_EQ(registry.GetBucket(23, 21).firstGood, good);
}

TEST_F(WorldViewTest, NothingIsDrawnWithoutALoadedMapOrOutsideIt) {
  PlaceSelf(20, 20);
  CGameWnd* view = OpenView();
  DrawView(view);
  EXPECT_EQ(Changed(0, 0, 800, 600), 0);
  ASSERT_TRUE(grid_->LoadMap("102"));
  PlaceSelf(30, 3);  // beyond the 20 columns of map "102"
  DrawView(view);
  EXPECT_EQ(Changed(0, 0, 800, 600), 0);
  PlaceSelf(10, 8);
  DrawView(view);
  EXPECT_GT(Changed(0, 0, 800, 600), 0);
}

TEST_F(WorldViewTest, TheKitsMapsLoadInBothFormats) {
  ASSERT_TRUE(grid_->LoadMap("101"));
  EXPECT_EQ(grid_->GetWidth(), kit::kMap101Width);
  EXPECT_TRUE(grid_->IsBlocked(0, 5));
  EXPECT_TRUE(grid_->IsBlocked(15, 6));
  EXPECT_EQ(grid_->GetCell(10, 10)->byExtraB, 0x10);
  EXPECT_EQ(grid_->GetCell(5, 35)->dwObject >> 16 & 0x80, 0x80u);  // a tide source
  ASSERT_TRUE(grid_->LoadMap("102"));
  EXPECT_EQ(grid_->GetHeight(), kit::kMap102Height);
  EXPECT_TRUE(grid_->HasSmallMap());
  EXPECT_TRUE(grid_->LoadSmallMap(102));
  EXPECT_EQ(grid_->GetSmallMap().width, kit::kMap102Width);
}

TEST_F(WorldViewTest, TheViewLeavesWithItsLeaveReports) {
  const RecordedConnection connection;
  CGameWnd* view = OpenView();
  EXPECT_EQ(g_pGameWnd, view);
  // The chat-name list goes out only with a name in it.
  g_pSelfData->m_nameHistories[0].PushName("Ann", 0, 0, 0);
  root_->DestroyChildren();
  EXPECT_EQ(connection.Ids(), (std::vector<WORD>{69, 75}));
  EXPECT_EQ(g_pGameWnd, nullptr);
}

// The world view keeps the bottom of the root's windows: a window added after it lies in
// front of it, and giving the view the focus does not raise it over that window.
TEST_F(WorldViewTest, TheViewStaysBehindTheWindowsAddedAfterIt) {
  CGameWnd* view = OpenView();
  auto* panel = new CControl;
  root_->AddControl(panel, -1);
  ASSERT_TRUE(panel->Create(root_.get(), 0, 500, 800, 100, kStyleNoBack, 0xFFFFFFFF, nullptr));
  EXPECT_EQ(root_->m_pFirstChild, panel);
  EXPECT_EQ(panel->m_pNext, view);
  root_->SetFocusWnd(view);
  EXPECT_EQ(root_->m_pFirstChild, panel);
  EXPECT_EQ(view->m_pNext, nullptr);
}

TEST_F(WorldViewTest, TheHouseSearchLaysItsArrowsOnTheGround) {
  ASSERT_TRUE(grid_->LoadMap("101"));
  PlaceSelf(20, 20);
  CGameWnd* view = OpenView();
  constexpr int kX = 262, kY = 390;  // inside tile (18, 22)
  DrawView(view);
  const DWORD ground = Pixel(kX, kY);
  ASSERT_NE(GetPictureNow(kInterfacePackage, 8094), nullptr);
  g_HousePathGuide.SetTarget(1);
  g_HousePathGuide.SetPath({{18, 22}, {19, 22}});  // its next cell lies to the right: arrow 8094
  DrawView(view);
  const DWORD lit = Pixel(kX, kY);
  EXPECT_NE(lit, ground);
  EXPECT_GE(lit & 0xFF0000, ground & 0xFF0000);  // added over the ground, not laid over it
  g_HousePathGuide.SetTarget(0);
  DrawView(view);
  EXPECT_EQ(Pixel(kX, kY), ground);
}

TEST_F(WorldViewTest, BlockMarksAndShake) {
  ASSERT_TRUE(grid_->LoadMap("101"));
  PlaceSelf(17, 8);
  CGameWnd* view = OpenView();
  DrawView(view);
  // The wall along row 6 from column 14 lies in the 30 x 30 window around the centre.
  EXPECT_TRUE(view->IsCellMarked(15 - (17 - 15), 6 - (8 - 15)));
  EXPECT_FALSE(view->IsCellMarked(15, 15));
  view->MarkCell(31, 0, true);  // ignored
  view->StartShake(1000, 10);
  now += 500;
  DrawView(view);
  EXPECT_EQ(view->GetGeometry().shiftY, 5);
}

}  // namespace
