/*
 * Checks which controls a guide step locks, which one it aims at and where its tip bubble goes,
 * and then the stock window's drawing helpers. The guide tests replace the toolkit's step service
 * with one that reads the fixture's members, so setting these steers the next frame, and a clicked
 * button answers through the flags. The drawing tests call the helpers directly and compare
 * pixels.
 */
#include <gtest/gtest.h>

#include "support/UiRig.h"
#include "ui/ButtonS.h"
#include "ui/ControlContainer.h"
#include "ui/WindowS.h"

using uitest::Probe;
using uitest::UiRig;

namespace {

// The colour inside the bubble; finding it at a point or not tells where the bubble lies.
constexpr DWORD kPaper = rendertest::Expand4444(0xFFFD);

class Guides : public UiRig {
 protected:
  void SetUp() override {
    UiRig::SetUp();
    // Each call reads the members afresh, so tests change them without installing the service
    // again. The flags go out by address because a click writes to them; false means that no guide
    // runs.
    GetToolkitServices().getGuideStep = [this](int guide, GuideStepRef& step) {
      if (guide != kGuideMain || !running) return false;
      step.aim = aim;
      step.tip = tip;
      step.flags = &flags;
      return true;
    };
    panel_ = new CControlContainer();
    root_->AddControl(panel_, -1);
    panel_->Create(root_.get(), 0, 0, 800, 600, kStyleNoBack, 0xFFFFFFFF, nullptr);
    Preload({4460, 4461, 4462, 4463, 4464, 4465, 4466, 4467, 4468, 4469, 4470});
  }
  void DrawGuidedFrame() {
    // The mark is static and outlives a frame, so it is cleared before each one.
    CControl::SetNewbieTipDone(false);
    DrawFrame();
  }
  template <typename T>
  T* Add(int x, int y, int w, int h) {
    auto* control = new T();
    panel_->AddControl(control, -1);
    control->Create(panel_, x, y, w, h, kStyleNoBack, 0xFFFFFFFF, nullptr);
    return control;
  }

