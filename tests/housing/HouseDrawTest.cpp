// The house scene drawn headless from the kit's house: floor, wall, furniture, a lamp on the
// table and a picture on the wall, a piece being dragged with its outline, and the crystal
// ball's hint bubble, and a piece's magic show. With VOREL_SCREENSHOT_DIR set the frames are
// saved as house-scene.bmp and furniture-effect.bmp (docs/screenshots/*.png come from them).
#include <gtest/gtest.h>

#include "HouseKit.h"
#include "MagicKit.h"
#include "housing/DoodadAnimTable.h"
#include "housing/DoodadShow.h"
#include "housing/HEMgr.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HouseScene.h"
#include "items/WindowText.h"
#include "support/FurnitureGood.h"
#include "support/HousingFixture.h"
#include "support/UiRig.h"
#include "ui/ToolkitRender.h"
#include "world/MagicShowControl.h"
#include "world/MapCellGrid.h"

namespace {

using namespace datakit::house;

class HouseDraw : public uitest::UiRig {
 protected:
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(&WriteFiles); }
  static bool WriteFiles(const std::filesystem::path& root) {
    return datakit::WriteHouseKit(root) && datakit::magic::WriteMagicKit(root);
  }
  void SetUp() override {
    uitest::UiRig::SetUp();
    gameData_->SetCharName("Owner");
    grid_ = std::make_unique<CMapCellGrid>();
    g_pMapCellGrid = grid_.get();
    grid_->LoadMap("nomap");
    ClearHouseScene();
    ASSERT_GT(g_HEMgr.Load(CHEMgr::kPath), 0);
    g_HouseScene.BuildDefaultPieces();
    g_HouseScene.SetHouseMode(CHouseScene::kModeInside);
    g_HomeDetailMgr.Property().owner = "Owner";
    g_HouseScene.SetOwner("Owner");
    g_HouseScene.SetViewOrigin({6, 30, 0, 0});
  }
  void TearDown() override {
    ClearHouseScene();
    g_HEMgr.Clear();
    g_HouseScene.BuildDefaultPieces();
    g_HomeDetailMgr.Property().Clear();
    g_pMapCellGrid = nullptr;
    grid_.reset();
    uitest::UiRig::TearDown();
  }
  void Add(DWORD id, int element, int x, int y, int direction = 0) {
    CDoodad piece;
    piece.SetFromElement(*g_HEMgr.Find(element), x, y);
    if (direction != 0) piece.SetDirection(direction);
    DoodadRecord record = piece.Record();
    record.id = id;
    record.duraMax = 3000;
    g_HouseScene.AddElement(id, &record, sizeof record);
  }
  void LoadPictures() {
    for (const auto& element : datakit::KitHouseElements())
      if (element.words[0] != 0) textures_->GetTexImm(0, CHouseScene::kElementPackage, element.words[0], 2);
    Preload({4460, 4461, 4462, 4466, 4467, 4468, 4469, 4470});
  }
  // The world view's order inside a house.
  void DrawHouse() {
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    CHouseScene& scene = g_HouseScene;
    scene.DrawScene();
    scene.DrawFloorAndWall();
    const HouseViewOrigin& view = scene.GetViewOrigin();
    for (int y = view.y0; y < view.y0 + 20; ++y)
      for (int x = view.x0; x < view.x0 + 14; ++x) scene.DrawCellSlot(x, y, 0);
    for (int y = view.y0; y < view.y0 + 20; ++y)
      for (int x = view.x0; x < view.x0 + 14; ++x) scene.DrawCellSlot(x, y, 2);
    scene.UpdateDrag();
    scene.DrawPlaceHint();
  }
  // Pixels of the rectangle darker than a quarter grey (the bubble's text and frame).
  int Dark(int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const DWORD pixel = Pixel(x, y);
        count += ((pixel >> 16) & 0xFF) < 0x40 && ((pixel >> 8) & 0xFF) < 0x40 && (pixel & 0xFF) < 0x40;
      }
    return count;
  }
  static bool IsGreen(DWORD pixel) { return ((pixel >> 8) & 0xFF) > 0xC0 && ((pixel >> 16) & 0xFF) < 0x40; }
  static bool IsRed(DWORD pixel) { return ((pixel >> 16) & 0xFF) > 0xC0 && ((pixel >> 8) & 0xFF) < 0x40; }
  // A screen point of a unit position under the view origin.
  static int SX(int ux) { return ux * 16 - 6 * 64; }
  static int SY(int uy) { return uy * 16 - 30 * 32; }

  std::unique_ptr<CMapCellGrid> grid_;
};

