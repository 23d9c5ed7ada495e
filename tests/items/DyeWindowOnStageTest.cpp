// The coat dye window under the player's pointer on the game stage, opened by its root command
// where the root puts it: OK with no colour closes it without asking, a palette cell clicked
// tints the preview, the turn buttons turn the figure and OK asks to dye in the chosen colour.
#include <string>

#include "gamedata/DataBlocks.h"
#include "items/MagicCrystalWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "support/GameStageRig.h"
#include "support/QueuedBoxes.h"
#include "ui/ButtonS.h"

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
  const std::vector<tagMsgBoxInfo> boxes = TakeQueuedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "你确定要选这种颜色染外套吗?");
  EXPECT_EQ(boxes[0].nOkCmd, CClothColorWnd::kConfirmCommand);
  EXPECT_EQ(boxes[0].nOkValue, 10);
}

}  // namespace
