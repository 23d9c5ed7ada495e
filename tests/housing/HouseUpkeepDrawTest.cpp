// The house upkeep windows drawn headless from the kit: the energy window's gauge by stage and
// its crystal page, the repair window's furniture with durability, and the recycle bin's page.
// With VOREL_SCREENSHOT_DIR set the frames are saved as house-power.bmp, house-repair.bmp and
// house-recycle.bmp (docs/screenshots/*.png come from them).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HouseKit.h"
#include "HouseUpkeepArt.h"
#include "Packages.h"
#include "housing/DoodadIcon.h"
#include "housing/HEMgr.h"
#include "housing/HomeHelpMgr.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HousePowerWnd.h"
#include "housing/HouseRecycleWnd.h"
#include "housing/HouseRepairWnd.h"
#include "housing/HouseScene.h"
#include "items/CtrlGoodIcon.h"
#include "gamedata/DataBlocks.h"
#include "support/UiRig.h"

namespace {

namespace upkeep = datakit::houseupkeep;

// Each case puts its state into the global house managers, opens one window at (20, 20) on the
// root and draws frames. It then reads pixels back and compares them between two moments or two
// places. Screen coordinates in the cases are therefore 20 plus an offset inside the window. The
// packages are written once for the suite, while the element table, the self data and the default
// pieces are set up afresh for each case. Teardown destroys the windows before it empties the
// managers they draw from.
class HouseUpkeepDraw : public uitest::UiRig {
 protected:
  static bool WriteFiles(const std::filesystem::path& root) {
    return datakit::WriteKitPackages(root) && datakit::WriteInterfaceSkins(root) && datakit::WriteHouseKit(root) &&
           datakit::WriteHouseUpkeepArt(root);
  }
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(&WriteFiles); }
  void SetUp() override {
    uitest::UiRig::SetUp();
    g_pSelfData = new CSelfData;
    const std::string file = datakit::HouseElementFile({datakit::HouseElementChunk(datakit::KitHouseElements())});
    ASSERT_GT(g_HEMgr.LoadBytes(reinterpret_cast<const BYTE*>(file.data()), file.size(), "test"), 0);
    g_HouseScene.BuildDefaultPieces();
    // The furniture pictures are asked for before any frame is drawn; an element whose first word
    // is 0 is passed over.
    for (const auto& element : datakit::KitHouseElements())
      if (element.words[0] != 0) textures_->GetTexImm(0, CHouseScene::kElementPackage, element.words[0], 2);
  }
  // The windows go first, while the scene, the managers and g_pSelfData still exist. The default
  // pieces are rebuilt after the element table is emptied, as SetUp does after filling it.
  void TearDown() override {
    root_->DestroyChildren();
    ClearHouseScene();
    g_HouseMiscMgr.Clear();
    g_HomeDetailMgr.Property().Clear();
    g_SeriesContentMgr.Clear();
    g_HEMgr.Clear();
    g_HouseScene.BuildDefaultPieces();
    delete g_pSelfData;
    g_pSelfData = nullptr;
    uitest::UiRig::TearDown();
  }
  // The window becomes a child of the root, and DestroyChildren in TearDown disposes of it, so a
  // case must not delete it. A failed Create is reported, but the pointer still comes back.
  template <typename Window>
  Window* Open(Window* window) {
    root_->AddControl(window, -1);
    EXPECT_TRUE(window->Create(root_.get(), 0));
    window->Move(20, 20);
    return window;
  }
  // Pixels are stored row by row with right and bottom left out, so (x, y) sits at (y - top) *
  // (right - left) + (x - left). The help text case indexes two snapshots by this rule.
  std::vector<DWORD> Snapshot(int left, int top, int right, int bottom) {
    std::vector<DWORD> pixels;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  }
  // Pixels of two same-sized areas that differ.
  int Differing(POINT a, POINT b, int width, int height) {
    int count = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) count += Pixel(a.x + x, a.y + y) != Pixel(b.x + x, b.y + y);
    return count;
  }
  // Ids run from first to first + count - 1. Durability decides the list: 0 puts a piece in the
  // recycle bin, 1500 in the house list. The lists are rebuilt once, after the last piece is
  // added.
  void Pieces(DWORD first, int count, WORD dura) {
    for (int i = 0; i < count; ++i) {
      DoodadRecord record{};
      record.id = first + static_cast<DWORD>(i);
      record.element = datakit::house::kTable;
      record.dura = dura;
      record.duraMax = 3000;
      std::snprintf(record.name, sizeof record.name, "t%d", i);
      g_HouseScene.AddElement(record.id, &record, sizeof record);
    }
    g_HouseMiscMgr.UpdateMappedItems();
  }
};