TEST_F(HouseDraw, FurnitureADraggedPieceAndAHintBubble) {
  Add(1, kFloor, CHouseScene::kDefaultX, CHouseScene::kDefaultY);
  Add(2, kWall, CHouseScene::kDefaultX, CHouseScene::kDefaultY);
  Add(10, kTable, 60, 90);
  Add(11, kLamp, 60, 90);
  Add(12, kPainting, 50, 64);
  Add(13, kCrystalBall, 40, 80);
  Add(14, kScreen, 70, 76);
  // A chair from the bag follows the mouse over a free spot.
  g_HouseScene.SetEditMode(true);
  const CGoodRecord good = housetest::FurnitureGood(500, kChair);
  g_HouseScene.StartPlacing(&good, false);
  g_HouseScene.SetMouse(SX(54), SY(82), true);
  LoadPictures();
  DrawHouse();
  DrawHouse();
  EXPECT_TRUE(g_HouseScene.IsDragPlaceable());
  // Floor, table, the dragged chair with its green outline, the bubble above the crystal ball.
  EXPECT_GT(Changed(SX(30), SY(70), SX(40), SY(76)), 1000);
  EXPECT_GT(Changed(SX(56), SY(88), SX(64), SY(92)), 800);
  EXPECT_TRUE(IsGreen(Pixel(SX(54) - 16, SY(82) - 16)));
  EXPECT_GT(Dark(SX(40) - 40, SY(80) - 86 - 40, SX(40) + 40, SY(80) - 86), 30);
  // Off the floor the outline turns red.
  g_HouseScene.SetMouse(SX(27), SY(80), true);
  DrawHouse();
  EXPECT_FALSE(g_HouseScene.IsDragPlaceable());
  EXPECT_TRUE(IsRed(Pixel(SX(27) - 16, SY(80) - 16)));
  g_HouseScene.SetMouse(SX(54), SY(82), true);
  DrawHouse();
  SaveScreen("house-scene");
}

TEST_F(HouseDraw, APieceUnderTheMouseBecomesThePickedElementButNotTheFloor) {
  Add(1, kFloor, CHouseScene::kDefaultX, CHouseScene::kDefaultY);
  Add(10, kTable, 60, 90);
  LoadPictures();
  g_HouseScene.SetMouse(SX(60), SY(90), true);
  DrawHouse();
  ASSERT_NE(g_HouseScene.GetPickedElement(), nullptr);
  EXPECT_EQ(g_HouseScene.GetPickedElement()->GetId(), 10u);
  g_HouseScene.SetMouse(SX(40), SY(95), true);
  DrawHouse();
  EXPECT_EQ(g_HouseScene.GetPickedElement(), nullptr);
  // The furniture icon of a house window fits the picture into its rectangle.
  EXPECT_NEAR(g_HouseScene.DrawHouseElementIcon(kTable, RECT{0, 0, 64, 64}, true), 0.5f, 0.01f);
  EXPECT_EQ(g_HouseScene.DrawHouseElementIcon(999, RECT{0, 0, 64, 64}, true), 0.0f);
  // Fitted, the picture stays inside its rectangle whatever its offset from its base point.
  graphic_->ClearScreen(nullptr, rendertest::kBackground);
  g_HouseScene.DrawHouseElementIcon(kTable, RECT{300, 300, 364, 364}, true);
  EXPECT_GT(Changed(300, 300, 364, 364), 500);
  EXPECT_EQ(Changed(0, 0, 800, 300) + Changed(0, 364, 800, 600) + Changed(0, 300, 300, 364) + Changed(364, 300, 800, 364), 0);
}

