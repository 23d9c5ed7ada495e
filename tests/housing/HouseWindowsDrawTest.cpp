// The house windows drawn headless from the kit: the owner's detail window outside his house
// with the closed board's hint, the arrangement window with a picked table and its tabs, the
// settings window and the assistant's advice. With VOREL_SCREENSHOT_DIR set the frames are
// saved as house-detail.bmp and house-edit.bmp (docs/screenshots/*.png come from them).
#include <gtest/gtest.h>

#include <memory>

#include "HouseKit.h"
#include "HouseWindowArt.h"
#include "Packages.h"
#include "Skins.h"
#include "gamedata/DataBlocks.h"
#include "housing/HEMgr.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HomeDetailWnd.h"
#include "housing/HomeEditWnd.h"
#include "housing/HomeHelpAssisWnd.h"
#include "housing/HomeSettingWnd.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseScene.h"
#include "support/UiRig.h"
#include "ui/ButtonS.h"
#include "ui/RadioGroup.h"
#include "world/MapCellGrid.h"

namespace {

// The fixture makes the player the owner of a filled house record, so each window has a name, an
// introduction and values to draw. A case sets the remaining state, opens its windows at a chosen
// point, draws two frames and counts the changed pixels in areas given as window position plus
// offset. The scene, the managers, the self data and the cell grid are reached through globals.
// They must be ready before a window opens and are released only after the windows are destroyed.
class HouseWindowsDraw : public uitest::UiRig {
 protected:
  static bool WriteFiles(const std::filesystem::path& root) {
    return datakit::WriteKitPackages(root) && datakit::WriteInterfaceSkins(root) && datakit::WriteHouseKit(root) &&
           datakit::WriteHouseWindowArt(root);
  }
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(&WriteFiles); }
  void SetUp() override {
    uitest::UiRig::SetUp();
    gameData_->SetCharName("Owner");
    g_pSelfData = new CSelfData;
    grid_ = std::make_unique<CMapCellGrid>();
    // The fixture owns the grid and the global only borrows it, so TearDown clears the global
    // before it releases the grid.
    g_pMapCellGrid = grid_.get();
    grid_->LoadMap("nomap");
    ClearHouseScene();
    ASSERT_GT(g_HEMgr.Load(CHEMgr::kPath), 0);
    g_HouseScene.BuildDefaultPieces();
    auto& house = g_HomeDetailMgr.Property();
    house.houseId = 12345;
    house.name = "Rose Cottage";
    house.owner = "Owner";
    house.intro = "A small house by the lake, with a garden of roses.";
    house.fengShui = 40;
    house.energy = 1200;
    // The mode comes from the player's name, the record's owner and the house mode, so this call
    // follows them. A case that changes one of these has to call it again.
    g_HouseMiscMgr.UpdateWndOperPrivacy();  // outside with the own record: mode 1
    for (const auto& element : datakit::KitHouseElements())
      if (element.words[0] != 0) textures_->GetTexImm(0, CHouseScene::kElementPackage, element.words[0], 2);
    Preload({4475, 7332, 7333, 7334, 7300, 4469, 4470});
  }
  void TearDown() override {
    root_->DestroyChildren();
    ClearHouseScene();
    g_HEMgr.Clear();
    g_HouseScene.BuildDefaultPieces();
    g_HomeDetailMgr.Property().Clear();
    g_HouseMiscMgr.Clear();
    delete g_pSelfData;
    g_pSelfData = nullptr;
    g_pMapCellGrid = nullptr;
    grid_.reset();
    uitest::UiRig::TearDown();
  }
  template <typename Window>
  Window* Open(Window* window, int x, int y) {
    root_->AddControl(window, -1);
    EXPECT_TRUE(window->Create(root_.get(), 0));
    window->Move(x, y);
    return window;
  }

  std::unique_ptr<CMapCellGrid> grid_;
};

