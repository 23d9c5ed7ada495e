// The stock controls drawn on the software device with the kit's fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Time.h"
#include "HudArt.h"
#include "support/UiRig.h"
#include "ui/ButtonS.h"
#include "ui/AutoTip.h"
#include "ui/Edit.h"
#include "ui/MultiLineTip.h"
#include "ui/Scroll.h"

namespace {

using uitest::UiRig;

class ControlsDraw : public UiRig {
 protected:
  void TearDown() override {
    platform::SetTickSource(nullptr);
    UiRig::TearDown();
  }
};

TEST_F(ControlsDraw, ScrollThumbStandsForThePosition) {
  auto* bar = new CCtrlScroll(0);
  root_->AddControl(bar, -1);
  ASSERT_TRUE(bar->Create(root_.get(), 100, 50, 10, 114, 0));
  bar->SetRange(10);
  DrawFrame();
  const DWORD thumb = Pixel(105, 57);
  EXPECT_TRUE(rendertest::Near(thumb, 0xFFB0B0B0, 8)) << std::hex << thumb;
  const DWORD track = Pixel(105, 150);
  EXPECT_NE(track, thumb);
  EXPECT_NE(track, rendertest::kBackground);
  bar->SetPos(10);
  DrawFrame();
  EXPECT_EQ(Pixel(105, 57), track);
  EXPECT_EQ(Pixel(105, 50 + 100 + 7), thumb);
}

// A bar given a track picture shows it along its whole length, narrower than the thumb, and one
// thumb only: with the thumb at either end, the other end shows the track as its middle does.
TEST_F(ControlsDraw, TrackPictureLiesAlongTheBarUnderOneThumb) {
  for (const BYTE vertical : {BYTE{0}, BYTE{1}}) {
    SCOPED_TRACE(vertical != 0 ? "vertical" : "horizontal");
    // A plain button of the installation as thumb and, as the game's bars do, as track.
    auto* bar = new CCtrlScroll(datakit::skins::kPlainButton);
    bar->m_bVertical = vertical;
    root_->AddControl(bar, -1);
    ASSERT_TRUE(bar->Create(root_.get(), 100, 50, 400, 400, datakit::skins::kPlainButton));
    bar->SetRange(10);
    const int length = vertical != 0 ? bar->m_nHeight : bar->m_nWidth;
    const int thumbLength = vertical != 0 ? bar->m_nThumbHeight : bar->m_nThumbWidth;
    const int thickness = vertical != 0 ? bar->m_nWidth : bar->m_nHeight;
    ASSERT_GT(length, 4 * thumbLength);
    // The pixels across the bar at a place along it.
    const auto across = [&](int along) {
      std::vector<DWORD> line;
      for (int a = 0; a < thickness; ++a)
        line.push_back(vertical != 0 ? Pixel(100 + a, 50 + along) : Pixel(100 + along, 50 + a));
      return line;
    };
    const int startPlace = thumbLength / 2;
    const int endPlace = length - thumbLength / 2 - 1;
    bar->SetPos(10);
    DrawFrame();
    const std::vector<DWORD> middle = across(length / 2);
    EXPECT_NE(std::ranges::count(middle, rendertest::kBackground), thickness) << "the track is drawn";
    EXPECT_EQ(across(startPlace), middle) << "nothing but the track at the start";
    const std::vector<DWORD> thumbAtEnd = across(endPlace);
    EXPECT_NE(thumbAtEnd, middle) << "the thumb stands out on the track";
    bar->SetPos(0);
    DrawFrame();
    EXPECT_EQ(across(endPlace), middle) << "nothing but the track at the end";
    EXPECT_EQ(across(startPlace), thumbAtEnd) << "the thumb moved to the start";
    root_->RemoveControlVar(bar);
  }
}

// The bars of skin 338 stand on the three pieces of skin 339, laid down the bar from its top
// to its bottom and centred across it, whichever way the bar lies; the thumb is drawn over them.
class Skin338Bars : public ControlsDraw {
 protected:
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(&datakit::WriteHudArt); }
};

