// The minimap and the zoomed map on the kit's maps: the rim points, the shape mask and view,
// opening and closing with the map's raster, the texture rewritten only when the raster pixel
// moves, the copy clipped at the raster's edges, team dots, the sparkle's turn, the clicks
// that open the zoomed map on large maps and those left to the world in the lowest 50 pixels;
// the zoomed map's fit and zoom steps, dragging, edge scrolling, tiles under the pointer, the
// right click that walks the player there and the Ctrl clicks on the patrol points.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "SmallWndFixture.h"
#include "GameTables.h"
#include "HudMapArt.h"
#include "Skins.h"
#include "WorldKit.h"
#include "core/KeyState.h"
#include "gamedata/NpcListMgr.h"
#include "core/TextHelpers.h"
#include "gamedata/TeamList.h"
#include "garden/GardenWeatherReport.h"
#include "hud/ExtraMsgWnd.h"
#include "hud/GamePanelWndQ.h"
#include "hud/HudServices.h"
#include "hud/MonitorWndQ.h"
#include "hud/MiniMapWndQ.h"
#include "hud/MiniZoomMapQ.h"
#include "hud/NpcListWnd.h"
#include "hud/PetMonitorWnd.h"
#include "hud/PlayerMonWnd.h"
#include "hud/PointingTransportWnd.h"
#include "net/MsgHeader.h"
#include "support/BagGood.h"
#include "support/GameStageRig.h"
#include "support/RootPointer.h"
#include "platform/Win32.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "world/ActionQueue.h"
#include "world/AutoPlay.h"
#include "world/FigureDraw.h"
#include "world/GameWnd.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/PatrolWalker.h"
#include "world/RouteWalker.h"
#include "world/SelfHelper.h"
#include "world/TeamMarks.h"
#include "world/WorldServices.h"

namespace hudtest {
namespace {

// A plain-format map of a size, with a raster of the same number in the minimap package.
bool WriteTestMap(const std::filesystem::path& root, int number, int width, int height, int rasterWidth,
                  int rasterHeight) {
  std::string map;
  const MapFileHeader header{sizeof(MapFileHeader), 1, static_cast<DWORD>(width), static_cast<DWORD>(height)};
  map.append(reinterpret_cast<const char*>(&header), sizeof header);
  map.append(static_cast<std::size_t>(width) * height * sizeof(MapCell), '\0');
  std::ofstream(root / "Data" / "Map" / (std::to_string(number) + ".nmp"), std::ios::binary) << map;
  const std::filesystem::path rasters = root / "data" / "mmap.sgl";
  datakit::CSglWriter package;
  datakit::AddExistingEntries(rasters, package);
  std::string raster;
  const WORD head[3] = {0, static_cast<WORD>(rasterWidth), static_cast<WORD>(rasterHeight)};
  raster.append(reinterpret_cast<const char*>(head), sizeof head);
  for (int i = 0; i < rasterWidth * rasterHeight; ++i) {
    const WORD pixel = static_cast<WORD>(0xF000 | (i % rasterWidth));
    raster.append(reinterpret_cast<const char*>(&pixel), 2);
  }
  package.SetEntry(static_cast<WORD>(number), raster);
  return package.WriteTo(rasters);
}

class MapHud : public SmallWndTest {
 protected:
  static bool WriteFiles(const std::filesystem::path& root) {
    return datakit::WriteKitPackages(root) && datakit::world::WriteWorldKit(root) &&
           datakit::WriteInterfaceSkins(root) && datakit::WriteHudArt(root) &&
           WriteTestMap(root, 7001, 200, 150, 400, 300) && WriteTestMap(root, 7002, 201, 150, 402, 300) &&
           WriteTestMap(root, 7003, 100, 100, 20, 20);
  }
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(WriteFiles); }

  void SetUp() override {
    SmallWndTest::SetUp();
    savedGrid_ = g_pMapCellGrid;
    grid_ = std::make_unique<CMapCellGrid>();
    g_pMapCellGrid = grid_.get();
    savedServices_ = GetWorldServices();
  }
  void TearDown() override {
    root_.reset();
    GetWorldServices() = savedServices_;
    g_pMapCellGrid = savedGrid_;
    grid_.reset();
    CMiniMapWndQ::s_nWantedOpen = 1;
    CMiniMapWndQ::s_classState = WindowClassState{-1, 1, CMiniMapWndQ::kSkin, true, 0, 0};
    CMiniZoomMapQ::s_bCentreOnOpen = true;
    CMiniZoomMapQ::s_dwRasterColour = CMiniZoomMapQ::kOpaque;
    platform::InjectKey(nullptr, VK_CONTROL, false);
    SmallWndTest::TearDown();
  }
  void EnterMap(const char* name, int x, int y) {
    ASSERT_TRUE(grid_->LoadMap(name) || grid_->IsLoaded());
    grid_->LoadSmallMap(grid_->HasSmallMap() ? std::atoi(name) : 0);
    gameData_->SetMapName(name);
    self_->m_character.SetTile(x, y);
  }
  CMiniMapWndQ* OpenMiniMap() {
    auto* map = new CMiniMapWndQ;
    root_->AddControl(map, -1);
    EXPECT_TRUE(map->Create(root_.get(), 0));
    return map;
  }
  CMiniZoomMapQ* OpenZoomMap() {
    auto* map = new CMiniZoomMapQ;
    root_->AddControl(map, -1);
    EXPECT_TRUE(map->Create(root_.get(), 0));
    return map;
  }
  // The own team as the member message fills it (operation 2: the members join).
  void JoinTeam(std::initializer_list<const char*> names) {
    std::string members;
    for (const char* name : names) {
      TeamMemberRecord member{};
      std::strcpy(member.name, name);
      members.append(reinterpret_cast<const char*>(&member), sizeof member);
    }
    Receive(667, members, 2);
  }
  // Another player the client sees at a tile of the current map.
  void SeePlayer(const char* name, DWORD id, int x, int y) {
    SimpleCharacterRecord record{};
    record.id = id;
    record.looks.kind = kNodePlayer;
    std::strcpy(record.texts.name, name);
    CSimpleCharacter* node = client_->m_mapArray.AddCharacter(x, y, record.id, 0);
    node->SetRecord(reinterpret_cast<const BYTE*>(&record), sizeof record);
    node->SetPosition(x, y);
  }
  // A point of the zoomed map's area in root coordinates.
  static POINT AreaPoint(const CMiniZoomMapQ* map, int x, int y) {
    return {map->m_nScreenX + CMiniZoomMapQ::kAreaX + x, map->m_nScreenY + CMiniZoomMapQ::kAreaY + y};
  }

