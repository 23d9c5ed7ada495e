/*
 * Checks how a vertical scroll bar converts between the thumb's pixel offset and a position in its
 * range, and which movements it reports. MakeBar places a bar under the parent, mouse events go in
 * through the root, and Positions lists what the parent was told. The track is the bar's height
 * less the thumb and any end buttons; a position is scaled by track over range and rounded. User
 * actions send a notice when the position changes, while SetPos and SetRange stay silent.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "ui/Scroll.h"

namespace {

class ScrollTest : public ControlsTest {
 protected:
  // A vertical bar without skin at (100, 50), 10 wide.
  CCtrlScroll* MakeBar(int height) {
    auto* bar = new CCtrlScroll(0);
    parent->AddControl(bar, -1);
    EXPECT_TRUE(bar->Create(parent, 100, 50, 10, height, 0));
    return bar;
  }
  // y counts from the top of the bar; adding its top of 50 gives root coordinates, and 105 is the
  // middle of its width.
  void Click(CCtrlScroll*, int y) {
    root->Msg(kEvLButtonDown, MakeEventPos(105, 50 + y), 0);
    root->Msg(kEvLButtonUp, MakeEventPos(105, 50 + y), 0);
  }
  std::vector<int> Positions() const {
    std::vector<int> positions;
    for (const Notice& n : parent->notices) {
      if (n.code == kNtScrollPos) positions.push_back(static_cast<int>(n.first));
    }
    return positions;
  }
};

// An eighth of the height is kept between 4 and 16: 80 gives 10, 20 gives 2 and so 4, 200 gives 25
// and so 16.
TEST_F(ScrollTest, ThumbWithoutSkinIsAnEighthOfTheBarWithinLimits) {
  const struct {
    int height;
    int thumb;
  } cases[] = {{80, 10}, {20, 4}, {200, 16}, {8, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    CCtrlScroll* bar = MakeBar(c.height);
    EXPECT_EQ(bar->m_nThumbHeight, c.thumb);
    EXPECT_EQ(bar->m_nThumbWidth, 10);
    EXPECT_EQ(bar->GetTrackLength(), std::max(c.height - c.thumb, 1));
  }
}

// Without a range there is no step, so a track click jumps to the end of the track, 114 - 14 =
// 100, or back to 0.
TEST_F(ScrollTest, RangeZeroReportsNothing) {
  CCtrlScroll* bar = MakeBar(114);
  EXPECT_EQ(bar->SetPos(30), 0);
  EXPECT_TRUE(bar->OnWheel(-120));
  EXPECT_EQ(bar->ThumbOffset(), 0);
  Click(bar, 100);  // after the thumb: to the end of the track
  EXPECT_EQ(bar->ThumbOffset(), 100);
  Click(bar, 2);  // before it: back to the start
  EXPECT_EQ(bar->ThumbOffset(), 0);
  // The thumb follows a drag all the same.
  root->Msg(kEvLButtonDown, MakeEventPos(105, 50 + 5), 0);
  EXPECT_EQ(bar->m_bDragging, 1);
  root->Msg(kEvMouseMove, MakeEventPos(105, 50 + 40), 0);
  root->Msg(kEvLButtonUp, MakeEventPos(105, 50 + 40), 0);
  // The thumb's top goes to the pointer itself; the 5 pixels between top and grab point are not
  // kept.
  EXPECT_EQ(bar->ThumbOffset(), 40);
  EXPECT_EQ(bar->m_bDragging, 0);
  EXPECT_TRUE(Positions().empty());
}

TEST_F(ScrollTest, PositionAndPixelsRoundHalvesUp) {
  CCtrlScroll* bar = MakeBar(114);  // track 100
  bar->SetRange(3);
  EXPECT_EQ(bar->SetPos(1), 1);
  EXPECT_EQ(bar->ThumbOffset(), 33);  // 33.3
  bar->SetPos(2);
  EXPECT_EQ(bar->ThumbOffset(), 67);  // 66.7
  // Reading back also rounds: 67 * 3 / 100 = 2.01 gives 2, so the value that was set survives the
  // trip through pixels.
  EXPECT_EQ(bar->GetPos(), 2);
  EXPECT_EQ(bar->SetPos(9), 3);
  EXPECT_EQ(bar->ThumbOffset(), 100);
  EXPECT_EQ(bar->SetPos(-4), 0);
  EXPECT_EQ(bar->ThumbOffset(), 0);
}

// The pixel offset is what stays, so the position is worked out anew: 50 * 40 / 100 = 20. As no
// notice is sent, a caller has to read the position again after changing the range.
TEST_F(ScrollTest, LargerRangeKeepsThePixelPlaceSilently) {
  CCtrlScroll* bar = MakeBar(114);
  bar->SetRange(10);
  bar->SetPos(5);
  const int offset = bar->ThumbOffset();
  parent->notices.clear();
  bar->SetRange(40);
  EXPECT_EQ(bar->ThumbOffset(), offset);
  EXPECT_EQ(bar->GetPos(), 20);
  EXPECT_TRUE(Positions().empty());
}

// Each click moves 4 positions towards the pointer instead of jumping to it. SetPos(50) is missing
// from the expected list because it sends no notice.
TEST_F(ScrollTest, TrackClicksMoveByTheStep) {
  CCtrlScroll* bar = MakeBar(114);  // track 100, thumb 14
  bar->SetRange(100);
  bar->SetPos(50);
  Click(bar, 10);  // above the thumb
  Click(bar, 113);  // below it
  Click(bar, 113);
  const std::vector<int> expected = {46, 50, 54};
  EXPECT_EQ(Positions(), expected);
}

// One pixel stands for ten positions here, so a notch that came to less than a pixel would leave
// the thumb stuck. From offset 50 the notches lead to 49, 50 and 51, reported as 490, 500 and 510.
TEST_F(ScrollTest, WheelMovesTowardsTheStartAtLeastOnePixel) {
  CCtrlScroll* bar = MakeBar(114);
  bar->SetRange(1000);  // track shorter than the range
  bar->SetPos(500);
  const int offset = bar->ThumbOffset();
  // The root gives the wheel to the control under the pointer, which is set by hand because no
  // mouse move came before.
  root->m_pHoverWnd = bar;
  root->Msg(kEvWheel, static_cast<WORD>(120), 0);  // one notch away from the user
  EXPECT_EQ(bar->ThumbOffset(), offset - 1);
  bar->OnWheel(-120);
  bar->OnWheel(-120);
  EXPECT_EQ(bar->ThumbOffset(), offset + 1);
  ASSERT_EQ(Positions().size(), 3u);
  EXPECT_EQ(Positions().back(), 510);
  // The wheel stops at the ends.
  bar->SetRange(10);
  bar->SetPos(0);
  parent->notices.clear();
  bar->OnWheel(120 * 5);
  EXPECT_EQ(bar->ThumbOffset(), 0);
  EXPECT_TRUE(Positions().empty());
}

// Pressing the button and repeating a move to the same place report nothing. The move to 500 is
// limited to the track's end, so only 40 and 100 arrive.
TEST_F(ScrollTest, DraggingTheThumbReportsEachNewPosition) {
  CCtrlScroll* bar = MakeBar(114);
  bar->SetRange(100);
  root->Msg(kEvLButtonDown, MakeEventPos(105, 50 + 5), 0);
  EXPECT_EQ(bar->m_bDragging, 1);
  root->Msg(kEvMouseMove, MakeEventPos(105, 50 + 40), 0);
  root->Msg(kEvMouseMove, MakeEventPos(105, 50 + 40), 0);
  root->Msg(kEvMouseMove, MakeEventPos(105, 50 + 500), 0);  // held outside: kept at the end
  root->Msg(kEvLButtonUp, MakeEventPos(105, 50 + 500), 0);
  EXPECT_EQ(bar->m_bDragging, 0);
  const std::vector<int> expected = {40, 100};
  EXPECT_EQ(Positions(), expected);
}

// The smallest thumb, 4, leaves no track in a bar 4 high. At 80 there is room again; the flag is
// checked after GetPos, not straight after ReSize.
TEST_F(ScrollTest, ThumbFillingTheBarDisablesIt) {
  CCtrlScroll* bar = MakeBar(4);  // thumb 4 of 4
  bar->SetRange(5);
  EXPECT_EQ(bar->m_bEnable, 0);
  bar->ReSize(10, 80);
  bar->GetPos();
  EXPECT_EQ(bar->m_bEnable, 1);
}

// Offsets count from the top of the bar, not of the track, so the range runs from 10, just below
// the upper button, to 10 + 98 = 108.
TEST_F(ScrollTest, ButtonSizeKeepsTheEndsFree) {
  CCtrlScroll* bar = MakeBar(134);
  bar->SetButtonHeight(10);  // track 134 - 20 - 16 = 98
  EXPECT_EQ(bar->GetTrackLength(), 98);
  bar->SetRange(98);
  bar->SetPos(98);
  EXPECT_EQ(bar->ThumbOffset(), 108);
  bar->SetPos(0);
  EXPECT_EQ(bar->ThumbOffset(), 10);
}

// The bar's aim equals that of the running step, so the click sets bit 0 of the step's flags and
// advances the guide. Button down and up together advance it just once, and the marked step no
// longer counts as an aim.
TEST_F(ScrollTest, ClickOnAGuideAimMarksTheStep) {
  DWORD flags = 0;
  int nextCalls = 0;
  ToolkitServices& services = GetToolkitServices();
  services.getGuideStep = [&](int guide, GuideStepRef& step) {
    if (guide != kGuideGarden) return false;
    step.aim = 7;
    step.flags = &flags;
    return true;
  };
  services.nextGuideStep = [&](int guide) { nextCalls += guide == kGuideGarden ? 1 : 0; };
  CCtrlScroll* bar = MakeBar(114);
  bar->m_nGardenGuideAim = 7;
  EXPECT_TRUE(bar->AnalyseGardenGuideNewbieAim());
  Click(bar, 100);
  EXPECT_EQ(flags & 1, 1u);
  EXPECT_EQ(nextCalls, 1);
  EXPECT_FALSE(bar->AnalyseGardenGuideNewbieAim());
  // The lambdas refer to locals of this test and must not outlive it.
  services.getGuideStep = nullptr;
  services.nextGuideStep = nullptr;
}

}  // namespace

namespace {

TEST_F(ScrollTest, DrawingWithoutAScreenKeepsThePosition) {
  CCtrlScroll* bar = MakeBar(114);
  bar->SetRange(10);
  bar->SetPos(4);
  // Puts the pointer over the bar, 10 pixels below its top and before the thumb at 40, so the
  // drawing runs with the bar hovered.
  root->m_nPointerX = 105;
  root->m_nPointerY = 60;
  bar->Draw();
  EXPECT_EQ(bar->GetPos(), 4);
}

}  // namespace