TEST_F(HouseWindowsDraw, TheOwnersDetailWindowShowsTheHouseAndTheBoardHint) {
  // The case depends on this mode: the owner outside his house. It is checked first, so that a
  // wrong mode does not show up as a missing hint.
  ASSERT_EQ(g_HouseMiscMgr.GetOperMode(), CHouseMiscMgr::kOutside);
  auto* detail = Open(new CHomeDetailWnd, 300, 20);
  DrawFrame();
  DrawFrame();
  ASSERT_NE(detail->GetBoard(), nullptr);
  EXPECT_GT(detail->GetBoard()->m_nWidth, 0);
  EXPECT_GT(Changed(300 + 30, 20 + 28, 300 + 160, 20 + 44), 50);  // the house name
  // The hint bubble stands above the board button.
  const CCtrlButtonS* board = detail->GetBoard();
  // These are the button's own screen coordinates, so the window's position is not added. The area
  // is the 36 rows above the button, from 40 pixels left of its edge to 120 right of it.
  EXPECT_GT(Changed(board->m_nScreenX - 40, board->m_nScreenY - 36, board->m_nScreenX + 120, board->m_nScreenY), 200);
  SaveScreen("house-detail");
}

TEST_F(HouseWindowsDraw, TheArrangementWindowShowsThePickedPieceInItsTab) {
  // The house mode is set before the privacy update and the window after both, because the tab
  // strip depends on the resulting mode.
  g_HouseScene.SetHouseMode(CHouseScene::kModeInside);
  g_HouseMiscMgr.UpdateWndOperPrivacy();  // the own house: the tab strip
  CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  ASSERT_NE(bag, nullptr);
  for (int i = 0; i < 3; ++i) {
    GoodWire wire{};
    wire.id = 70 + static_cast<DWORD>(i);
    wire.StdMode = 209;
    // AC1 names the house element that the good stands for, here a table; this ties the good in
    // the bag to a piece of furniture.
    wire.AC1 = datakit::house::kTable;
    wire.AC2 = 150;
    wire.Dura = wire.DuraMax = 3000;
    std::snprintf(wire.name, sizeof wire.name, "Table %d", i + 1);
    bag[i].SetWire(reinterpret_cast<const BYTE*>(&wire), true);
  }
  auto* edit = Open(new CHomeEditWnd, 300, 20);
  ASSERT_NE(edit->GetTabs(), nullptr);
  // The pick is the second table, id 71, handed over as a pointer to its bag slot.
  edit->SetPickIconId(&bag[1]);
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(edit->GetMall()->m_bShow, 0);  // a picked piece hides the mall shortcut
  const RECT picture = CHomeEditWnd::kPicture;
  // kPicture is relative to the window, so the window's (300, 20) is added to each side.
  EXPECT_GT(Changed(300 + picture.left, 20 + picture.top, 300 + picture.right, 20 + picture.bottom), 500);
  SaveScreen("house-edit");
}

TEST_F(HouseWindowsDraw, TheSettingsWindowAndTheAssistantDraw) {
  g_HomeDetailMgr.Property().privacy = 1;
  Open(new CHomeSettingWnd, 20, 20);
  // The text is set through the class before a window exists; 24 is its length in bytes.
  CHomeHelpAssisWnd::SetAssistantText("Put a lamp on the table.", 24);
  auto* assistant = Open(new CHomeHelpAssisWnd, 300, 200);
  DrawFrame();
  DrawFrame();
  EXPECT_GT(Changed(20 + 80, 20 + 218, 20 + 160, 20 + 230), 20);            // "下线保留小屋"
  // The portrait stands above the window: its rows run from 105 to 200, where the window itself
  // begins.
  EXPECT_GT(Changed(300 + 151, 200 - 95, 300 + 151 + 96, 200), 1000);       // the portrait
  EXPECT_GT(Changed(300 + 5, 200 + 20, 300 + 200, 200 + 40), 20);           // the text
  // Drawing the portrait above the window must not move the window up.
  EXPECT_EQ(assistant->m_nY, 200);
}

}  // namespace
