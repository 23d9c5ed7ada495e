// The house magic's windows drawn headless from the kit: the mouse's upgrade menu with the
// piece's feng-shui and growth, the fireplace map with its targets, the wish window and the
// mouse game. With
// VOREL_SCREENSHOT_DIR set the frames are saved as furniture-upgrade.bmp, fireplace-map.bmp,
// magic-wish.bmp and mouse-game.bmp (docs/screenshots/*.png come from them).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "HelpTables.h"
#include "HouseMagicArt.h"
#include "Packages.h"
#include "gamedata/ExchangeMenu.h"
#include "gamedata/GameData.h"
#include "gamedata/WishMgr.h"
#include "housing/FireplaceTransportWnd.h"
#include "housing/FurUpgrade.h"
#include "housing/FurUpgradeWnds.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HouseMiscMgr.h"
#include "housing/MagicWish.h"
#include "housing/MagicWishWnds.h"
#include "housing/MouseGameData.h"
#include "housing/MouseGameWnd.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "support/FurnitureGood.h"
#include "support/KitFigures.h"
#include "support/MouseGamePlay.h"
#include "support/UiRig.h"
#include "support/WindowTestHelpers.h"
#include "support/WishHouse.h"
#include "world/MapCellGrid.h"

namespace {

class HouseMagicDraw : public uitest::UiRig {
 protected:
  static bool WriteFiles(const std::filesystem::path& root) {
    return datakit::WriteKitPackages(root) && datakit::WriteInterfaceSkins(root) && datakit::WriteHouseMagicArt(root) &&
           datakit::world::WriteFigurePackages(root);
  }
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(&WriteFiles); }
  void SetUp() override {
    uitest::UiRig::SetUp();
    grid_ = std::make_unique<CMapCellGrid>();
    g_pMapCellGrid = grid_.get();
  }
  void TearDown() override {
    root_->DestroyChildren();
    g_FurUpgradeState.SetTarget(nullptr);
    g_HomeDetailMgr.Property().Clear();
    g_HouseTargetData.Clear();
    g_WishMgr.Clear();
    TalkRecord().ClearTalk();
    g_pMapCellGrid = nullptr;
    grid_.reset();
    uitest::UiRig::TearDown();
  }
  template <typename Window>
  Window* Open(Window* window, LPARAM param = 0) {
    housetest::OpenUnder(*root_, window, param)->Move(20, 20);
    return window;
  }
  std::unique_ptr<CMapCellGrid> grid_;
};

TEST_F(HouseMagicDraw, TheMousesMenuShowsItsLinksAndThePiece) {
  const CGoodRecord good = housetest::UpgradableFurniture(42, static_cast<WORD>(2 << 3 | 1 << 9), 1250);
  g_FurUpgradeState.SetTarget(&good);
  CExchangeMenu& menu = TalkRecord();
  menu.ClearTalk();
  menu.m_nDisplayMode = 0;
  menu.m_textRows = {MenuRow{MenuSegment{"吱吱，要我帮你改造家具吗？", ""}},
                     MenuRow{MenuSegment{"能源快速升级", "@power"}},
                     MenuRow{MenuSegment{"改变家具属性", "@element"}},
                     MenuRow{MenuSegment{"和小老鼠玩游戏", "@game"}}};
  Preload({7393, 7395, 7398});
  auto* window = Open(new CFurUpgradeMainWnd);
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(window->GetFengShuiText(), "木木火");
  EXPECT_EQ(window->GetGrowthText(), "12.50%");
  // The menu's rows and the texts beside the icon.
  EXPECT_GT(Changed(20 + 260, 20 + 94, 20 + 400, 20 + 94 + 64), 100);
  EXPECT_GT(Changed(20 + 124 - 52, 20 + 182 + 50, 20 + 124 + 120, 20 + 182 + 78), 50);
  SaveScreen("furniture-upgrade");
}

TEST_F(HouseMagicDraw, TheDoubledResultsBadgeStandsInTheMiddleOfTheWindow) {
  Preload({CFurUpgradeResultWnd::kMousePicture, CFurUpgradeResultWnd::kDoubledPicture});
  auto* window = Open(new CFurUpgradeResultWnd, CFurUpgradeState::kDoubledResult);
  DrawFrame();
  DrawFrame();
  // The kit's badge is 64 x 64 of one colour with its label in the middle.
  const DWORD badge = rendertest::Expand4444(0xFFC4);
  const int middleX = window->m_nScreenX + window->m_nWidth / 2;
  const int middleY = window->m_nScreenY + window->m_nHeight / 2;
  EXPECT_EQ(Pixel(middleX - 28, middleY - 28), badge);
  EXPECT_EQ(Pixel(middleX + 28, middleY + 28), badge);
  EXPECT_NE(Pixel(middleX + 36, middleY + 36), badge);
}