TEST_F(Skin338Bars, StandOnTheThreeTrackPiecesOfSkin339) {
  constexpr int kSkin = 338;
  const DWORD groove = 0xFF223355;
  const DWORD rim = 0xFF7799BB;
  Preload({CCtrlButtonS::ButtonTexIndex(339), CCtrlButtonS::ButtonTexIndex(339) + 1,
           CCtrlButtonS::ButtonTexIndex(339) + 2});
  for (const BYTE vertical : {BYTE{1}, BYTE{0}}) {
    SCOPED_TRACE(vertical != 0 ? "vertical" : "horizontal");
    auto* bar = new CCtrlScroll(kSkin);
    bar->m_bVertical = vertical;
    root_->AddControl(bar, -1);
    ASSERT_TRUE(bar->Create(root_.get(), 100, 50, 200, 200, 0));
    ASSERT_EQ(vertical != 0 ? bar->m_nWidth : bar->m_nHeight, 16) << "as thick as the thumb";
    bar->SetRange(10);
    const int centreX = 100 + bar->m_nWidth / 2;
    const int middleY = 50 + bar->m_nHeight / 2;
    bar->SetPos(0);  // the thumb at the start, away from the track's middle and its bottom
    DrawFrame();
    EXPECT_TRUE(rendertest::Near(Pixel(centreX, middleY), groove, 8)) << std::hex << Pixel(centreX, middleY);
    EXPECT_TRUE(rendertest::Near(Pixel(centreX, 50 + bar->m_nHeight - 1), rim, 8)) << "the bottom's rim";
    bar->SetPos(10);
    DrawFrame();
    EXPECT_TRUE(rendertest::Near(Pixel(centreX, 50), rim, 8)) << std::hex << Pixel(centreX, 50) << " the top's rim";
    EXPECT_EQ(Pixel(centreX - 6, middleY), rendertest::kBackground) << "narrower than the bar";
    root_->RemoveControlVar(bar);
  }
}

TEST_F(ControlsDraw, EditShowsItsTextOrStarsAndTheCaret) {
  auto* edit = new CCtrlEdit();
  root_->AddControl(edit, -1);
  ASSERT_TRUE(edit->Create(root_.get(), 1, -1, 0xFFFFFFFF, 1, 20, 20, 200, 16));
  edit->m_dwLayout = kEditAlignLeft;
  platform::SetTickSource([] { return std::uint64_t{1000}; });  // caret hidden
  DrawFrame();
  EXPECT_EQ(Changed(15, 18, 225, 38), 0);
  edit->SetText("Hi中");
  DrawFrame();
  const int text = Changed(20, 20, 60, 36);
  EXPECT_GT(text, 0);
  EXPECT_EQ(Changed(60, 18, 225, 38), 0);
  edit->SetPassword(true);
  DrawFrame();
  EXPECT_GT(Changed(20, 20, 44, 36), 0);
  platform::SetTickSource([] { return std::uint64_t{1500}; });  // caret shown after the text
  DrawFrame();
  EXPECT_GT(Changed(40, 18, 60, 38), 0);
}

TEST_F(ControlsDraw, TipPanelFollowsThePointerInsideTheScreen) {
  CMultiLineTip tip;
  tip.AddLine(1, "$004HP$000 120");
  root_->m_nPointerX = 100;
  root_->m_nPointerY = 100;
  DrawFrame();
  tip.Draw(10, 10);
  EXPECT_NE(Pixel(110, 110), rendertest::kBackground);  // the outline
  EXPECT_GT(Changed(114, 114, 110 + tip.GetWidth() - 4, 110 + tip.GetHeight() - 4), 0);
  EXPECT_EQ(Pixel(108, 108), rendertest::kBackground);
  root_->m_nPointerX = 790;
  root_->m_nPointerY = 590;
  DrawFrame();
  tip.Draw(10, 10);
  EXPECT_NE(Pixel(800 - tip.GetWidth(), 600 - tip.GetHeight()), rendertest::kBackground);
}

TEST_F(ControlsDraw, NotificationBoxIsCentredAndDrawsItsLines) {
  CAutoTip tip;
  tip.Init(root_.get());
  tip.AddSystemTip("notice");
  EXPECT_EQ(tip.m_nScreenX, (800 - 200) / 2);
  EXPECT_EQ(tip.m_nScreenY, (600 - 34) / 2);
  DrawFrame();
  tip.Draw();
  EXPECT_NE(Pixel(tip.m_nScreenX, tip.m_nScreenY), rendertest::kBackground);
  EXPECT_GT(Changed(tip.m_nScreenX + 60, tip.m_nScreenY + 10, tip.m_nScreenX + 140, tip.m_nScreenY + 24), 0);
  tip.RemoveAll();
}

}  // namespace
