// The catalogue windows drawn headless from the kit: the contents window on a series page with
// its picture, whose zoomed view pans only within the picture, and the series window with its
// grid of pieces, the grade buttons and the grade's picture. With VOREL_SCREENSHOT_DIR set the
// frames are saved as catalogue.bmp and catalogue-series.bmp (docs/screenshots/*.png come from
// them).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CatalogueArt.h"
#include "HouseKit.h"
#include "housing/FurnitureContentWnd.h"
#include "housing/FurnitureHelpWnd.h"
#include "housing/HEMgr.h"
#include "housing/HomeHelpMgr.h"
#include "housing/HouseScene.h"
#include "support/UiRig.h"
#include "support/WindowTestHelpers.h"
#include "ui/ButtonS.h"

namespace {

using datakit::catalogue::kLargePicture;

class CatalogueDraw : public uitest::UiRig {
 protected:
  static bool WriteFiles(const std::filesystem::path& root) {
    return datakit::WriteKitPackages(root) && datakit::WriteInterfaceSkins(root) && datakit::WriteHouseKit(root) &&
           datakit::WriteCatalogueArt(root);
  }
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(&WriteFiles); }
  void SetUp() override {
    uitest::UiRig::SetUp();
    ASSERT_TRUE(g_HomeHelpMgr.LoadXmlText(datakit::FurnitureXml()));
    ASSERT_TRUE(g_SeriesContentMgr.LoadXmlText(datakit::FurnitureContentXml()));
    ASSERT_GT(g_HEMgr.Load(CHEMgr::kPath), 0);
    CFurnitureBaseWnd::Place() = {};
    const std::string cards = housetest::CardPairs({{5001, 4}, {5002, 4}, {5010, 9}, {5100, 1}, {5101, 2}, {5104, 1}, {5110, 1}});
    g_HomeHelpMgr.UpdateCard(cards.data(), cards.size(), false);
    Preload({7101, 7102, 7103, 4490, 7302, 7303, 7307, 7308, 7310, 97, 98, 111, 112, 455, 578, 579, 653, 654, 660, 661});
    for (int icon : {3110, 3111, 3265}) textures_->GetTexImm(0, 5, icon, 2);
    for (const auto& element : datakit::KitHouseElements())
      if (element.words[0] != 0) textures_->GetTexImm(0, CHouseScene::kElementPackage, element.words[0], 2);
  }
  void TearDown() override {
    root_->DestroyChildren();
    g_HomeHelpMgr.Clear();
    g_SeriesContentMgr.Clear();
    g_HEMgr.Clear();
    uitest::UiRig::TearDown();
  }
  template <typename Window>
  Window* Open(Window* window, LPARAM param = 0) {
    housetest::OpenUnder(*root_, window, param)->Move(20, 20);
    return window;
  }
  // Drags the zoomed picture by (dx, dy) from the area's centre.
  void Drag(CFurnitureContentWnd* window, int dx, int dy) {
    const int x = window->m_nScreenX + 400;
    const int y = window->m_nScreenY + 130;
    ASSERT_TRUE(window->OnLeftButtonDown(x, y));
    window->OnMouseMove(x + dx, y + dy);
    window->OnLeftButtonUp(x + dx, y + dy);
  }
};

TEST_F(CatalogueDraw, TheContentsShowTheSeriesPictureAndTheList) {
  auto* window = Open(new CFurnitureContentWnd);
  window->Msg(CFurnitureContentWnd::kId, CFurnitureContentWnd::kPickSeries, 1);
  ASSERT_TRUE(window->IsViewable());
  DrawFrame();
  DrawFrame();
  const RECT& area = CFurnitureContentWnd::kPictureArea;
  EXPECT_GT(Changed(20 + area.left, 20 + area.top, 20 + area.right, 20 + area.bottom), 20000);
  EXPECT_GT(Changed(20 + 54, 20 + 85, 20 + 200, 20 + 85 + 18 * 9), 300);  // the list's rows
  SaveScreen("catalogue");
}

TEST_F(CatalogueDraw, TheZoomedViewPansWithinThePictureOnly) {
  auto* window = Open(new CFurnitureContentWnd);
  window->Msg(CFurnitureContentWnd::kId, CFurnitureContentWnd::kPickSeries, 1);
  window->Msg(kNtClicked, 0, CtrlParam(window->GetZoom()));
  ASSERT_TRUE(window->IsZoomed());
  Drag(window, -100, -60);
  EXPECT_EQ(window->GetPan().x, 100);
  EXPECT_EQ(window->GetPan().y, 60);
  Drag(window, -1000, -1000);
  EXPECT_EQ(window->GetPan().x, kLargePicture[0] - 233);
  EXPECT_EQ(window->GetPan().y, kLargePicture[1] - 193);
  Drag(window, 1000, 1000);
  EXPECT_EQ(window->GetPan().x, 0);
  DrawFrame();
  // A picture smaller than the view does not move at all.
  window->Msg(CFurnitureContentWnd::kId, CFurnitureContentWnd::kPickSeries, 2);
  window->Msg(kNtClicked, 0, CtrlParam(window->GetZoom()));
  Drag(window, -50, -50);
  EXPECT_EQ(window->GetPan().x, 0);
  EXPECT_EQ(window->GetPan().y, 0);
  // Outside the picture a press does not drag.
  window->OnLeftButtonDown(window->m_nScreenX + 100, window->m_nScreenY + 130);
  window->OnMouseMove(window->m_nScreenX + 50, window->m_nScreenY + 100);
  EXPECT_EQ(window->GetPan().x, 0);
}

TEST_F(CatalogueDraw, TheSeriesWindowShowsItsPiecesAndTheCurrentGrade) {
  auto* window = Open(new CFurnitureHelpWnd, 3);
  ASSERT_EQ(window->GetCurPiece(), 0);
  DrawFrame();
  DrawFrame();
  EXPECT_GT(Changed(20 + 32, 20 + 94, 20 + 252, 20 + 229), 200);  // the grade's picture
  EXPECT_GT(Changed(20 + 518, 20 + 58, 20 + 518 + 64, 20 + 58 + 24), 200);  // a grade button
  SaveScreen("catalogue-series");
}

}  // namespace