// A piece's magic show: the glow behind the fireplace and the sparkle before it, each a
// picture of the magic's effects drawn at the piece's place with its offsets.
TEST_F(HouseDraw, APieceShowsItsMagicBehindAndBeforeIt) {
  const std::string magic = datakit::magic::BuildMagicFile(datakit::magic::DescriptionText());
  GetMagicShowControl().LoadDescBuffer(reinterpret_cast<const BYTE*>(magic.data()), magic.size(), "kit");
  Add(1, kFloor, CHouseScene::kDefaultX, CHouseScene::kDefaultY);
  Add(20, kFireplace, 56, 86);
  LoadPictures();
  for (int n = 0; n < 4; ++n) {
    textures_->GetTexImm(0, 81, 111 + n, 2);
    textures_->GetTexImm(0, 81, 121 + n, 2);
  }
  CDoodad* fireplace = g_HouseScene.FindHouseElement(20);
  ASSERT_NE(fireplace, nullptr);
  fireplace->StartShow(datakit::magic::kFurnitureShow);
  DrawHouse();
  const int x = SX(56), y = SY(86);
  const int sparkle = CountColour(x - 40, y - 80, x + 40, y, rendertest::Expand4444(datakit::magic::kSparkleColour));
  const int glow = CountColour(x - 60, y - 40, x + 60, y + 40, rendertest::Expand4444(datakit::magic::kGlowColour));
  EXPECT_GT(sparkle, 100);
  EXPECT_GT(glow, 100);
  SaveScreen("furniture-effect");
  // Once the show has played through nothing of it is drawn.
  for (int i = 0; i < 40; ++i) DrawHouse();
  EXPECT_FALSE(fireplace->IsShowRunning(datakit::magic::kFurnitureShow));
  EXPECT_EQ(CountColour(x - 40, y - 80, x + 40, y, rendertest::Expand4444(datakit::magic::kSparkleColour)), 0);
  GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none");
}

// A show's stage standing on the piece's cell ends once the point it stands on lies more than
// 1280 pixels outside the screen; the piece's sub-cell offsets carry that point there while the
// cell stays near the player. A stage that follows the piece plays on.
TEST_F(HouseDraw, AStageOnThePiecesCellEndsFarOutsideTheScreen) {
  const std::string magic = datakit::magic::BuildMagicFile(
      "effect 1 1 4 8 0 0 1 4 1 0\n"
      "magic 461 0 c 0 0 0\nstage 1 1 0x0010\n"
      "magic 462 0 f 0 0 0\nstage 1 1 0x0030\n");
  GetMagicShowControl().LoadDescBuffer(reinterpret_cast<const BYTE*>(magic.data()), magic.size(), "test");
  // The piece's cell (8, 2) stands 128 pixels right of the view's left edge (cell 6).
  const int beyond = tk::ScreenWidth() + 1280 - 128;
  const struct {
    int magic;
    int subX;
    bool running;
  } cases[] = {
      {461, beyond, true},        // 1280 pixels out: still running
      {461, beyond + 16, false},  // past them: ended
      {461, 0, true},
      {462, beyond + 16, true},   // it follows the piece
  };
  DWORD id = 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subX);
    DoodadRecord record = housetest::PieceRecord(++id, kFireplace, 32, 4);
    record.subX = static_cast<WORD>(c.subX);
    g_HouseScene.AddElement(id, &record, sizeof record);
    CDoodad* piece = g_HouseScene.FindHouseElement(id);
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(piece->GetCellX(), 8);
    piece->StartShow(c.magic);
    ASSERT_TRUE(piece->IsShowRunning(c.magic));
    DrawHouse();
    EXPECT_EQ(piece->IsShowRunning(c.magic), c.running);
  }
  GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none");
}

// A show on a piece facing right is drawn mirrored: the kit's board picture (74 of file 81),
// which stands right of its frame's left edge, comes out on the other side of the point.
TEST_F(HouseDraw, AShowOnAPieceFacingRightIsMirrored) {
  const std::string magic =
      datakit::magic::BuildMagicFile("effect 900 74 1 16 0 0 1 1 1 0\nmagic 458 0 m 0 0 0\nstage 1 900 0x0030\n");
  GetMagicShowControl().LoadDescBuffer(reinterpret_cast<const BYTE*>(magic.data()), magic.size(), "test");
  textures_->GetTexImm(0, 81, 74, 2);
  const CDoodadShow::Place place{400, 300, 0, 0};
  for (const bool flipped : {false, true}) {
    SCOPED_TRACE(flipped);
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    CDoodadShow(458, 0, flipped).Draw(place, false);
    const int left = Changed(400 - 128, 300 - 152, 400, 300);
    const int right = Changed(400, 300 - 152, 400 + 128, 300);
    EXPECT_GT(flipped ? right : left, 1000);
    EXPECT_EQ(flipped ? left : right, 0);
  }
  GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none");
}

