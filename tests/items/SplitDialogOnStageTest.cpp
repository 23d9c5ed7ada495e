// The split dialog as the player uses it from the bag's menu: its count slider lies across the
// dialog and follows + and −, a drag on the slider's thumb sets the count (and leaves the
// dialog where it is), a typed count reads as the dialog reads it, and the dialog, dragged aside
// and closed, opens again where it was left.
#include <gtest/gtest.h>

#include "gamedata/TipsMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlSplitWndQ.h"
#include "items/NewPackWnd.h"
#include "platform/Win32.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/Scroll.h"

namespace {

constexpr WORD kStack = 20;

class SplitDialogOnStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    root_->Msg(kCmdNewPackWnd, 1, 0);
    bag_ = dynamic_cast<CNewPackWnd*>(*root_->FindAutoWndSlot(kCmdNewPackWnd));
    ASSERT_NE(bag_, nullptr);
    CGoodRecord stack;
    stack.SetId(71);
    stack.SetStdMode(260);
    stack.SetCount(kStack);
    bag_->BagGrid()[2]->GetGood()->Copy(stack);
    Frame();
  }
  void TearDown() override {
    root_->Msg(CCtrlGoodIcon::kCmdSplitDialog, 0, 0);
    GameStageRig::TearDown();
  }
  // The split dialog for the bag's third stack, opened by its menu.
  CCtrlSplitWndQ* OpenSplit() {
    RightClickOn(bag_->BagGrid()[2]);
    Frame();
    PickMenuEntry("拆分");
    return dynamic_cast<CCtrlSplitWndQ*>(root_->m_pSplitWnd);
  }
  static POINT ThumbCentre(const CCtrlScroll& slider) {
    return POINT{slider.m_nScreenX + slider.m_nThumbX + slider.m_nThumbWidth / 2, slider.m_nScreenY + slider.m_nHeight / 2};
  }

  CNewPackWnd* bag_ = nullptr;
};

TEST_F(SplitDialogOnStage, TheCountSliderLiesAcrossAndFollowsThePlusAndMinusButtons) {
  CCtrlSplitWndQ* split = OpenSplit();
  ASSERT_NE(split, nullptr);
  CCtrlScroll* slider = split->GetSlider();
  EXPECT_EQ(slider->m_bVertical, 0) << "a horizontal slider";
  EXPECT_EQ(slider->GetRange(), kStack);
  const int start = slider->ThumbOffset();
  for (int i = 0; i < 3; ++i) {
    ClickOn(split->GetPlusButton());
    Frame();
  }
  EXPECT_STREQ(split->GetEdit()->GetText(), "4");
  EXPECT_EQ(slider->GetPos(), 4);
  EXPECT_GT(slider->ThumbOffset(), start) << "the thumb moved right with the count";
  ClickOn(split->GetMinusButton());
  Frame();
  EXPECT_STREQ(split->GetEdit()->GetText(), "3");
  EXPECT_EQ(slider->GetPos(), 3);

  // The thumb dragged to the end of the track sets the whole stack; the dialog stays.
  const int dialogX = split->m_nScreenX;
  const int dialogY = split->m_nScreenY;
  const POINT thumb = ThumbCentre(*slider);
  DragFromTo(thumb.x, thumb.y, slider->m_nScreenX + slider->m_nWidth + 20, thumb.y);
  Frame();
  EXPECT_STREQ(split->GetEdit()->GetText(), "20");
  EXPECT_EQ(split->m_nScreenX, dialogX);
  EXPECT_EQ(split->m_nScreenY, dialogY);
}

// The count typed over: an erased count stays empty and OK splits nothing; a 0 typed reads 1 at
// the next frame, after an erased count too.
TEST_F(SplitDialogOnStage, ATypedZeroReadsOneAndAnErasedCountSplitsNothing) {
  CCtrlSplitWndQ* split = OpenSplit();
  ASSERT_NE(split, nullptr);
  ASSERT_EQ(root_->GetFocus(), split->GetEdit());
  PressKey(VK_BACK);
  Frame();
  EXPECT_STREQ(split->GetEdit()->GetText(), "");
  TypeText(u8"0");
  Frame();
  EXPECT_STREQ(split->GetEdit()->GetText(), "1");
  PressKey(VK_BACK);
  Frame();
  PressKey(VK_RETURN);
  Frame();
  EXPECT_EQ(root_->m_pSplitWnd, nullptr) << "OK closed it";
  EXPECT_EQ(bag_->BagGrid()[2]->GetGood()->Wire().count, kStack) << "nothing was split off";
}

TEST_F(SplitDialogOnStage, DraggedAsideAndClosedItOpensAgainWhereItWasLeft) {
  CCtrlSplitWndQ* split = OpenSplit();
  ASSERT_NE(split, nullptr);
  const POINT grip{split->m_nScreenX + split->m_nWidth / 2, split->m_nScreenY + 8};
  const POINT moved{split->m_nScreenX - 120, split->m_nScreenY + 60};
  DragFromTo(grip.x, grip.y, grip.x - 120, grip.y + 60);
  Frame();
  ASSERT_EQ(split->m_nScreenX, moved.x) << "the dialog follows a drag on its frame";
  ASSERT_EQ(split->m_nScreenY, moved.y);
  PressKey(VK_ESCAPE);
  ASSERT_EQ(root_->m_pSplitWnd, nullptr) << "Escape closed it";

  split = OpenSplit();
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->m_nScreenX, moved.x);
  EXPECT_EQ(split->m_nScreenY, moved.y);
}

// The tip table may call a kind splittable whatever its count: the menu then offers a split
// of a single piece, and picking it opens no dialog.
TEST_F(SplitDialogOnStage, ASinglePieceOpensNoSplitDialog) {
  ASSERT_TRUE(g_TipsMgr.LoadXmlText(R"(<rules><StdMode StdModeId="100" Split="1"/></rules>)"));
  CGoodRecord single;
  single.SetId(72);
  single.SetStdMode(100);
  single.SetCount(1);
  bag_->BagGrid()[2]->GetGood()->Copy(single);
  Frame();
  RightClickOn(bag_->BagGrid()[2]);
  Frame();
  PickMenuEntry("拆分");
  g_TipsMgr.Clear();
  EXPECT_EQ(root_->m_pSplitWnd, nullptr);
}

}  // namespace
