// The widgets on the kit's pictures: a trace tree with folders, links and the hover outline,
// and speech bubbles, the fairy's tip and a table with digit pictures. With
// VOREL_SCREENSHOT_DIR set to a folder, each frame is saved there as a BMP file
// (docs/screenshots/trace-tree.png and bubbles-table.png come from them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "HudArt.h"
#include "WidgetArt.h"
#include "platform/d3d/D3DX8.h"
#include "support/UiRig.h"
#include "ui/CtrlPopInfo.h"
#include "ui/FairyTip.h"
#include "ui/TableDrawer.h"
#include "ui/ToolkitRender.h"
#include "ui/TreeNode.h"

using uitest::UiRig;

namespace {

class WidgetScreens : public UiRig {
 protected:
  static void SetUpTestSuite() {
    install_ = std::make_unique<KitInstall>([](const std::filesystem::path& root) {
      return datakit::WriteKitPackages(root) && datakit::WriteInterfaceSkins(root) && datakit::WriteHudArt(root) &&
             datakit::WriteWidgetArt(root);
    });
  }
  void TearDown() override {
    CTreeNode::SetHover(nullptr);
    UiRig::TearDown();
  }
  // Loads the pictures of a range of numbers, so that they draw in this frame.
  void PreloadRange(int first, int last) {
    for (int number = first; number <= last; ++number) textures_->GetTexImm(0, 3, number, 2);
  }
  template <typename Draw>
  void Frame(Draw draw) {
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    draw();
  }
};

TEST_F(WidgetScreens, ATraceTreeDrawsItsSwitchesCaptionsAndLinks) {
  CTreeFolder root;
  root.SetCaption("任务追踪", 0xFFFFFF00);
  auto* first = static_cast<CTreeFolder*>(root.AddChild(std::make_unique<CTreeFolder>()));
  first->SetTitleAndText("村长的委托", "去找<Npc Name=\"村长\" Color=\"0xFF00FF00\"/>谈谈\n"
                                       "打败<Monster Name=\"野狼\" Color=\"0xFFFF4040\"/>五只\n"
                                       "地点：<Location Name=\"东郊\"/>");
  auto* second = static_cast<CTreeNoteFolder*>(root.AddChild(std::make_unique<CTreeNoteFolder>()));
  second->SetTexts("收集草药", "(已完成)", "交给<Npc Name=\"药师\"/>");
  second->GetSwitch().Activate();
  root.Layout(0, 0);
  CTreeNode::SetHover(first->GetChildren()[0].get());
  PreloadRange(datakit::widgetart::kTreeIcon, datakit::widgetart::kTreeOpen + 1);
  Frame([&] { root.Draw(40, 40, 0, 8); });
  EXPECT_GT(Changed(40, 58, 40 + root.m_nWidth, 58 + 18), 100);  // the caption row and its switch
  EXPECT_GT(Changed(40 + 40, 58 + 36, 40 + root.m_nWidth, 58 + 54), 50);
  SaveScreen("trace-tree");
}

TEST_F(WidgetScreens, BubblesAFairyTipAndADigitTableDraw) {
  CCtrlPopInfo pops;
  pops.m_nMaxPops = 2;
  pops.PushBack("种子已经种下", 200, 200, 1, CCtrlPopInfo::kGardenSkin, 0xFFFF0000, 60000, 2, 34);
  pops.PushBack("浇水成功！作物长得更快了，记得明天再来看看", 200, 200, 1, CCtrlPopInfo::kGardenSkin, 0xFF000000,
                60000, 2, 34);
  CTableDrawer table;
  table.Init(420, 80, 760, 320, 24.0f, 8, 1);
  table.AddColumn(60);
  table.AddColumn(160);
  table.AddColumn(120);
  table.m_nRowCount = 5;
  table.m_nHoverRow = 1;
  table.m_nSelectedRow = 3;
  table.SetDigitMode(true);
  const char* names[5] = {"小明", "花匠", "路人甲", "渔夫", "铁匠"};
  PreloadRange(datakit::widgetart::kBubbleSkin, datakit::widgetart::kBubbleSkin + 10);
  PreloadRange(3900, 3909);
  Frame([&] {
    pops.DrawPop();
    CFairyTip::DrawPopTips(220, 400, "点这里浇水", false, CFairyTip::kTipSkin);
    CFairyTip::DrawPopTips(560, 10, "提示会翻到下方", false, CFairyTip::kTipSkin);
    for (int row = 0; row < 5; ++row) {
      table.DrawCell(0, 0, row, 0, std::to_string(row + 1).c_str(), -1, false);
      table.DrawCell(0, 0, row, 1, names[row], -1, true);
      table.DrawCell(0, 0, row, 2, std::to_string(1000 - row * 37).c_str(), -1, false);
    }
  });
  EXPECT_GT(Changed(120, 100, 330, 200), 1000);   // the bubbles above their anchor
  EXPECT_GT(Changed(500, 26, 640, 80), 500);      // the tip flipped below its point
  EXPECT_GT(Changed(420, 80, 760, 200), 600);  // the table rows
  SaveScreen("bubbles-table");
  table.Clear();
}

}  // namespace