TEST_F(HouseUpkeepDraw, TheEnergyGaugeFillsByStage) {
  GoodWire wire{};
  wire.id = 61;
  wire.StdMode = 161;
  wire.Shape[1] = 31;
  wire.Dura = 4000;
  wire.count = 3;
  CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag)[2].SetWire(reinterpret_cast<const BYTE*>(&wire), true);
  ASSERT_TRUE(g_SeriesContentMgr.LoadXmlText(
      "<content><crystal_power Name=\"水晶\">把能源水晶放进包裹，点击充能即可为小屋补充能源。</crystal_power></content>"));
  auto& house = g_HomeDetailMgr.Property();
  house.energyMax = 30000;
  // The case passes through stages 0, 2 and 10 (energy 0, 800 and 30000 of 30000), so these are
  // the three gauge pictures loaded ahead.
  Preload({upkeep::kGaugeFirst, upkeep::kGaugeFirst + 2, upkeep::kGaugeFirst + 10});
  auto* power = Open(new CHousePowerWnd);
  power->SetTab(CHousePowerWnd::kCrystalPage);
  // The scan reads the bag, so it has to come after the good is put in slot 2.
  g_HouseMiscMgr.UpdatePowerScan();
  power->Msg(CHousePowerWnd::kId, CHousePowerWnd::kCmdCrystalScan, 0);  // no root here to pass it on
  // A point low in the column (stage 2 reaches it) and one high up (only a full gauge does).
  const int x = 20 + 34 + 60;
  // Ten pixels above the column's bottom; the next point lies twenty below its top.
  const int low = 20 + 36 + upkeep::kGaugeHeight - 10;
  const int high = 20 + 36 + 20;
  DrawFrame();
  DrawFrame();
  const DWORD emptyLow = Pixel(x, low);
  const DWORD emptyHigh = Pixel(x, high);
  house.energy = 800;
  DrawFrame();
  EXPECT_NE(Pixel(x, low), emptyLow);
  EXPECT_EQ(Pixel(x, high), emptyHigh);
  EXPECT_EQ(power->GetGauge()->m_nWidth, 128);  // the picture's padded width
  SaveScreen("house-power");
  house.energy = 30000;
  DrawFrame();
  EXPECT_NE(Pixel(x, high), emptyHigh);
  // The crystal and its count beside it.
  CCtrlGoodIcon* crystal = power->GetCrystalIcon();
  const int cx = 20 + crystal->m_nX;
  const int cy = 20 + crystal->m_nY;
  EXPECT_GT(Changed(cx + 5, cy + 5, cx + 37, cy + 37), 100);
  EXPECT_EQ(crystal->GetGood()->Wire().id, 61u);
}

// A help card of several lines reads in 16-pixel lines: the rows its text covers form one band
// per line, each 16 pixels below the one before.
TEST_F(HouseUpkeepDraw, TheCrystalHelpReadsInSixteenPixelLines) {
  auto* power = Open(new CHousePowerWnd);
  power->SetTab(CHousePowerWnd::kCrystalPage);
  const RECT box{20 + 40, 20 + 328, 20 + 40 + 112, 20 + 328 + 100};
  DrawFrame();
  DrawFrame();
  // Taken before the help text is loaded, so that the text is what differs in the second snapshot.
  const std::vector<DWORD> before = Snapshot(box.left, box.top, box.right, box.bottom);
  ASSERT_TRUE(g_SeriesContentMgr.LoadXmlText(
      "<content><crystal_power Name=\"水晶\">把能源水晶放进包裹，点击充能即可为小屋补充能源。</crystal_power></content>"));
  DrawFrame();
  const std::vector<DWORD> after = Snapshot(box.left, box.top, box.right, box.bottom);
  const int width = box.right - box.left;
  std::vector<int> bandTops;
  bool inBand = false;
  for (int row = 0; row < box.bottom - box.top; ++row) {
    bool written = false;
    for (int x = 0; x < width; ++x) written |= before[row * width + x] != after[row * width + x];
    // A band starts at a written row that follows a blank one. If rows 2 to 13 and 18 to 29 were
    // written, the tops would be 2 and 18.
    if (written && !inBand) bandTops.push_back(row);
    inBand = written;
  }
  // The text has 24 characters, which break into lines of 9, 9 and 6. The count is asserted
  // because the next checks index the second and third band.
  ASSERT_EQ(bandTops.size(), 3u) << "nine characters to a line of 112 pixels, each line apart from the next";
  EXPECT_EQ(bandTops[1] - bandTops[0], 16);
  EXPECT_EQ(bandTops[2] - bandTops[1], 16);
}

TEST_F(HouseUpkeepDraw, RepairIconsShowTheirDurability) {
  Pieces(300, 3, 1500);
  auto* repair = Open(new CHouseRepairWnd);
  DrawFrame();
  DrawFrame();
  // Under a furniture icon stands "15/30"; under an empty one (icon 3) the skin alone.
  const CControl* shown = repair->GetIcon(0);
  const CControl* empty = repair->GetIcon(3);
  // The bottom left corner of an icon on the screen, where its durability text begins.
  const auto under = [](const CControl* icon) { return POINT{20 + icon->m_nX, 20 + icon->m_nY + icon->m_nHeight}; };
  // Both strips come from the same frame, 14 rows high, so the empty icon serves as the blank to
  // compare with.
  EXPECT_GT(Differing(under(shown), under(empty), shown->m_nWidth, 14), 20);
  EXPECT_EQ(repair->Pager().Label(), "1 / 1");
  SaveScreen("house-repair");
}

TEST_F(HouseUpkeepDraw, TheRecycleBinShowsThePickedPiece) {
  // Twelve worn-out pieces at ten to a page give the two pages checked at the end.
  Pieces(500, 12, 0);
  auto* bin = Open(new CHouseRecycleWnd);
  DrawFrame();
  const std::vector<DWORD> before = Snapshot(20 + 34, 20 + 321, 20 + 158, 20 + 457);
  // The notification is sent to the window directly, with the icon as its parameter, in place of a
  // pointer click.
  bin->Msg(CCtrlGoodIcon::kNtIconClick, 0, CtrlParam(bin->GetIcon(0)));
  ASSERT_EQ(bin->GetPickId(), 500u);
  DrawFrame();
  DrawFrame();
  EXPECT_NE(Snapshot(20 + 34, 20 + 321, 20 + 158, 20 + 457), before);
  EXPECT_EQ(bin->Pager().Label(), "1 / 2");
  SaveScreen("house-recycle");
}

}  // namespace