  std::unique_ptr<CMapCellGrid> grid_;
  CMapCellGrid* savedGrid_ = nullptr;
  WorldServices savedServices_;
};

TEST_F(MapHud, RimPointsShapeMaskAndView) {
  EnterMap("101", 20, 20);
  CMiniMapWndQ* map = OpenMiniMap();
  EXPECT_EQ(map->GetRimPoint(59).x, static_cast<int>(53 * std::cos(273 * M_PI / 180)));
  EXPECT_EQ(map->GetRimPoint(59).y, static_cast<int>(-53 * std::sin(273 * M_PI / 180)));
  EXPECT_EQ(map->GetRimPoint(0).x, static_cast<int>(53 * std::cos((273 + 354) * M_PI / 180)));
  ASSERT_TRUE(map->HasShapeMask());
  using namespace datakit::hudmap;
  EXPECT_EQ(map->GetView().x, kViewCentreX - kViewRadius);
  EXPECT_EQ(map->GetView().y, kViewCentreY - kViewRadius);
  EXPECT_EQ(map->GetView().width, 2 * kViewRadius + 1);
  EXPECT_EQ(map->m_nX, 800 - map->m_nWidth);
  EXPECT_EQ(map->GetState(), CMiniMapWndQ::kClosed) << "created closed";
}

TEST_F(MapHud, FollowsTheRasterOfTheMap) {
  EnterMap("101", 20, 20);
  CMiniMapWndQ* map = OpenMiniMap();
  map->Draw();
  EXPECT_EQ(map->GetState(), CMiniMapWndQ::kOpen) << "the first frame opens it on a map with a raster";
  EXPECT_EQ(map->GetNameBar().y, 120);
  EnterMap("55", 20, 20);  // no map file and no raster
  map->Draw();
  EXPECT_EQ(map->GetState(), CMiniMapWndQ::kClosed);
  EXPECT_EQ(map->GetNameBar().y, 5);
  EnterMap("101", 20, 20);
  map->Draw();
  EXPECT_EQ(map->GetState(), CMiniMapWndQ::kOpen) << "and back";
  // A name-bar click closes it for good, until the player opens it again.
  EXPECT_FALSE(map->SwitchState());
  EXPECT_EQ(CMiniMapWndQ::s_nWantedOpen, 0);
  map->Draw();
  EXPECT_EQ(map->GetState(), CMiniMapWndQ::kClosed);
  EnterMap("55", 20, 20);
  EXPECT_FALSE(map->SwitchState()) << "no opening without a raster";
}

TEST_F(MapHud, RewritesTheTextureOnlyWhenTheRasterPixelMoves) {
  EnterMap("7001", 100, 75);  // two raster pixels per tile
  CMiniMapWndQ* map = OpenMiniMap();
  map->Draw();
  EXPECT_EQ(map->GetTextureWrites(), 1);
  map->Draw();
  EXPECT_EQ(map->GetTextureWrites(), 1) << "the same tile";
  self_->m_character.SetTile(101, 75);
  map->Draw();
  EXPECT_EQ(map->GetTextureWrites(), 2);
  map->ResetDrawnPosition(-1000, -1000, -1000, -1000);
  map->Draw();
  EXPECT_EQ(map->GetTextureWrites(), 3) << "a reset redraws";
}

TEST_F(MapHud, CopyNearTheRasterEdgeStaysInsideIt) {
  EnterMap("7001", 0, 0);
  CMiniMapWndQ* map = OpenMiniMap();
  map->Draw();
  const auto& pixels = map->GetPixels();
  const CMiniMapWndQ::Box& view = map->GetView();
  // The top-left quarter of the view lies outside the raster: transparent.
  EXPECT_EQ(pixels[0], 0);
  EXPECT_EQ(pixels[static_cast<std::size_t>(view.height / 2 - 2) * 256 + view.width / 2 - 2], 0);
  // The centre is raster pixel (0, 0), opaque.
  const std::size_t centre = static_cast<std::size_t>(view.height / 2) * 256 + view.width / 2;
  EXPECT_EQ(pixels[centre] & 0xF000, 0xF000);
}

TEST_F(MapHud, TeamDotsOnlyForMembersOnTheMapInView) {
  EnterMap("101", 20, 20);
  std::strcpy(self_->m_character.m_record.texts.name, "A");
  JoinTeam({"A", "B", "C"});
  SeePlayer("B", 5002, 22, 22);  // C is out of sight
  CMiniMapWndQ* map = OpenMiniMap();
  Preload({2605, 2606, 2607});
  map->Draw();
  const POINT own = map->DotPoint(20, 20, 20, 20);
  const POINT b = map->DotPoint(22, 22, 20, 20);
  EXPECT_EQ(b.x - own.x, 8) << "four raster pixels per tile on map 101";
}

TEST_F(MapHud, SparkleTakes240FramesPerTurn) {
  EnterMap("101", 20, 20);
  PutTemplate(0, 55, 1, 1, CMiniMapWndQ::kSparkleLooks);
  CMiniMapWndQ* map = OpenMiniMap();
  Preload({2605, 2606, 2607});
  for (int frame = 0; frame < 239; ++frame) map->Draw();
  EXPECT_EQ(map->GetSparkleStep(), 239);
  map->Draw();
  EXPECT_EQ(map->GetSparkleStep(), 0);
}

// The button shows from PK state 4 on outside the arenas (20-23) and takes clicks in states 4
// and 6; a click asks for the PK status.
TEST_F(MapHud, PKButtonAsksTheArenaState) {
  self_->m_helper.SetStatus(8, true);
  self_->m_character.m_record.pkState = 4;
  EnterMap("101", 20, 20);
  CMiniMapWndQ* map = OpenMiniMap();
  ASSERT_NE(map->GetPKButton(), nullptr);
  EXPECT_EQ(map->GetPKButton()->m_bShow, 1);
  EXPECT_EQ(map->GetPKButton()->m_bEnable, 1);
  root_->ClickOn(map->GetPKButton());
  ASSERT_EQ(Requests(277).size(), 1u);
  EXPECT_EQ(Requests(277)[0].header.at6, 0x0101);
  struct Case {
    BYTE state;
    BYTE shown;
    BYTE enabled;
  };
  for (const Case& c : {Case{6, 1, 1}, Case{5, 1, 0}, Case{20, 0, 0}, Case{23, 0, 0}, Case{3, 0, 0}, Case{0, 0, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    self_->m_character.m_record.pkState = c.state;
    map->Msg(CMiniMapWndQ::kPKStateCommand, 0, 0);
    EXPECT_EQ(map->GetPKButton()->m_bShow, c.shown);
    EXPECT_EQ(map->GetPKButton()->m_bEnable, c.enabled);
  }
}

// ---- Zoomed map -------------------------------------------------------------------------

TEST_F(MapHud, ZoomStepsStopAtTheFitAndAtThreeTenths) {
  EnterMap("7001", 100, 75);  // raster 400 x 300: fit scale 0.8
  CMiniZoomMapQ* map = OpenZoomMap();
  EXPECT_NEAR(map->GetScale(), 300.0f / 375.0f, 1e-6);
  map->Zoom(2.0f);
  EXPECT_NEAR(map->GetScale(), 0.8f, 1e-6) << "zooming out at the fit keeps the fit";
  map->Zoom(0.5f);
  EXPECT_NEAR(map->GetScale(), 0.4f, 1e-6);
  map->Zoom(0.5f);
  EXPECT_NEAR(map->GetScale(), 0.3f, 1e-6) << "not 0.2";
  map->Zoom(0.5f);
  EXPECT_NEAR(map->GetScale(), 0.3f, 1e-6);
  root_->RemoveControlVar(map);
  EnterMap("7003", 50, 50);  // raster 20 x 20: fit below 0.3
  map = OpenZoomMap();
  map->Zoom(0.5f);
  EXPECT_NEAR(map->GetScale(), 0.3f, 1e-6);
}

TEST_F(MapHud, ZoomButtonsFromOneToThreeTenths) {
  EnterMap("7002", 100, 75);  // raster 402 x 300
  CMiniZoomMapQ* map = OpenZoomMap();
  // A scale of 1.0 or more needs a raster larger than the area: drive the steps by the buttons
  // from the fit down.
  const float fit = map->GetScale();
  root_->ClickOn(map->GetButton(0));
  EXPECT_NEAR(map->GetScale(), fit / 2, 1e-6);
  root_->ClickOn(map->GetButton(0));
  EXPECT_NEAR(map->GetScale(), 0.3f, 1e-6);
  root_->ClickOn(map->GetButton(2));
  EXPECT_EQ(CMiniZoomMapQ::s_dwRasterColour, CMiniZoomMapQ::kTranslucent);
  root_->ClickOn(map->GetButton(3));
  EXPECT_EQ(RootCommands(4446).size(), 1u);
  root_->ClickOn(map->GetButton(4));
  EXPECT_EQ(RootCommands(4383).size(), 1u) << "no transport item: the introduction";
  EXPECT_EQ(map->GetButton(4)->m_bFlashing, 0);
}

TEST_F(MapHud, DraggingStopsAtTheRasterEdge) {
  EnterMap("7001", 100, 75);
  CMiniZoomMapQ* map = OpenZoomMap();
  map->Zoom(0.5f);  // 0.4: a view of 197 x 150 raster pixels
  const auto drag = [&](POINT from, POINT to) {
    root_->Down(from.x, from.y);
    root_->Pointer(to.x, to.y);
    root_->Up(to.x, to.y);
  };
  const POINT topLeft = AreaPoint(map, 10, 10);
  const POINT bottomRight = AreaPoint(map, 480, 360);
  drag(topLeft, bottomRight);  // pulls the view toward the raster's top-left corner, past it
  EXPECT_EQ(map->GetViewRect().left, 0);
  EXPECT_EQ(map->GetViewRect().top, 0);
  for (int i = 0; i < 3; ++i) drag(bottomRight, topLeft);
  const RECT& view = map->GetViewRect();
  EXPECT_EQ(view.right, 400);
  EXPECT_EQ(view.bottom, 300);
  EXPECT_EQ(view.right - view.left, static_cast<int>(493 * 0.4f));
}

TEST_F(MapHud, EdgeScrollingWithin64Pixels) {
  EnterMap("7001", 100, 75);
  CMiniZoomMapQ* map = OpenZoomMap();
  map->Zoom(0.5f);
  for (const int inset : {63, 64}) {
    SCOPED_TRACE(inset);
    const LONG before = map->GetCentre().x;
    const POINT p = AreaPoint(map, inset, 200);
    root_->Pointer(p.x, p.y);
    g_nCursorShape = 1;
    map->OnDraw();
    EXPECT_EQ(map->GetCentre().x, inset == 63 ? before - static_cast<LONG>(4 * 0.4f) : before);
    EXPECT_EQ(g_nCursorShape, inset == 63 ? 3 : 1);
  }
}

TEST_F(MapHud, LandmarksOnlyOnMapOne) {
  EnterMap("7001", 100, 75);
  CMiniZoomMapQ* map = OpenZoomMap();
  map->Draw();
  EXPECT_EQ(map->GetMarksDrawn(), 0);
  EXPECT_EQ(map->GetLandmarks().size(), 2u);
}

TEST_F(MapHud, CloseButtonAndMarkedMember) {
  EnterMap("7001", 100, 75);
  JoinTeam({"B"});
  SeePlayer("B", 5001, 150, 100);
  root_->commands.clear();
  CMiniZoomMapQ* map = OpenZoomMap();
  map->Msg(814, 4, 0);
  EXPECT_EQ(map->GetMarkedName(), "B");
  map->Msg(814, 4, 5);
  EXPECT_EQ(map->GetMarkedName(), "") << "outside the list only clears the name";
  map->Msg(814, 3, 0);
  EXPECT_TRUE(map->IsFocusedIn());
  map->OnClickCloseButton();
  EXPECT_EQ(CommandIds(), (std::vector<int>{814, 803}));
}

// The team list as the member message fills it, placed by the players the client sees on the
// map: the member in sight is found on the zoomed map and named under the pointer; marking a
// member out of sight leaves the view where it is.
TEST_F(MapHud, TeamMembersInSightAreFoundOnTheZoomedMap) {
  EnterMap("7002", 100, 75);
  std::strcpy(self_->m_character.m_record.texts.name, "Hero");
  JoinTeam({"Hero", "Ann", "Bob"});
  SeePlayer("Ann", 5001, 150, 100);

  const std::vector<TeamMark> team = TeamMarks();
  ASSERT_EQ(team.size(), 3u);
  EXPECT_EQ(team[1].name, "Ann");
  EXPECT_TRUE(team[1].IsPlacedOn(7002));
  EXPECT_EQ(team[1].x, 150);
  EXPECT_EQ(team[1].y, 100);
  EXPECT_FALSE(team[2].IsPlacedOn(7002)) << "Bob is out of sight";

  CMiniZoomMapQ* map = OpenZoomMap();
  const LONG ownCentre = map->GetCentre().x;
  map->Msg(814, 4, 1);
  EXPECT_EQ(map->GetMarkedName(), "Ann");
  const LONG annCentre = map->GetCentre().x;
  EXPECT_GT(annCentre, ownCentre) << "the view moves towards Ann";
  map->Msg(814, 4, 2);
  EXPECT_EQ(map->GetMarkedName(), "Bob");
  EXPECT_EQ(map->GetCentre().x, annCentre);

  const RECT& view = map->GetViewRect();
  const POINT annPoint = AreaPoint(map, static_cast<int>((150 * 402 / 201 - view.left) / map->GetScale()),
                                   static_cast<int>((100 * 300 / 150 - view.top) / map->GetScale()));
  root_->m_nPointerX = annPoint.x;
  root_->m_nPointerY = annPoint.y;
  map->Draw();
  ASSERT_NE(map->GetTips(), nullptr);
  EXPECT_STREQ(map->GetTips(), "Ann");
}

// The world with the head-up display, the minimap and the zoomed map open and a walk planned
// by a right click on the zoomed map. With VOREL_SCREENSHOT_MAPS set to a path, the frame is
// saved there as a BMP file (docs/screenshots/maps.png comes from it).
TEST_F(MapHud, WorldWithTheMapsAndAPlannedRoute) {
  const std::vector<BYTE> charInfo = datakit::BuildCharInfo();
  ASSERT_TRUE(ParseCharInfo(charInfo.data(), charInfo.size(), client_->m_charInfo));
  for (const auto& [file, first] : {std::pair{kFileBodies, 1}, std::pair{kFileMonsters, 1}, std::pair{kFileShadows, 1001}}) {
    for (int n = first; n < first + datakit::world::kImagesPerFigure; ++n) textures_->GetTexImm2(0, FigureKey(file, n), 1);
  }
  for (int n = 1; n <= 4; ++n) textures_->GetTexImm2(0, FigureKey(50, n), 1);
  EnterMap("101", 14, 14);
  CCharacter& self = self_->m_character;
  self.m_record.id = 7;
  std::memcpy(self.m_record.texts.name, "晴岚", sizeof "晴岚");
  self.m_record.level = 24;
  self.m_action.Start(nullptr, 0, 0, 0);
  self_->m_helper.SetStatus(9, true);
  self_->m_dwCurTargetId = 3001;
  self.m_record.blessingTime = 3 * 3600;
  self.m_record.battleExpTime = 25 * 60;
  self.m_record.battleExpRate = 20;
  for (int kind : {0, 1}) self_->m_helper.StampTimedStatus(kind);
  SimpleCharacterRecord monster{};
  monster.id = 3001;
  monster.looks.kind = kNodeMonster;
  monster.level = 12;
  monster.barValue = 60;
  std::memcpy(monster.texts.name, "野猪", sizeof "野猪");
  std::vector<BYTE> bytes(sizeof monster);
  std::memcpy(bytes.data(), &monster, sizeof monster);
  CSimpleCharacter* node = client_->m_mapArray.AddCharacter(17, 15, 3001, 0);
  ASSERT_NE(node, nullptr);
  node->SetRecord(bytes.data(), bytes.size());
  node->SetPosition(17, 15);
  node->m_action.Start(nullptr, 0, 0, 0);

  InstallHudServices();
  auto* view = new CGameWnd();
  root_->AddControl(view, -1);
  ASSERT_TRUE(view->Create(root_.get()));
  auto* hud = new CMonitorWndQ;
  root_->AddControl(hud, -1);
  ASSERT_TRUE(hud->Create(root_.get(), 0));
  CMiniMapWndQ* minimap = OpenMiniMap();
  CMiniZoomMapQ* zoom = OpenZoomMap();
  int tileX = 0;
  int tileY = 0;
  const int px = CMiniZoomMapQ::kAreaX + 400;
  const int py = CMiniZoomMapQ::kAreaY + 300;
  ASSERT_TRUE(zoom->PointToTile(px, py, tileX, tileY));
  CRootPointer(*root_).RightClickIn(*zoom, px, py);
  CRouteWalker* walker = GetAutoPlay().GetRouteWalker();
  EXPECT_TRUE(walker->IsPathReady()) << tileX << "," << tileY;
  hud->Msg(CMonitorWndQ::kCmdCountDown, 3000, 2);
  Preload({2605, 2606, 2607, 2608, 2610, 14, 3196, 3197, 3198, 2626, 2627, 2628, 2629, 2671, 2672, 2673, 7735});
  for (int frame = 0; frame < 3; ++frame) {
    if (graphic_->IsSkipDraw()) {
      graphic_->SetSkipDraw(false);
      graphic_->BeginFrame(nullptr, rendertest::kBackground);
    }
    DrawFrame();
    // The world view still draws over its siblings here: the windows go over it again.
    for (CControl* window : std::initializer_list<CControl*>{hud, minimap, zoom}) window->Draw();
    hud->DrawTimeCount();
  }
  EXPECT_EQ(minimap->GetState(), CMiniMapWndQ::kOpen);
  EXPECT_GT(Changed(zoom->m_nScreenX + 22, zoom->m_nScreenY + 38, zoom->m_nScreenX + 515, zoom->m_nScreenY + 413), 100000);
  if (const char* path = std::getenv("VOREL_SCREENSHOT_MAPS")) {
    EXPECT_TRUE(graphic_->SaveScreenShot(path, 0));
  }
  walker->Enable(false);
  walker->Reset(true);
}

// ---- Under the player's pointer on the game stage ------------------------------------------

// The maps where the game stage opens them, the test maps in the installation and entered as
// the server moves the player there.
class MapHudOnStage : public stagetest::GameStageRig {
 protected:
  static void SetUpTestSuite() {
    GameStageRig::SetUpTestSuite();
    ASSERT_TRUE(WriteTestMap(install_->Root(), 7001, 200, 150, 400, 300));
    ASSERT_TRUE(WriteTestMap(install_->Root(), 7002, 201, 150, 402, 300));
    ASSERT_TRUE(WriteTestMap(install_->Root(), 7004, 400, 300, 200, 150));
    ASSERT_TRUE(WriteTestMap(install_->Root(), 7005, 100, 75, 201, 150));
    // The packages opened again, as the program opens them when it starts over them.
    stream_ = std::make_unique<CStream>();
    g_pStream = stream_.get();
  }
  static void TearDownTestSuite() {
    GameStageRig::TearDownTestSuite();
    stream_.reset();
  }
  void TearDown() override {
    platform::InjectKey(nullptr, VK_CONTROL, false);
    CMiniMapWndQ::s_nWantedOpen = 1;
    g_NpcListMgr.Clear();
    GameStageRig::TearDown();
  }
  // The player placed on a map and its raster shown, by the server's messages.
  void EnterMap(const char* name, int x, int y) {
    Handle(51, name, 7, static_cast<WORD>(x), static_cast<WORD>(y));
    Handle(710, {}, 0, static_cast<WORD>(std::atoi(name)));
    Frame();
  }
  CMiniMapWndQ* MiniMap() const { return dynamic_cast<CMiniMapWndQ*>(root_->m_pMiniMapWnd); }
  CGameWnd* View() const { return dynamic_cast<CGameWnd*>(root_->m_pGameWnd); }
  bool Walking() const { return g_pSelfData->m_character.GetPendingCommand().kind == kActRouteStep; }

  static inline std::unique_ptr<CStream> stream_;
};

// The click into the map and key M open the zoomed map on the same maps: those whose small map
// is wider than 200 or higher than 150 pixels, whatever their size in cells.
TEST_F(MapHudOnStage, ClickIntoTheMapOpensTheZoomedMapOnLargeMapsOnly) {
  struct Case {
    const char* map;
    bool opens;
  };
  const Case cases[] = {
      {"7001", true},   // 200 x 150 cells, a small map of 400 x 300
      {"7004", false},  // 400 x 300 cells, a small map of 200 x 150
      {"7005", true},   // 100 x 75 cells, a small map of 201 x 150
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    EnterMap(c.map, 50, 50);
    PressKey('M');
    EXPECT_EQ(Find<CMiniZoomMapQ>() != nullptr, c.opens) << "key M";
    if (CMiniZoomMapQ* zoom = Find<CMiniZoomMapQ>()) ClickOn(zoom->m_pCloseBtn);
    Frame();
    ASSERT_EQ(Find<CMiniZoomMapQ>(), nullptr);
    stage_->commands.clear();
    CMiniMapWndQ* map = MiniMap();
    ASSERT_TRUE(AwayFromTheCorner(map));
    ASSERT_EQ(map->GetState(), CMiniMapWndQ::kOpen);
    using namespace datakit::hudmap;
    ClickIn(*map, kViewCentreX, kViewCentreY);
    EXPECT_EQ(RootCommands(CMiniMapWndQ::kZoomCommand).size(), c.opens ? 1u : 0u);
    EXPECT_EQ(Find<CMiniZoomMapQ>() != nullptr, c.opens);
    EXPECT_FALSE(Walking()) << "the click stays on the minimap";
    Frame();
    EXPECT_EQ(map->IsVisible() && map->IsEnabled(), !c.opens) << "the zoomed map stands in for the minimap";
    if (CMiniZoomMapQ* zoom = Find<CMiniZoomMapQ>()) ClickOn(zoom->m_pCloseBtn);
    Frame();
    EXPECT_TRUE(map->IsVisible() && map->IsEnabled()) << "back when the zoomed map closes";
  }
}

// The window's lowest fifty pixels are the world's, except where the name bar is drawn among
// them: a press on its lowest row, open and closed, folds and unfolds the map and walks nowhere.
// The own tile follows the map name in the name bar straight after the name's trailing space.
TEST_F(MapHudOnStage, TheTileFollowsTheMapNameStraightAway) {
  EnterMap("101", 20, 20);
  FrameWithPicturesLoaded();
  CMiniMapWndQ* map = MiniMap();
  ASSERT_TRUE(AwayFromTheCorner(map));
  const int tileLeft = map->m_nScreenX + 6 + STRLEN((g_pGameData->GetMapName() + " ").c_str(), 1);
  const int top = map->m_nScreenY + map->GetNameBar().y + 2;
  const DWORD tileColour = GamePalette(251) | 0xFF000000;
  int leftmost = -1;
  for (int x = map->m_nScreenX; x < map->m_nScreenX + map->m_nWidth && leftmost < 0; ++x)
    for (int y = top; y < top + 14; ++y)
      if (Pixel(x, y) == tileColour) {
        leftmost = x;
        break;
      }
  constexpr int kDigitTwoBearing = 2;  // the kit font's "2" starts two columns into its cell
  EXPECT_EQ(leftmost, tileLeft + kDigitTwoBearing) << "no gap before the tile";
}

TEST_F(MapHudOnStage, TheLowestFiftyPixelsAreLeftToTheWorldButTheNameBar) {
  EnterMap("7001", 50, 50);
  CMiniMapWndQ* map = MiniMap();
  ASSERT_TRUE(AwayFromTheCorner(map));
  ASSERT_EQ(map->GetState(), CMiniMapWndQ::kOpen);
  struct Case {
    const char* name;
    int state;     // the state the press is made in
    bool nameBar;  // on the name bar's lowest row, else between the buttons at the bottom
  };
  const Case cases[] = {
      {"open, the name bar", CMiniMapWndQ::kOpen, true},
      {"closed, the name bar", CMiniMapWndQ::kClosed, true},
      {"open, between the buttons", CMiniMapWndQ::kOpen, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(map->GetState(), c.state);
    g_pSelfData->m_character.GetPendingCommand().kind = kActIdle;
    const CMiniMapWndQ::Box bar = map->GetNameBar();
    const POINT at = c.nameBar ? POINT{bar.x + bar.width / 2, bar.y + bar.height - 1} : POINT{72, map->m_nHeight - 8};
    ASSERT_GT(at.y, map->m_nHeight - CMiniMapWndQ::kPassThrough) << "the point lies in the lowest fifty pixels";
    ClickIn(*map, at.x, at.y);
    if (c.nameBar) {
      EXPECT_NE(map->GetState(), c.state) << "the name bar took the press";
      EXPECT_FALSE(Walking());
    } else {
      EXPECT_EQ(map->GetState(), c.state);
      EXPECT_EQ(root_->m_pHoverWnd, View()) << "the world lies under the pointer";
    }
  }
}

// The HUD's permanent windows take the pointer only where they draw: in an empty part of their
// rectangle (the minimap's corners beside the round view, the panel's empty corner above the
// input row, the gaps of the player and pet monitors beside their values) the pointer rests on
// the world. The docked chat fills its band with its back colour, and takes the pointer there.
TEST_F(MapHudOnStage, ThePointerBesideWhatTheHudDrawsRestsOnTheWorld) {
  EnterMap("7001", 50, 50);
  ASSERT_EQ(MiniMap()->GetState(), CMiniMapWndQ::kOpen);
  struct Case {
    const char* name;
    CControl* window;
    POINT at;  // in the window
    bool drawn;
  };
  const Case cases[] = {
      {"the minimap's top-left corner", MiniMap(), {3, 3}, false},
      {"the minimap's corner beside its name bar", MiniMap(), {140, 118}, false},
      {"the minimap's view", MiniMap(), {82, 61}, true},
      {"the panel's corner above the input row", Find<CGamePanelWndQ>(), {200, 10}, false},
      {"the player monitor below its bars", Find<CPlayerMonWnd>(), {140, 60}, false},
      {"the player monitor's health bar", Find<CPlayerMonWnd>(), {100, 8}, true},
      {"the pet monitor below its bars", Find<CPetMonitorWnd>(), {130, 58}, false},
      {"the docked chat's band beside its tabs and lines", Find<CExtraMsgWnd>(), {400, 30}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.window, nullptr);
    ASSERT_TRUE(c.at.x < c.window->m_nWidth && c.at.y < c.window->m_nHeight) << "the point lies in the rectangle";
    PointAt(c.window->m_nScreenX + c.at.x, c.window->m_nScreenY + c.at.y);
    Frame();
    if (c.drawn)
      EXPECT_TRUE(c.window == root_->m_pHoverWnd || c.window->IsAncestorOf(root_->m_pHoverWnd));
    else
      EXPECT_EQ(root_->m_pHoverWnd, View()) << "the world lies under the pointer";
  }
}

// Closed by a click on its name bar, the minimap keeps its weather button shown in the band,
// where a click still reaches it; opened again, the button stands below the round view.
TEST_F(MapHudOnStage, ClosedByTheNameBarItKeepsItsButtonsInTheBand) {
  EnterMap("7001", 50, 50);
  CMiniMapWndQ* map = MiniMap();
  ASSERT_TRUE(AwayFromTheCorner(map));
  ASSERT_EQ(map->GetState(), CMiniMapWndQ::kOpen);
  // The bar's top: the window's lowest fifty pixels, the bar's lower part among them, are the world's.
  const CMiniMapWndQ::Box bar = map->GetNameBar();
  ClickIn(*map, bar.x + bar.width / 2, bar.y + 3);
  ASSERT_EQ(map->GetState(), CMiniMapWndQ::kClosed);
  CControl* weather = map->GetWeatherButton();
  ASSERT_NE(weather, nullptr);
  EXPECT_EQ(weather->m_bShow, 1);
  EXPECT_LE(weather->m_nY + weather->m_nHeight, map->m_nHeight) << "the button stands in the band";
  stage_->commands.clear();
  ClickOn(weather);
  Frame();
  EXPECT_EQ(RootCommands(CGardenWeatherReportQ::kAutoId).size(), 1u) << "the weather button opens the forecast";
  ClickIn(*map, bar.x + bar.width / 2, map->GetNameBar().y + 3);
  ASSERT_EQ(map->GetState(), CMiniMapWndQ::kOpen);
  EXPECT_EQ(weather->m_bShow, 1);
  EXPECT_GT(weather->m_nY, map->GetNameBar().y) << "the button stands below the name bar";
}

// With the arena right the minimap's PK button takes the pointer and asks the server; resting on
// the map names what lies under the pointer: the own position over the label's tile, the
// zoomed map over the round view, the switch over the rest of the name bar.
TEST_F(MapHudOnStage, ThePkButtonTakesThePointerAndEachPartOfTheMapNamesItself) {
  g_pSelfData->m_helper.SetStatus(8, true);
  g_pSelfData->m_character.m_record.pkState = 4;
  ReenterGameStage();
  EnterMap("7001", 50, 50);
  FrameWithPicturesLoaded();
  CMiniMapWndQ* map = MiniMap();
  ASSERT_TRUE(AwayFromTheCorner(map));
  ASSERT_EQ(map->GetState(), CMiniMapWndQ::kOpen);
  ASSERT_NE(map->GetPKButton(), nullptr);
  ClickOn(map->GetPKButton());
  Frame();
  const std::vector<Sent> asked = SentOf(277);
  ASSERT_EQ(asked.size(), 1u) << "the PK button asks for the arena state";
  EXPECT_EQ(asked[0].header.at6, 0x0101);

  const CMiniMapWndQ::Box bar = map->GetNameBar();
  struct Case {
    const char* part;
    POINT at;  // in the window
    const char* tip;
  };
  const Case cases[] = {
      {"the label's tile", {bar.x + bar.width / 2 + 4, bar.y + 8}, "当前位置"},
      {"the round view", {datakit::hudmap::kViewCentreX, datakit::hudmap::kViewCentreY}, "点击打开大地图（M）"},
      {"the name bar's left end", {bar.x + 3, bar.y + 8}, "小地图打开/隐藏"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    RestAt(map->m_nScreenX + c.at.x, map->m_nScreenY + c.at.y);
    EXPECT_EQ(HoverTipLines(), std::vector<std::string>{c.tip});
  }
}

class ZoomMapOnStage : public MapHudOnStage {
 protected:
  // The zoomed map on map 7001, opened by the root's command as the minimap asks for it.
  CMiniZoomMapQ* OpenZoomMap() {
    EnterMap("7001", 100, 75);
    auto* map = OpenBy<CMiniZoomMapQ>(CMiniMapWndQ::kZoomCommand, 1);
    EXPECT_TRUE(AwayFromTheCorner(map));
    return map;
  }
  // A point of the zoomed map's area in the window.
  static POINT AreaPoint(int x, int y) { return {CMiniZoomMapQ::kAreaX + x, CMiniZoomMapQ::kAreaY + y}; }
  void RightClickIn(const CControl& window, POINT p) {
    RightClickAt(window.m_nScreenX + p.x, window.m_nScreenY + p.y);
    Frame();
  }
};

TEST_F(ZoomMapOnStage, RightClickWalksThroughTheClickDestination) {
  CMiniZoomMapQ* map = OpenZoomMap();
  ASSERT_NE(map, nullptr);
  CGameWnd* view = View();
  ASSERT_NE(view, nullptr);
  int tileX = 0;
  int tileY = 0;
  const POINT p = AreaPoint(100, 100);
  ASSERT_TRUE(map->PointToTile(p.x, p.y, tileX, tileY));
  RightClickIn(*map, p);
  CRouteWalker* walker = GetAutoPlay().GetRouteWalker();
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(view->GetWalker(), walker);
  EXPECT_TRUE(walker->IsEnabled());
  EXPECT_EQ(walker->GetDest().map, 7001);
  EXPECT_EQ(walker->GetDest().x, tileX);
  EXPECT_EQ(walker->GetDest().y, tileY);
  walker->Enable(false);
  // Outside the area nothing happens.
  view->SetWalker(nullptr);
  RightClickIn(*map, {5, 5});
  EXPECT_EQ(view->GetWalker(), nullptr);
}

TEST_F(ZoomMapOnStage, CtrlClicksAddAndRemovePatrolPoints) {
  CMiniZoomMapQ* map = OpenZoomMap();
  ASSERT_NE(map, nullptr);
  CPatrolWalker* patrol = GetAutoPlay().GetPatrolWalker();
  ASSERT_NE(patrol, nullptr);
  const std::size_t before = patrol->GetPoints().size();
  platform::InjectKey(nullptr, VK_CONTROL, true);
  for (const POINT p : {AreaPoint(100, 100), AreaPoint(105, 100), AreaPoint(300, 300)}) ClickIn(*map, p.x, p.y);
  EXPECT_EQ(patrol->GetPoints().size(), before + 3);
  RightClickIn(*map, AreaPoint(102, 100));
  EXPECT_EQ(patrol->GetPoints().size(), before + 1) << "both points within 8 tiles go";
  RightClickIn(*map, AreaPoint(300, 300));
  EXPECT_EQ(patrol->GetPoints().size(), before);
}

// The translucency button lets the world show through the map and takes it back; the transport
// button stops flashing and, without a transport item in the bag, opens the teleporter's
// introduction; with one it asks the server to use it.
TEST_F(ZoomMapOnStage, TheTranslucencyAndTransportButtonsAnswerThePointer) {
  CMiniZoomMapQ* map = OpenZoomMap();
  ASSERT_NE(map, nullptr);
  const DWORD opaque = CMiniZoomMapQ::s_dwRasterColour;
  ClickOn(map->GetButton(2));
  Frame();
  EXPECT_EQ(CMiniZoomMapQ::s_dwRasterColour, CMiniZoomMapQ::kTranslucent);
  ClickOn(map->GetButton(2));
  Frame();
  EXPECT_EQ(CMiniZoomMapQ::s_dwRasterColour, opaque);

  CCtrlButtonS* transport = map->GetButton(4);
  ASSERT_NE(transport, nullptr);
  EXPECT_NE(transport->m_bFlashing, 0);
  ClickOn(transport);
  Frame();
  EXPECT_EQ(transport->m_bFlashing, 0);
  EXPECT_NE(Find<CPTIntroduceWnd>(), nullptr) << "no transport item: the introduction";
  EXPECT_TRUE(SentOf(1428).empty());

  if (CPTIntroduceWnd* intro = Find<CPTIntroduceWnd>()) ClickOn(intro->m_pCloseBtn);
  Frame();
  constexpr WORD kTransportItem = 161;
  PutInBag(7, 9001, kTransportItem);
  ClickOn(transport);
  Frame();
  const std::vector<Sent> used = SentOf(1428);
  ASSERT_EQ(used.size(), 1u) << "the transport item is used";
  EXPECT_EQ(used[0].header.at10, 40);
  EXPECT_EQ(Find<CPTIntroduceWnd>(), nullptr);
  PutInBag(7, 0, 0);
}

// The NPC finder's map chooser: its open drop-down lies above the chooser's own tip. The finder
// opened from the zoomed map's NPC button, the chooser pressed open and the pointer resting on
// it shows no tip over the open rows; once the list is closed, the same rest shows the tip.
TEST_F(MapHudOnStage, TheNpcFindersMapChooserShowsNoTipOverItsOpenList) {
  g_NpcListMgr.LoadFile("../data/help/npclist.xml");
  EnterMap("101", 50, 50);
  CMiniMapWndQ* map = MiniMap();
  ASSERT_TRUE(AwayFromTheCorner(map));
  ClickIn(*map, datakit::hudmap::kViewCentreX, datakit::hudmap::kViewCentreY);
  auto* zoom = Find<CMiniZoomMapQ>();
  ASSERT_NE(zoom, nullptr);
  ASSERT_NE(zoom->GetButton(3), nullptr);
  ClickOn(zoom->GetButton(3));
  Frame();
  Frame();
  auto* finder = dynamic_cast<CNpcListWnd*>(*root_->FindAutoWndSlot(CNpcListWnd::kId));
  ASSERT_NE(finder, nullptr) << "the zoomed map's NPC button opens the finder";
  const CChoiceEdit* chooser = finder->GetMapChooser();
  const std::vector<std::string> tip = {"选择查找NPC的地图"};
  RestOn(chooser);
  ASSERT_EQ(HoverTipLines(), tip) << "the chooser's tip while its list is shut";

  ClickOn(chooser);
  Frame();
  const auto listOpen = [] { return CEditPoper::s_pInstance != nullptr && CEditPoper::s_pInstance->IsVisible(); };
  ASSERT_TRUE(listOpen()) << "the press opens the chooser's list";
  RestOn(chooser);
  ASSERT_TRUE(listOpen());
  EXPECT_TRUE(HoverTipLines().empty()) << "a tip over the open list";

  PressKey(VK_ESCAPE);
  Frame();
  ASSERT_FALSE(listOpen());
  ASSERT_EQ(*root_->FindAutoWndSlot(CNpcListWnd::kId), finder) << "Escape closed the list, not the finder";
  RestOn(chooser);
  EXPECT_EQ(HoverTipLines(), tip);
}

}  // namespace
}  // namespace hudtest
