// The volcano wizard on the game stage: the back of its header under the map name follows the
// hour that the server's weather message brings.
#include <gtest/gtest.h>

#include "events/VolcanoHudWnds.h"
#include "events/VolcanoIslandMgr.h"
#include "support/GameStageRig.h"
#include "support/IslandProperty.h"
#include "world/Light.h"
#include "world/Weather.h"

namespace {

// The kit's header backs: the daylight one and the other.
constexpr DWORD kDaylightBack = rendertest::Expand4444(0xFDC7);
constexpr DWORD kOtherBack = rendertest::Expand4444(0xF435);
// The middle of the header's back in the window.
constexpr POINT kHeaderBackMiddle{108 + 48, 142 + 9};
constexpr WORD kNoHour = 0xFFFF;

class VolcanoWizardOnStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    g_pWeather = &weather_;
    g_pLight = &light_;
  }
  void TearDown() override {
    g_pWeather = nullptr;
    g_pLight = nullptr;
    g_VolcanoIslandMgr.Reset();
    GameStageRig::TearDown();
  }

  CWeather weather_;
  CLight light_;
};

TEST_F(VolcanoWizardOnStage, TheHeaderBackFollowsTheServersHourOfTheDay) {
  Handle(1744, islandtest::WizardWaveBody());
  auto* wizard = OpenBy<CVolcanoWizardWnd>(CVolcanoWizardWnd::kId);
  ASSERT_NE(wizard, nullptr);
  // Quarter hours of the day: daylight runs from 28 to 64; a map without hours has none.
  const struct {
    WORD hour;
    DWORD back;
  } hours[] = {{40, kDaylightBack}, {4, kOtherBack}, {28, kDaylightBack}, {64, kDaylightBack},
               {65, kOtherBack},    {27, kOtherBack}, {kNoHour, kOtherBack}};
  for (const auto& [hour, back] : hours) {
    Handle(46, {}, -1, hour);
    FrameWithPicturesLoaded();
    EXPECT_EQ(Pixel(wizard->m_nScreenX + kHeaderBackMiddle.x, wizard->m_nScreenY + kHeaderBackMiddle.y), back)
        << "hour " << hour;
  }
}

}  // namespace