TEST_F(HouseMagicDraw, TheFireplaceMapShowsThePictureAndTheHomeTargets) {
  const std::string code = std::to_string(datakit::housemagic::kFireplaceMap);
  const std::string fireplace = code + '\0' + code + '\0' + "home";
  g_HouseTargetData.ParseFireplaceTargets(fireplace.data(), fireplace.size());
  const std::string targets = std::string("Ann\0Ann\0" "60\0" "50\0" "well\0\0" "200\0" "150", 27);
  g_HouseTargetData.ParseTargetSearch(targets.data(), targets.size());
  Preload({7317, 2609, kFriendFinderHintPicture});
  auto* window = Open(new CFireplaceTransportWnd);
  ASSERT_TRUE(window->View().HasPicture());
  // The store holds the picture's size and the map's size in world units (its far point).
  EXPECT_EQ(g_HouseTargetData.mapWidth, datakit::housemagic::kFireplacePictureWidth);
  EXPECT_EQ(g_HouseTargetData.mapHeight, datakit::housemagic::kFireplacePictureHeight);
  EXPECT_EQ(g_HouseTargetData.pointX, static_cast<DWORD>(datakit::housemagic::kFireplaceMapWidth));
  EXPECT_EQ(g_HouseTargetData.pointY, static_cast<DWORD>(datakit::housemagic::kFireplaceMapHeight));
  DrawFrame();
  const int left = 20 + CFireplaceView::kLeft;
  const int top = 20 + CFireplaceView::kTop;
  EXPECT_GT(Changed(left, top, left + 100, top + 100), 5000);  // the map picture fills the view
  const auto home = window->View().WorldToWindow(60, 50);
  ASSERT_TRUE(home.has_value());
  const DWORD onTarget = Pixel(20 + home->x, 20 + home->y);
  SaveScreen("fireplace-map");
  // Cross-map targets stay hidden until the server confirms them.
  window->SetCrossMap(true);
  g_HouseTargetData.ParseTargetSearch(targets.data(), targets.size());
  DrawFrame();
  EXPECT_NE(Pixel(20 + home->x, 20 + home->y), onTarget);
  g_HouseTargetData.targetsShown = 1;
  DrawFrame();
  EXPECT_EQ(Pixel(20 + home->x, 20 + home->y), onTarget);
}

TEST_F(HouseMagicDraw, TheWishWindowShowsTheWishAndItsLevels) {
  ASSERT_TRUE(g_WishMgr.LoadXmlText(datakit::MagicWishTable()));
  housetest::FillWishHouse(12);
  auto& house = g_HomeDetailMgr.Property();
  house.fengShui = 40;
  house.blessOil = 3;
  house.blessOilNeeded = 10;
  Preload({7210, 4491});
  auto* window = Open(new CMagicWishWnd, 77);
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(window->GetIcon()->PictureNumber(), 7210);
  EXPECT_GT(Changed(20 + 21, 20 + 45, 20 + 21 + 64, 20 + 45 + 64), 2000);  // the wish icon
  EXPECT_GT(Changed(20 + 134, 20 + 98, 20 + 300, 20 + 140), 50);            // its level lines
  EXPECT_TRUE(window->IsPowerShort());
  SaveScreen("magic-wish");
}

// The mouse game: the player's three pieces against the mouse's three, the own figure at the
// left and the mouse's remark in a talk bubble.
TEST_F(HouseMagicDraw, TheMouseGameShowsItsPiecesThePlayerAndTheRemark) {
  namespace kit = datakit::world;
  KitClientData client;
  auto self = std::make_unique<CSelfData>();
  CSelfData* const savedSelf = std::exchange(g_pSelfData, self.get());
  const DWORD points[2] = {50, 50};
  g_MouseGameData.StartGame(reinterpret_cast<const char*>(points), sizeof points);
  mousegame::PreloadMousePieces(*textures_);
  PreloadFigure(*textures_, kFileBodies, 0, kBodiesPerFile, kBodyImages);
  auto* window = Open(new CMouseGameWnd);
  window->MoveScreen(100, 60);
  DrawFrame();
  // Each piece once on either side: the player's facing right at the left, the mouse's at the
  // right; the own body beside the window's left edge.
  for (const kit::FigureCode& piece : kit::kMousePieces) {
    const DWORD colour = rendertest::Expand4444(piece.colour);
    EXPECT_GT(CountColour(100, 0, 100 + 320, 600, colour), 500) << piece.code;
    EXPECT_GT(CountColour(100 + 320, 0, 800, 600, colour), 500) << piece.code;
  }
  EXPECT_GT(CountColour(0, 0, 100 + 60, 600, rendertest::Expand4444(kit::kBody.colour)), 500);
  // The remark's bubble around the window's top right corner.
  const RECT bubble = {100 + 400, 0, 800, 200};
  const int quiet = Changed(bubble.left, bubble.top, bubble.right, bubble.bottom);
  g_MouseGameData.taunt = "哼哼，果然赢不了我吧？";
  g_MouseGameData.tauntTime = GetTickCount();
  DrawFrame();
  EXPECT_GT(Changed(bubble.left, bubble.top, bubble.right, bubble.bottom), quiet + 200);
  SaveScreen("mouse-game");
  root_->DestroyChildren();
  g_MouseGameData.taunt = nullptr;
  g_pSelfData = savedSelf;
}

}  // namespace
