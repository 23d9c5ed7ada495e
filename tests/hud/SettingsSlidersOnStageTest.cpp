// The settings dialog's volume sliders on the game stage, opened from the system menu and used
// by pointer: each draws its thumb alone on the dialog's groove, and a thumb dragged past the
// dialog's edge follows the pointer until the button comes up.
#include <gtest/gtest.h>

#include "hud/SystemConfigWndQ.h"
#include "support/GameStageRig.h"
#include "ui/Scroll.h"

namespace {

// Opens the real dialog through the system menu, then checks its sliders by reading screen pixels
// and by pressing, moving and releasing the pointer. Both tests start from OpenSoundPage and take
// the thumb's place from ThumbOf; a frame is run after each pointer step before the slider's
// position is read.
constexpr int kSoundTab = 1;
constexpr int kMostPosition = 100;

class SettingsSlidersOnStage : public stagetest::GameStageRig {
 protected:
  // The system window has to be open before its child command can open the settings. The dialog is
  // looked up again after the tab click instead of trusting the earlier pointer. Null means that
  // it did not open.
  CSystemConfigWndQ* OpenSoundPage() {
    root_->Msg(kCmdSystemWnd, 2, 0);
    Frame();
    auto* settings = OpenBy<CSystemConfigWndQ>(kCmdSystemChild);
    if (settings == nullptr) return nullptr;
    FrameWithPicturesLoaded();
    ClickOn(settings->GetTabButton(kSoundTab));
    FrameWithPicturesLoaded();
    return Find<CSystemConfigWndQ>();
  }

  // The thumb's offsets are relative to the slider, so its screen position is added; right and
  // bottom lie one past the last pixel.
  static RECT ThumbOf(const CCtrlScroll& slider) {
    const int left = slider.m_nScreenX + slider.m_nThumbX;
    const int top = slider.m_nScreenY + slider.m_nThumbY;
    return {left, top, left + slider.m_nThumbWidth, top + slider.m_nThumbHeight};
  }
};

TEST_F(SettingsSlidersOnStage, EachSliderDrawsItsThumbAloneOnItsGroove) {
  CSystemConfigWndQ* settings = OpenSoundPage();
  ASSERT_NE(settings, nullptr);
  ASSERT_EQ(settings->GetTab(), kSoundTab);
  for (int index : {0, 1}) {
    const CCtrlScroll* slider = settings->GetSlider(index);
    ASSERT_NE(slider, nullptr);
    const RECT thumb = ThumbOf(*slider);
    // A second thumb drawn at the left end could hide under the real one if that stood there too.
    ASSERT_GT(thumb.left, slider->m_nScreenX + slider->m_nThumbWidth) << "the thumb should stand clear of the left end";
    // The thumb's middle pixel serves as its colour; the same colour anywhere else on the slider
    // counts as stray.
    const DWORD face = Pixel((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
    int stray = 0;
    for (int y = slider->m_nScreenY; y < slider->m_nScreenY + slider->m_nHeight; ++y)
      for (int x = slider->m_nScreenX; x < slider->m_nScreenX + slider->m_nWidth; ++x)
        if ((x < thumb.left || x >= thumb.right || y < thumb.top || y >= thumb.bottom) && Pixel(x, y) == face) ++stray;
    EXPECT_EQ(stray, 0) << "slider " << index << " draws the thumb's face outside its thumb";
  }
}

TEST_F(SettingsSlidersOnStage, AThumbDraggedPastTheDialogsEdgeFollowsThePointerUntilTheRelease) {
  CSystemConfigWndQ* settings = OpenSoundPage();
  ASSERT_NE(settings, nullptr);
  CCtrlScroll* slider = settings->GetSlider(0);
  ASSERT_NE(slider, nullptr);
  const RECT thumb = ThumbOf(*slider);
  const int y = (thumb.top + thumb.bottom) / 2;
  const int leftOfDialog = settings->m_nScreenX - 30;
  const int rightOfDialog = settings->m_nScreenX + settings->m_nWidth + 30;
  ASSERT_GE(leftOfDialog, 0);

  PressAt((thumb.left + thumb.right) / 2, y);
  Frame();
  PointAt(rightOfDialog, y);
  Frame();
  EXPECT_EQ(slider->GetPos(), kMostPosition) << "the thumb stopped where the pointer left the dialog";
  // The pointer is now also 40 pixels below the groove, so the drag must hold on to the thumb
  // without the pointer being over the slider.
  PointAt(leftOfDialog, y + 40);
  Frame();
  EXPECT_EQ(slider->GetPos(), 0) << "the thumb stopped where the pointer left the dialog";
  ReleaseAt(leftOfDialog, y + 40);
  Frame();
  // Half way along the slider a drag still going on would move the position away from 0.
  PointAt(slider->m_nScreenX + slider->m_nWidth / 2, y);
  Frame();
  EXPECT_EQ(slider->GetPos(), 0) << "the thumb still follows the pointer after the release";
  EXPECT_EQ(slider->m_bDragging, 0);
}

}  // namespace
