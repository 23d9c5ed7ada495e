// The game stage as the pointer tests see it: the NPC dialogue's companion, which lays out its
// links while it is drawn, answers a link clicked by pointer; a window shown without a size,
// and a click on a control that has none, fail the test by the control's class.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/GameData.h"
#include "gamedata/NpcTable.h"
#include "quests/NpcWndQ.h"
#include "support/GameStageRig.h"
#include "support/UiTestSupport.h"

namespace {

class StageClicks : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    g_NpcTable.Clear();
  }
  void TearDown() override {
    GameStageRig::TearDown();
    g_NpcTable.Clear();
  }
  std::vector<std::string> ClickBodies() const {
    std::vector<std::string> bodies;
    for (const Sent& sent : sent_)
      if (sent.header.id == 1011) bodies.push_back(sent.body);
    return bodies;
  }
};

TEST_F(StageClicks, TheNpcCompanionAnswersALinkClickedByPointer) {
  CExchangeMenu& menu = TalkRecord();
  menu.SetNpcId(7001);
  ASSERT_TRUE(menu.ParseTextMenu("t/x$$<再见/@exit> <留下/@stay>"));
  auto* companion = new CNpcWndQ2;
  root_->AddControl(companion, -1);
  ASSERT_TRUE(companion->Create(root_, 0));
  companion->Reset();
  companion->m_bFixedPos = 1;
  Frame();
  // 留下 starts 81 pixels into the window.
  ClickAt(companion->m_nScreenX + 85, companion->m_nScreenY + CNpcWndQ2::kTextY + 6);
  EXPECT_EQ(ClickBodies(), std::vector<std::string>{"@stay"});
  EXPECT_TRUE(menu.m_optionRows.empty());
}

TEST_F(StageClicks, AWindowOrAControlWithoutASizeFailsTheTest) {
  CControl* empty = uitest::AddChild<CControl>(root_, 100, 100, 0, 0);
  EXPECT_NONFATAL_FAILURE(Frame(), "CControl is shown under the root with a size of 0 x 0");
  EXPECT_NONFATAL_FAILURE(ClickOn(empty), "CControl is not shown with a size (0 x 0)");
  CControl* gone = empty;
  root_->RemoveControl(&gone);
}

}  // namespace