// A lit fireplace plays its animation: the frame at 128 pixels left and up of the piece and
// its shadow at 256, which the kit's picture brings back under the piece; the pointer on its frame
// points at the piece. A broken one does not animate: it draws its element picture and leaves the
// band below it alone.
TEST_F(HouseDraw, AnAnimatedPieceCastsItsShadow) {
  const CDoodadAnimTable saved = g_DoodadAnimTable;
  const std::string table = datakit::DoodadAnimTableBytes();
  g_DoodadAnimTable.Load(reinterpret_cast<const BYTE*>(table.data()), table.size());
  LoadPictures();
  textures_->GetTexImm(0, CHouseScene::kElementPackage, kFireplaceShadow, 2);
  for (int picture = 1; picture <= 8; ++picture)
    textures_->GetTexImm(0, CDoodad::kAnimPackageBase, picture + kFireplace * 200, 2);
  const int x = SX(56), y = SY(86);
  const struct {
    WORD dura;
    int animation;
    int band;
  } cases[] = {{3000, 1, 128 * 7}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dura);
    Add(20, kFireplace, 56, 86);
    DoodadRecord record = g_HouseScene.FindHouseElement(20)->Record();
    record.state = 1;
    record.dura = c.dura;
    g_HouseScene.AddElement(20, &record, sizeof record);
    const CDoodad* fireplace = g_HouseScene.FindHouseElement(20);
    ASSERT_NE(fireplace, nullptr);
    ASSERT_EQ(fireplace->GetAnimation(), c.animation);
    g_HouseScene.SetMouse(x, y, true);
    DrawHouse();
    // The band below the piece: the frame and the element picture end above it.
    EXPECT_EQ(Changed(x - 64, y + 33, x + 64, y + 40), c.band);
    EXPECT_GT(Changed(x - 32, y - 32, x + 32, y + 32), 64 * 64 - 16);
    // Frame or picture, what is drawn is where the piece is pointed at.
    ASSERT_NE(g_HouseScene.GetPickedElement(), nullptr);
    EXPECT_EQ(g_HouseScene.GetPickedElement()->GetId(), 20u);
    g_HouseScene.RemoveElement(20);
  }
  g_DoodadAnimTable = saved;
}

TEST_F(HouseDraw, TipBubblesStandOnTheirCellsWithTheArrowAtThePoint) {
  // The kit's bubble cells are paper inside an outline; its arrows are paper triangles.
  const DWORD paper = rendertest::Expand4444(0xFFFD);
  const DWORD outline = rendertest::Expand4444(0xF011);
  Add(13, kCrystalBall, 40, 80);
  LoadPictures();
  Preload({7388, 7389});
  DrawHouse();
  // "点击这里选择愿望" is 96 pixels wide: three cells centred on the point 86 above the ball, in two
  // rows that end at the point, the arrow under them.
  const int x = SX(40);
  const int y = SY(80) - 86;
  EXPECT_EQ(Pixel(x - 54, y - 40), outline);
  EXPECT_EQ(Pixel(x - 51, y - 30), paper);
  EXPECT_EQ(Pixel(x + 53, y - 1), outline);
  EXPECT_EQ(Pixel(x + 56, y - 30), rendertest::kBackground);
  EXPECT_EQ(Pixel(x, y + 4), paper);
  EXPECT_EQ(Pixel(x - 3, y + 4), rendertest::kBackground);  // the arrow narrows to the point
  // No room above: the rows hang from 40 below the point.
  graphic_->ClearScreen(nullptr, rendertest::kBackground);
  DrawHintBubble(200, 10, "abc", false);
  EXPECT_EQ(Pixel(146, 50), outline);
  EXPECT_EQ(Pixel(149, 60), paper);
  EXPECT_EQ(Pixel(149, 20), rendertest::kBackground);
  // The arrow over the rows points up: narrow at its top, wide next to the rows.
  EXPECT_EQ(Pixel(196, 38), rendertest::kBackground);
  EXPECT_EQ(Pixel(196, 46), paper);
  // Side 2: the bubble stands right of the point, its rows centred on it, the arrow between.
  graphic_->ClearScreen(nullptr, rendertest::kBackground);
  DrawArrowBubble(300, 200, "abc", 2);
  EXPECT_EQ(Pixel(300 + 16, 180), outline);
  EXPECT_EQ(Pixel(300 + 16 + 3, 190), paper);
  EXPECT_EQ(Pixel(310, 200), paper);
  EXPECT_EQ(Pixel(298, 200), rendertest::kBackground);
  EXPECT_EQ(Pixel(300 - 16 - 3, 190), rendertest::kBackground);
}

}  // namespace