  bool running = true;
  int aim = 0;
  const char* tip = "";
  DWORD flags = 0;
  CControlContainer* panel_ = nullptr;
};

TEST_F(Guides, LockedControlsStayHiddenAndInertUntilTheGuideReachesThem) {
  auto* locked = Add<Probe<CControl>>(10, 10, 50, 50);
  // Aim 30 is below 47 and locks the control; 47 and 60 do not. Aim 0 does not lock either,
  // although it is lower, nor does any aim once the guide has stopped.
  locked->m_nNewbieUnlock = 47;
  const struct {
    bool running;
    int aim;
    bool masked;
  } cases[] = {{true, 30, true}, {true, 47, false}, {true, 60, false}, {true, 0, false}, {false, 30, false}};
  for (const auto& c : cases) {
    running = c.running;
    aim = c.aim;
    EXPECT_EQ(locked->IsNewbieMasking(), c.masked) << c.aim;
    EXPECT_EQ(locked->IsVisible(), !c.masked);
    EXPECT_EQ(locked->Msg(kEvLButtonDown, MakeEventPos(20, 20), 0), !c.masked);
    // An accepted press sets the flag and no release follows, so it is cleared for the next case.
    locked->m_bLButtonHeld = 0;
  }
}

TEST_F(Guides, TheLastAimDrawnWinsAndAClickedButtonStopsBeingTheAim) {
  aim = 12;
  auto* first = new CCtrlButtonS();
  panel_->AddControl(first, -1);
  first->Create(panel_, 100, 100, datakit::skins::kPlainButton, 1);
  auto* second = new CCtrlButtonS();
  panel_->AddControl(second, -1);
  second->Create(panel_, 300, 100, datakit::skins::kPlainButton, 1);
  first->m_nNewbieAim = 12;
  second->m_nNewbieAim = 12;
  DrawGuidedFrame();
  int x = 0;
  int y = 0;
  ASSERT_TRUE(CControl::GetNewbieTipTarget(x, y));
  // The target is the button's centre: 72 by 24 pixels give offsets of 36 and 12.
  EXPECT_EQ(x, 100 + 36);  // the head of the list is drawn last
  EXPECT_EQ(y, 100 + 12);

  first->OnClick(0);
  EXPECT_EQ(flags & 1, 1u);
  EXPECT_FALSE(first->AnalyseNewbieAim());
  DrawGuidedFrame();
  // The mark sits in the step's flags and not in the clicked button, so the second button stops
  // being the aim as well.
  EXPECT_FALSE(CControl::GetNewbieTipTarget(x, y));
}

TEST_F(Guides, BubbleGoesBelowAnAimNearTheTopAndAboveOtherwise) {
  tip = "guide";
  aim = 5;
  auto* high = Add<CControl>(390, 40, 20, 20);  // centre (400, 50)
  high->m_nNewbieAim = 5;
  DrawGuidedFrame();
  EXPECT_EQ(Pixel(400, 75), kPaper);  // bubble top edge at 70
  EXPECT_NE(Pixel(400, 30), kPaper);

  // Otherwise both controls would match aim 5.
  high->m_nNewbieAim = 0;
  auto* low = Add<CControl>(390, 290, 20, 20);  // centre (400, 300): bubble from 240 to 280
  low->m_nNewbieAim = 5;
  DrawGuidedFrame();
  EXPECT_EQ(Pixel(400, 245), kPaper);
  EXPECT_NE(Pixel(400, 235), kPaper);
  EXPECT_NE(Pixel(400, 330), kPaper);

  aim = 34;  // four rows: from 200 to 280
  // The lower edge stays 20 above the centre, at 280, so the extra rows push the top up from 240
  // to 200.
  low->m_nNewbieAim = 34;
  DrawGuidedFrame();
  EXPECT_EQ(Pixel(400, 205), kPaper);
  EXPECT_NE(Pixel(400, 195), kPaper);
}

class StockDrawing : public UiRig {
 protected:
  void SetUp() override {
    UiRig::SetUp();
    window_ = new CCtrlWindowS();
    root_->AddControl(window_, -1);
    // The qualified call runs the base creation and passes by the window's own, so the helpers
    // draw on a bare control.
    window_->CControl::Create(root_.get(), 0, 0, 800, 600, kStyleNoBack, 0xFFFFFFFF, nullptr);
  }
  CCtrlWindowS* window_ = nullptr;
};

TEST_F(StockDrawing, AlignedTextMovesByTheTextWidth) {
  // Six letters of 6 pixels are 36 wide; centred in 100 they start (100 - 36) / 2 = 32 further
  // right.
  window_->DrawString(100 + 32, 50, "ABCDEF", 0xFFFFFFFF, 0, 0, 0, 1);
  std::vector<DWORD> plain;
  for (int x = 120; x < 180; ++x) plain.push_back(Pixel(x, 55));
  graphic_->ClearScreen(nullptr, rendertest::kBackground);
  window_->DrawStringAlign(100, 50, 100, "ABCDEF", 1, 0xFFFFFFFF, 0, 0, 0, 1);
  std::vector<DWORD> aligned;
  for (int x = 120; x < 180; ++x) aligned.push_back(Pixel(x, 55));
  EXPECT_EQ(aligned, plain);
  // Without this check two empty rows would also compare as equal.
  EXPECT_GT(Changed(120, 50, 180, 62), 0);
}

TEST_F(StockDrawing, InputBackgroundIsHeldBetween20And400Pixels) {
  Preload({4501, 4502, 4503, 4504, 4505, 4506, 4507, 4508, 4509});
  // Width 10 is raised to 20 and height 500 cut to 400, so (19, 399) is the last pixel drawn.
  window_->DrawInputBackground(0, 0, 10, 500);
  EXPECT_NE(Pixel(19, 399), rendertest::kBackground);
  EXPECT_NE(Pixel(10, 200), rendertest::kBackground);
  EXPECT_EQ(Pixel(20, 200), rendertest::kBackground);
  EXPECT_EQ(Pixel(10, 400), rendertest::kBackground);
}

TEST_F(StockDrawing, BarFillsWholeUnitsAndFadesInThePartOne) {
  Preload({2626, 2627, 2628, 2629});
  // 10 * 0.45 = 4.5 units: units 0 to 3 are full, unit 4 is half faded in and unit 5 is empty.
  // Half of 255 is cut to 127, the weight used in the blend below.
  window_->DrawBar(0, 0, 10, 0.45f, 0);
  const DWORD unit = rendertest::Expand4444(0xF4C4);
  // Units start at 8 + k * 8 (six wide and two apart), 3 pixels down; their inside is the unit colour.
  EXPECT_EQ(Pixel(8 + 3 * 8 + 3, 6), unit);
  const DWORD part = Pixel(8 + 4 * 8 + 3, 6);
  const DWORD empty = Pixel(8 + 5 * 8 + 3, 6);
  EXPECT_NE(part, unit);
  EXPECT_NE(part, empty);
  EXPECT_TRUE(rendertest::Near(part, 0xFF000000 | (((((unit >> 16) & 0xFF) * 127 + ((empty >> 16) & 0xFF) * 128) / 255) << 16) |
                                         (((((unit >> 8) & 0xFF) * 127 + ((empty >> 8) & 0xFF) * 128) / 255) << 8) |
                                         (((unit & 0xFF) * 127 + (empty & 0xFF) * 128) / 255),
                              3));
}

// The folded making window's progress: 26 units from x 17 keep within its 242 pixels.
TEST_F(StockDrawing, ABarOf26UnitsFromX17EndsWithin242Pixels) {
  Preload({2626, 2627, 2628, 2629});
  // The last unit starts at 17 + 8 + 25 * 8 = 225, and the end piece follows it up to 241.
  window_->DrawBar(17, 0, 26, 1.0f, 0);
  EXPECT_NE(Pixel(240, 8), rendertest::kBackground) << "the right end";
  for (int x = 242; x < 300; ++x) EXPECT_EQ(Pixel(x, 8), rendertest::kBackground) << "x " << x;
}

TEST_F(StockDrawing, LinesOfTextAreSteppedAndCounted) {
  // Three lines of 16 give 48, and the third starts at 10 + 2 * 16 = 42. Null text counts as no
  // lines.
  EXPECT_EQ(window_->LineTextOut(10, 10, "one\ntwo\nthree", 0xFFFFFFFF, 0, 16), 48);
  EXPECT_GT(Changed(10, 42, 60, 54), 0);
  EXPECT_EQ(window_->LineTextOut(10, 10, nullptr, 0xFFFFFFFF, 0, 16), 0);
}

}  // namespace
