// The garden's preferences in HDConfig.dat and the garden guide's least form.
#include <gtest/gtest.h>

#include "core/ConfigData.h"
#include "core/Settings.h"
#include "quests/NewbieGuide.h"
#include "support/TempDir.h"
#include "ui/ToolkitServices.h"

namespace {

TEST(GardenSettings, FlagsReadYesInAnyCaseAndAMissingKeyReadsYes) {
  struct Case {
    const char* file;
    BYTE tip;
    BYTE autoUse;
    BYTE gene;
  };
  // The second row turns two flags off in upper and lower case. In the third, "yes please" reads
  // as 0 because the whole value must be yes, and the absent AutoUseGenePoint reads as 1.
  const Case cases[] = {
      {"", 1, 1, 1},
      {"OpenStealCardTip=NO\r\nAutoUseStealCard=YES\r\nAutoUseGenePoint=no\r\n", 0, 1, 0},
      {"AutoUseStealCard=yes please\r\nOpenStealCardTip=Yes\r\n", 1, 0, 1},
  };
  for (const Case& c : cases) {
    TempInstall install;
    // The section header comes first in each case, so the empty first row still gives a valid
    // section without keys.
    install.Write("data/HDConfig.dat", std::string("[ConfigEx]\r\n") + c.file);
    CConfigData config;
    config.ReadStealCardSettings();
    config.ReadGenePointSetting();
    EXPECT_EQ(config.m_bOpenStealCardTip, c.tip) << c.file;
    EXPECT_EQ(config.m_bAutoUseStealCard, c.autoUse) << c.file;
    EXPECT_EQ(config.m_bAutoUseGenePoint, c.gene) << c.file;
  }
}

TEST(GardenSettings, WritingAFlagStoresYesOrNo) {
  TempInstall install;
  CConfigData config;
  config.WriteGardenSetting(ConfigExKey::OpenStealCardTip, false);
  config.WriteGardenSetting(ConfigExKey::AutoUseGenePoint, true);
  EXPECT_EQ(config.m_bOpenStealCardTip, 0);
  EXPECT_NE(install.Read("data/HDConfig.dat").find("OpenStealCardTip=No"), std::string::npos);
  EXPECT_NE(install.Read("data/HDConfig.dat").find("AutoUseGenePoint=Yes"), std::string::npos);
  // A second object starts without the first one's members, so its 0 must come from the stored
  // "No" and not from memory.
  CConfigData reread;
  reread.ReadStealCardSettings();
  EXPECT_EQ(reread.m_bOpenStealCardTip, 0);
}

TEST(GardenGuide, StepsByKeyEndAtAMissingKeyOrPastTheLast) {
  InstallGuideServices();
  g_GardenGuide.GotoStep(19);
  ASSERT_TRUE(g_GardenGuide.IsRunning());
  EXPECT_EQ(g_GardenGuide.GetKey(), 19);
  GuideStepRef step;
  ASSERT_TRUE(GetGuideStep(kGuideGarden, step));
  EXPECT_EQ(step.aim, 19) << "controls aim at the step key";
  EXPECT_FALSE(GetGuideStep(kGuideRestaurant, step));
  // The step moves here through the toolkit's service table, the way a control would ask for it,
  // and the same guide object must advance from 19 to 20.
  GetToolkitServices().nextGuideStep(kGuideGarden);
  EXPECT_EQ(g_GardenGuide.GetKey(), 20);
  // Key 20 is the last step, so moving on ends the guide and leaves no current step.
  g_GardenGuide.NextStep();
  EXPECT_FALSE(g_GardenGuide.IsRunning());
  EXPECT_EQ(g_GardenGuide.GetCurStep(), nullptr);
  g_GardenGuide.GotoStep(23);  // no such step
  EXPECT_FALSE(g_GardenGuide.IsRunning());
}

}  // namespace
