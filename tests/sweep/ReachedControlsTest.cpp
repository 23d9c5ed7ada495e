// Controls that lay out of the pointer's reach where their windows open, pressed there: the
// volcano monitor's gem buttons and the wizard's magic gauge, the furniture ring opened without
// its piece, the garden's weather button beside the level-up button, and the crafting window's
// mode box, disabled until the crafting is on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/VolcanoDialogs.h"
#include "events/VolcanoHudWnds.h"
#include "events/VolcanoIslandMgr.h"
#include "garden/GardenWeatherReport.h"
#include "garden/GardenWnd.h"
#include "housing/DoodadEntryWnd.h"
#include "support/GameStageRig.h"
#include "support/IslandProperty.h"
#include "ui/ChoiceEdit.h"
#include "world/AutoCompositeWnd.h"
#include "ui/ButtonS.h"

namespace {

class ReachedControls : public stagetest::GameStageRig {};

TEST_F(ReachedControls, TheVolcanoMonitorsGemOpensTheSoulBallDialog) {
  g_VolcanoIslandMgr.m_byFlag5 = 1;
  auto* monitor = OpenBy<CVolcanoIslandMonWnd>(CVolcanoIslandMonWnd::kId);
  ASSERT_NE(monitor, nullptr);
  FrameWithPicturesLoaded();
  ClickOn(monitor->m_pButtons[0]);
  Frame();
  EXPECT_NE(Find<CSoleBallWnd>(), nullptr);
}

TEST_F(ReachedControls, TheWizardsMagicGaugeShowsItsTip) {
  Handle(1744, islandtest::WizardWaveBody());
  auto* wizard = OpenBy<CVolcanoWizardWnd>(CVolcanoWizardWnd::kId);
  ASSERT_NE(wizard, nullptr);
  FrameWithPicturesLoaded();
  const CControl* gauge = wizard->m_pTip;
  ASSERT_TRUE(gauge->m_nScreenX >= wizard->m_nScreenX && gauge->m_nWidth > 0);
  PointIn(*wizard, gauge->m_nX + gauge->m_nWidth / 2, gauge->m_nY + gauge->m_nHeight / 2);
  for (int i = 0; i < 40 && HoverTipLines().empty(); ++i) Frame();
  const std::vector<std::string> lines = HoverTipLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "黑暗巫师的魔力，魔力耗尽");
}

// The ring stands round a piece of the house; without one it shows nothing to press, and a
// press anywhere closes it.
TEST_F(ReachedControls, TheFurnitureRingWithoutItsPieceShowsNoButtonsAndClosesOnAPress) {
  auto* ring = OpenBy<CDoodadEntryWnd>(CDoodadEntryWnd::kId, 1, 0);
  ASSERT_NE(ring, nullptr);
  FrameWithPicturesLoaded();
  EXPECT_TRUE(ring->GetShown().empty());
  ClickAt(400, 300);
  Frame();
  EXPECT_EQ(Find<CDoodadEntryWnd>(), nullptr);
}

TEST_F(ReachedControls, TheGardensWeatherButtonTakesAPressAtItsLeftEdge) {
  auto* garden = OpenBy<CGardenWnd>(4453);
  ASSERT_NE(garden, nullptr);
  FrameWithPicturesLoaded();
  const CControl* weather = garden->GetFuncButton(CGardenWnd::kWeather);
  ASSERT_NE(weather, nullptr);
  ASSERT_NE(weather->m_bShow, 0);
  ClickIn(*garden, weather->m_nX + 2, weather->m_nY + weather->m_nHeight / 2);
  FrameWithPicturesLoaded();
  EXPECT_NE(dynamic_cast<CGardenWeatherReport*>(garden->GetSlot(CGardenWnd::kWeatherSlot)), nullptr);
}

// The mode box stays disabled while no mode is set, and its tip tells the player to turn the
// crafting on first: the pointer resting on the box shows that tip, and a press on it picks
// nothing.
TEST_F(ReachedControls, TheCraftingModeBoxShowsItsTipWhileDisabled) {
  auto* crafting = OpenBy<CAutoCompositeWnd>(CAutoCompositeWnd::kCmdWnd);
  ASSERT_NE(crafting, nullptr);
  FrameWithPicturesLoaded();
  CChoiceEdit* box = crafting->GetModeBox();
  ASSERT_NE(box, nullptr);
  if (box->m_bEnable != 0) {  // a mode from the character's settings: the player turns it off
    ClickOn(crafting->GetOnOffButton());
    FrameWithPicturesLoaded();
  }
  ASSERT_EQ(box->m_bEnable, 0);
  RestOn(box);
  EXPECT_EQ(HoverTipLines(), std::vector<std::string>{"开启自动合成功能后，在此处选择合成方式"});
  ClickOn(box);
  Frame();
  EXPECT_NE(root_->GetFocus(), box);
  EXPECT_EQ(box->m_bEnable, 0);
}

}  // namespace
