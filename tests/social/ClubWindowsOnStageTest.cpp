// The social windows opened by their commands on the game stage, at either screen width: each
// stands at the right edge, clear of the shortcut bar below the feature buttons.
#include <gtest/gtest.h>

#include "hud/AccelWndQ.h"
#include "social/ClubWnds.h"
#include "support/GameStageRig.h"

namespace {

class ClubWindowsOnStage : public stagetest::GameStageRig, public ::testing::WithParamInterface<SIZE> {
 protected:
  ClubWindowsOnStage() { screen_ = GetParam(); }

  template <typename Window>
  void ExpectClearOf(const CControl& bar, int command) {
    auto* window = OpenBy<Window>(command, 2);
    ASSERT_NE(window, nullptr) << command;
    EXPECT_GT(window->m_nWidth, 0) << command;
    EXPECT_LE(window->m_nScreenX + window->m_nWidth, bar.m_nScreenX)
        << command << " covers the shortcut bar on the " << screen_.cx << "-wide screen";
    EXPECT_GE(window->m_nScreenX, 0) << command;
    root_->Msg(command, 0, 0);
    Frame();
  }
};

TEST_P(ClubWindowsOnStage, EachStandsClearOfTheShortcutBar) {
  const auto* bar = OpenBy<CAccelWndQ>(kCmdAccelBarWnd, 2);
  ASSERT_NE(bar, nullptr);
  ExpectClearOf<CMMClubWndS>(*bar, 806);
  ExpectClearOf<CClubWndS_Friend>(*bar, 807);
  ExpectClearOf<CClubWndS_Lover>(*bar, 808);
  ExpectClearOf<CClubWndS_Group>(*bar, 809);
  ExpectClearOf<CClubWndS_Guild>(*bar, 810);
}

INSTANTIATE_TEST_SUITE_P(BothScreens, ClubWindowsOnStage, ::testing::Values(SIZE{800, 600}, SIZE{1024, 768}),
                         [](const auto& info) { return std::to_string(info.param.cx); });

}  // namespace
