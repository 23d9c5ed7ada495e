// An activity notice on the game stage as the server sends it: it opens at the right edge,
// slides left into its place in the stack while it fades in, and its own close button, pressed
// by the player, closes it.
#include <gtest/gtest.h>

#include "events/ActivityBulletinMgr.h"
#include "quests/ActivityBulletinWnds.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"

namespace {

constexpr WORD kActivityNotice = 276;

class BulletinOnStage : public stagetest::GameStageRig {
 protected:
  void TearDown() override {
    g_ActivityBulletinMgr.Clear();
    GameStageRig::TearDown();
  }
};

TEST_F(BulletinOnStage, ANoticeSlidesInFromTheRightAndItsCloseButtonClosesIt) {
  Handle(kActivityNotice, "本周末双倍经验");
  CActivityBulletinWndQ* notice = nullptr;
  for (int i = 0; i < 3 && notice == nullptr; ++i) {
    Frame();
    notice = Find<CActivityBulletinWndQ>();
  }
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->m_nScreenX, 800 - CActivityBulletinMgr::kRightMargin) << "opens at the right edge";
  const int stackX = 800 - CActivityBulletinMgr::kRightMargin - notice->m_nWidth;
  int last = notice->m_nScreenX;
  bool slid = false;
  for (int frame = 0; frame < 30; ++frame) {
    Frame();
    EXPECT_LE(notice->m_nScreenX, last) << "the slide never turns back";
    slid = slid || (notice->m_nScreenX < last && notice->m_nScreenX > stackX);
    last = notice->m_nScreenX;
  }
  EXPECT_TRUE(slid) << "it passes through the places between the edge and the stack";
  EXPECT_EQ(notice->m_nScreenX, stackX) << "after a second it stands in the stack";

  ASSERT_NE(notice->m_pCloseBtn, nullptr);
  ClickOn(notice->m_pCloseBtn);
  Frame();
  Frame();
  EXPECT_EQ(Find<CActivityBulletinWndQ>(), nullptr) << "the close button closed the notice";
  EXPECT_EQ(g_ActivityBulletinMgr.WindowCount(), 0u);
}

}  // namespace
