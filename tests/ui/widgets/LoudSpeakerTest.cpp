// The loudspeaker strip on the renderer: its size by screen width, its place above the panel,
// the hour it stays, and its flourishes.
#include "ui/LoudSpeakerWnd.h"

#include <gtest/gtest.h>

#include "platform/Time.h"
#include "support/UiRig.h"
#include "ui/richtext/RichTextViewer.h"
#include "ui/richtext/TextContext.h"

using uitest::UiRig;

namespace {

// Runs the loudspeaker strip on a hand-moved clock, with a document and a seat that the tests
// control. The strip gets both through service callbacks, which SetUp installs before it creates
// the strip. A test pushes a line into doc_, calls Refresh to announce the message, then UpdatePos
// to size, place or hide the strip. DrawEffect moves the flourishes on by the same clock.
class LoudSpeaker : public UiRig {
 protected:
  void SetUp() override {
    UiRig::SetUp();
    platform::SetTickSource([this] { return now; });
    GetToolkitServices().loudSpeakerDoc = [this] { return &doc_; };
    GetToolkitServices().loudSpeakerBottom = [this](int& bottom) {
      // The panel's top edge is at 520, and seated tells whether there is a place at all.
      bottom = 600 - 80;
      return seated;
    };
    strip_ = new CLoudSpeakerWnd();
    root_->AddControl(strip_, -1);
    strip_->Create(root_.get(), 0, 0, 0, 0, kStyleNoBack, 0xFFFFFFFF, nullptr);
  }
  void TearDown() override {
    // The strip's viewer points at doc_, so the strip is destroyed while the fixture's members
    // still exist.
    root_->DestroyChildren();
    platform::SetTickSource(nullptr);
    UiRig::TearDown();
  }
  void AddLine(const char* text) { doc_.PushMsg(0, text, 255, 0, nullptr, -1, 1); }

  std::uint64_t now = 50000;
  bool seated = true;
  CTextContext doc_;
  CLoudSpeakerWnd* strip_ = nullptr;
};

TEST_F(LoudSpeaker, SitsAboveThePanelAndMovesUpAsItsDocumentGrows) {
  EXPECT_EQ(strip_->GetStripWidth(), 400);  // the 800-pixel screen
  EXPECT_FLOAT_EQ(strip_->GetEffectScaleX(), 0.85f);
  EXPECT_FLOAT_EQ(strip_->GetEffectScaleY(), 1.2f);
  EXPECT_EQ(strip_->GetViewer()->GetDoc(), &doc_);
  AddLine("第一条喇叭");
  strip_->Refresh();
  strip_->UpdatePos();
  const int oneLine = strip_->m_nHeight;
  ASSERT_GT(oneLine, 0);
  EXPECT_EQ(strip_->m_nX, 10);
  // The bottom edge stays 5 pixels above the panel: a strip 20 high would stand at 520 - 25 = 495,
  // and a taller one starts higher.
  EXPECT_EQ(strip_->m_nY, 520 - (oneLine + 5));
  AddLine("第二条喇叭");
  strip_->UpdatePos();
  EXPECT_GT(strip_->m_nHeight, oneLine);
  EXPECT_EQ(strip_->m_nY, 520 - (strip_->m_nHeight + 5));
  seated = false;  // nowhere to sit
  strip_->UpdatePos();
  EXPECT_FALSE(strip_->IsShownStrip());
}

TEST_F(LoudSpeaker, StaysAnHourAfterTheLastMessage) {
  AddLine("喇叭");
  strip_->Refresh();
  // 3,600,000 ms is exactly one hour, which still counts as shown; one more millisecond hides the
  // strip.
  now += 3600000;
  strip_->UpdatePos();
  EXPECT_TRUE(strip_->IsShownStrip());
  now += 1;
  strip_->UpdatePos();
  EXPECT_FALSE(strip_->IsShownStrip());
  EXPECT_FALSE(strip_->m_bShow);
}

TEST_F(LoudSpeaker, EachMessageRunsAFlourishAndFinishedOnesAreReused) {
  AddLine("喇叭");
  strip_->Refresh();
  now += 500;
  // After 500 ms the first flourish is still running (18 pictures x 80 ms = 1,440 ms), so the
  // second message needs an entry of its own.
  strip_->Refresh();
  ASSERT_EQ(strip_->GetEffects().size(), 2u);
  // 80 ms a picture: 7800 to 7817, then finished.
  for (int step = 0; step < 60; ++step) {
    // 81 ms is just over one picture's time, so each draw moves on by one, and 60 steps are more
    // than the 18 pictures need.
    now += 81;
    strip_->DrawEffect();
  }
  for (const LoudSpeakerEffect& effect : strip_->GetEffects()) EXPECT_EQ(effect.texture, 0);
  strip_->Refresh();
  // A finished entry has texture 0 and is taken again, so the list does not grow with each
  // message.
  ASSERT_EQ(strip_->GetEffects().size(), 2u);
  EXPECT_EQ(strip_->GetEffects().front().texture, CLoudSpeakerWnd::kFirstEffect);
  now += 81;
  strip_->DrawEffect();
  EXPECT_EQ(strip_->GetEffects().front().texture, CLoudSpeakerWnd::kFirstEffect + 1);
}

TEST_F(LoudSpeaker, DrawsItsLinesWhileShown) {
  AddLine("喇叭内容");
  graphic_->ClearScreen(nullptr, rendertest::kBackground);
  strip_->DrawLoudSpeaker();
  // A line in the document is not enough: the strip appears only after Refresh.
  EXPECT_EQ(Changed(0, 400, 500, 600), 0);  // not refreshed yet
  strip_->Refresh();
  strip_->DrawLoudSpeaker();
  EXPECT_GT(Changed(10, strip_->m_nY, 410, strip_->m_nY + strip_->m_nHeight), 20);
}

}  // namespace
