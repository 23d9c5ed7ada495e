// The coat dye window under the player's pointer on the game stage, opened by its root command
// where the root puts it: OK with no colour closes it without asking, a palette cell clicked
// tints the preview, the turn buttons turn the figure and OK asks to dye in the chosen colour.
#include <string>

#include "core/ConfigData.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "items/FigureStep.h"
#include "items/MagicCrystalWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "support/GameStageRig.h"
#include "support/QueuedBoxes.h"
#include "ui/ButtonS.h"
#include "ui/MsgBoxS.h"
#include "world/Character.h"

namespace {

class DyeWindowOnStage : public stagetest::GameStageRig {
 protected:
  CClothColorWnd* Open() {
    auto* window = OpenBy<CClothColorWnd>(CClothColorWnd::kId);
    EXPECT_TRUE(AwayFromTheCorner(window));
    return window;
  }
};

TEST_F(DyeWindowOnStage, APaletteCellTintsThePreviewAndOkAsksToDyeInIt) {
  g_pSelfData->m_character.m_record.looks2.kind = 0x12;
  g_pSelfData->m_character.m_record.looks2.glow = 0x34;
  CClothColorWnd* window = Open();
  ASSERT_NE(window, nullptr);
  ClickOn(window->m_pOk);  // nothing chosen: closes without asking
  Frame();
  EXPECT_TRUE(TakeQueuedTexts().empty());
  EXPECT_EQ(Find<CClothColorWnd>(), nullptr);

  window = Open();
  ASSERT_NE(window, nullptr);
  ClickIn(*window, 166, 288);
  EXPECT_EQ(window->GetColourIndex(), 10);
  BYTE looks[12];
  window->PreviewLooks(looks);
  EXPECT_EQ(looks[0], 0x12);
  EXPECT_EQ(looks[1], 0xA4);
  ClickOn(window->m_pTurnRight);
  EXPECT_EQ(window->GetDirection(), 3);
  for (int i = 0; i < 5; ++i) ClickOn(window->m_pTurnLeft);
  EXPECT_EQ(window->GetDirection(), 0);
  ClickOn(window->m_pOk);
  // The question opens as the root opens a queued box; its OK dyes the coat in colour 10.
  ASSERT_EQ(g_MsgBoxMgr.GetQueuedCount(), 1u);
  root_->Msg(CMsgBoxMgr::kCmdMsgBox, CMsgBoxMgr::kOpenBox, 0);
  Frame();
  CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetRequest().strText, "你确定要选这种颜色染外套吗?");
  EXPECT_TRUE(SentOf(868).empty()) << "nothing goes out before the answer";
  ClickOn(box->m_pOkButton);
  Frame();
  const std::vector<Sent> dyes = SentOf(868);
  ASSERT_EQ(dyes.size(), 1u);
  EXPECT_EQ(dyes[0].header.at10, 10);
  EXPECT_TRUE(dyes[0].body.empty());
}

// The preview's figure takes twice the action's frame time while the frame-rate setting is on,
// whatever the half-speed setting says.
TEST_F(DyeWindowOnStage, ThePreviewsFrameTimeFollowsTheFrameRateSetting) {
  int frameTime = 0;
  int divisor = 1;
  int frames = 0;
  ASSERT_TRUE(ActionRowTiming(kPlayerActionRows, frameTime, divisor, frames));
  ASSERT_GT(frames, 1);
  CConfigData& config = g_pGameData->GetConfig();
  const struct {
    int frameControl;
    BYTE halfSpeed;
    int factor;
  } cases[] = {{2, 1, 2}, {0, 0, 1}, {2, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frameControl * 10 + c.halfSpeed);
    config.m_nFrameControl = c.frameControl;
    config.m_bHalfSpeed = c.halfSpeed;
    CClothColorWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // From one step of the figure to the next.
    const auto framesToStep = [&] {
      const int before = window->GetAnimFrame();
      int drawn = 0;
      while (window->GetAnimFrame() == before && drawn < 100) {
        Frame();
        ++drawn;
      }
      return drawn;
    };
    framesToStep();
    EXPECT_EQ(framesToStep(), c.factor * frameTime / divisor);
    ClickOn(window->m_pOk);
    Frame();
  }
}

}  // namespace
