// The catalogue windows drawn headless from the kit: the contents window on a series page with
// its picture, and the series window with its grid of pieces, the grade buttons and the grade's
// picture. With VOREL_SCREENSHOT_DIR set the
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
