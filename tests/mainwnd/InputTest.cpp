/*
 * Checks the input object at three levels: its event queue alone, the translation of window
 * messages handed straight to it, and its behaviour behind a window that receives injected input.
 * Events leave as pairs of a code and a parameter, and most tests drain the queue and compare the
 * complete list, so an extra or misplaced event fails as surely as a missing one. The window tests
 * share one fixture that acquires the input and empties the queue first. Those that need the timer
 * put a manual clock in place, acquire again so the timer runs on it, and then advance it period
 * by period.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/InputWindow.h"
#include "mainwnd/Input.h"

namespace {

using Events = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// Packs a position as the mouse events carry it, y in the upper 16 bits and x in the lower:
// Pos(30, 40) is 40 * 65536 + 30 = 2621470. Both values must lie in 0 to 65535, since a negative x
// would overwrite the y half with ones.
constexpr std::uint32_t Pos(int x, int y) { return (static_cast<std::uint32_t>(y) << 16) | static_cast<std::uint32_t>(x); }

// The parameter doubles as a serial number, so the drained list shows which events survived and in
// what order. Push number 512 is refused without displacing an older event.
TEST(InputRing, HoldsAtMost511EventsAndFreesOneSlotPerPop) {
  CInput input;
  for (std::uint32_t i = 0; i < 511; ++i) ASSERT_TRUE(input.PushEvent(257, i)) << i;
  EXPECT_FALSE(input.PushEvent(257, 999));

  std::uint32_t code = 0;
  std::uint32_t param = 0;
  ASSERT_TRUE(input.PopEvent(&code, &param));
  EXPECT_EQ(code, 257u);
  EXPECT_EQ(param, 0u);
  EXPECT_TRUE(input.PushEvent(258, 1000));
  EXPECT_FALSE(input.PushEvent(258, 1001));

  // The rest come out oldest first, across the wrap of the ring.
  const Events events = DrainEvents(input);
  // Events 1 to 510 of the first batch fill indexes 0 to 509, and the one pushed into the freed
  // slot, 1000, comes last. The refused 999 and 1001 must not appear.
  ASSERT_EQ(events.size(), 511u);
  EXPECT_EQ(events.front(), std::make_pair(257u, 1u));
  EXPECT_EQ(events[509], std::make_pair(257u, 510u));
  EXPECT_EQ(events.back(), std::make_pair(258u, 1000u));
  EXPECT_FALSE(input.PopEvent(&code, &param));

  input.PushEvent(259, 7);
  input.ClearEvents();
  EXPECT_FALSE(input.PopEvent(&code, &param));
}

struct WindowMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// One row of the translation table: the messages go in one after another, and expected is the
// entire queue afterwards. The name becomes part of the test name, so it must be unique and made
// of letters, digits or underscores.
struct TranslationCase {
  const char* name;
  bool allKindsOn;  // character, mouse-move and double-click events switched on
  std::vector<WindowMessage> messages;
  Events expected;
};

class InputTranslation : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(InputTranslation, QueuesTheToolkitEvents) {
  const TranslationCase& c = GetParam();
  CInput input;
  // False leaves the switches at their defaults instead of turning them off, so those rows also
  // pin down what a fresh input queues.
  if (c.allKindsOn) {
    input.EnableChar(true);
    input.EnableMouseMove(true);
    input.EnableDblClick(true);
  }
  // The result must be false even for messages that do queue an event.
  for (const WindowMessage& m : c.messages) EXPECT_FALSE(input.WndMessage(m.message, m.wParam, m.lParam));
  EXPECT_EQ(DrainEvents(input), c.expected);
}

const LPARAM kAt = MAKELPARAM(30, 40);

// Rows with two presses depend on remembered button state. In the left-while-right-held row the
// right press is queued as 265, the left press is dropped, and so the left release is dropped too,
// leaving just 265 and 266. A double-click counts as a press: its release gives 263 even when the
// double-click event itself is switched off. The middle button differs, as its double-click and
// the release after it queue nothing with every switch on. Key codes lose the bits above the low
// word, so 0x10041 arrives as 0x41.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputTranslation,
    ::testing::Values(
        TranslationCase{"KeysWithDefaultSwitches",
                        false,
                        {{WM_KEYDOWN, 0x10041, 0}, {WM_CHAR, 'a', 0}, {WM_KEYUP, 'A', 0}},
                        {{257, 0x41}, {258, 0x41}}},
        TranslationCase{"CharactersWhenSwitchedOn", true, {{WM_CHAR, 0xB5, 0}, {WM_CHAR, 0xC7, 0}}, {{259, 0xB5}, {259, 0xC7}}},
        TranslationCase{"SystemKeysAlways", false, {{WM_SYSKEYDOWN, VK_F1 + 9, 0}, {WM_SYSKEYUP, VK_F1 + 9, 0}}, {{257, 121}, {258, 121}}},
        TranslationCase{"MouseMoveOnlyWhenSwitchedOn", false, {{WM_MOUSEMOVE, 0, kAt}}, {}},
        TranslationCase{"MouseMoveCarriesThePosition", true, {{WM_MOUSEMOVE, 0, kAt}}, {{260, Pos(30, 40)}}},
        TranslationCase{"LeftClick", false, {{WM_LBUTTONDOWN, 0, kAt}, {WM_LBUTTONUP, 0, kAt}}, {{262, Pos(30, 40)}, {263, Pos(30, 40)}}},
        TranslationCase{"SecondPressWithoutReleaseIsNotQueued",
                        false,
                        {{WM_LBUTTONDOWN, 0, kAt}, {WM_LBUTTONDOWN, 0, kAt}, {WM_LBUTTONUP, 0, kAt}, {WM_LBUTTONUP, 0, kAt}},
                        {{262, Pos(30, 40)}, {263, Pos(30, 40)}}},
        TranslationCase{"LeftPressWhileRightHeldIsDropped",
                        false,
                        {{WM_RBUTTONDOWN, 0, kAt}, {WM_LBUTTONDOWN, 0, kAt}, {WM_LBUTTONUP, 0, kAt}, {WM_RBUTTONUP, 0, kAt}},
                        {{265, Pos(30, 40)}, {266, Pos(30, 40)}}},
        TranslationCase{"RightPressWhileLeftHeldIsDropped",
                        false,
                        {{WM_LBUTTONDOWN, 0, kAt}, {WM_RBUTTONDOWN, 0, kAt}, {WM_RBUTTONUP, 0, kAt}, {WM_LBUTTONUP, 0, kAt}},
                        {{262, Pos(30, 40)}, {263, Pos(30, 40)}}},
        TranslationCase{"TwoDoubleClicksGiveOneAndTheReleaseFollows",
                        true,
                        {{WM_LBUTTONDBLCLK, 0, kAt}, {WM_LBUTTONDBLCLK, 0, kAt}, {WM_LBUTTONUP, 0, kAt}},
                        {{264, Pos(30, 40)}, {263, Pos(30, 40)}}},
        TranslationCase{"RightDoubleClick",
                        true,
                        {{WM_RBUTTONDOWN, 0, kAt}, {WM_RBUTTONUP, 0, kAt}, {WM_RBUTTONDBLCLK, 0, kAt}, {WM_RBUTTONUP, 0, kAt}},
                        {{265, Pos(30, 40)}, {266, Pos(30, 40)}, {267, Pos(30, 40)}, {266, Pos(30, 40)}}},
        TranslationCase{"DoubleClickSwitchedOffStillAllowsTheRelease",
                        false,
                        {{WM_LBUTTONDBLCLK, 0, kAt}, {WM_LBUTTONUP, 0, kAt}},
                        {{263, Pos(30, 40)}}},
        TranslationCase{"MiddleButtonAndItsDoubleClick",
                        true,
                        {{WM_MBUTTONDOWN, 0, kAt}, {WM_MBUTTONUP, 0, kAt}, {WM_MBUTTONDBLCLK, 0, kAt}, {WM_MBUTTONUP, 0, kAt}},
                        {{268, Pos(30, 40)}, {269, Pos(30, 40)}}},
        TranslationCase{"WheelTowardsTheUserIsNegative",
                        false,
                        {{WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELONG(0, static_cast<WORD>(-120))), kAt},
                         {WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELONG(0, 240)), kAt}},
                        {{261, static_cast<std::uint32_t>(-120)}, {261, 240u}}},
        TranslationCase{"OtherMessagesQueueNothing", true, {{WM_PAINT, 0, 0}, {WM_TIMER, 2, 0}, {WM_USER, 1, 1}}, {}}),
    [](const ::testing::TestParamInfo<TranslationCase>& info) { return std::string(info.param.name); });

// Position and button state are kept apart from the queue: with mouse-move events at their default
// of off, the coordinates still follow the message.
TEST(InputTranslationState, MouseMovesUpdateTheCursorEvenWhenNotQueued) {
  CInput input;
  input.WndMessage(WM_MOUSEMOVE, 0, MAKELPARAM(12, 34));
  EXPECT_EQ(input.m_nMouseX, 12);
  EXPECT_EQ(input.m_nMouseY, 34);
  input.WndMessage(WM_LBUTTONDOWN, 0, kAt);
  EXPECT_TRUE(input.IsLButtonDown());
  EXPECT_FALSE(input.IsRButtonDown());
  input.WndMessage(WM_LBUTTONUP, 0, kAt);
  EXPECT_FALSE(input.IsLButtonDown());
}

// Both the maximised size and the drag limit are lowered in the caller's record, here from 1920 by
// 1080 and 4000 by 3000 to 1050 by 800.
TEST(InputTranslationState, CapsTheWindowSize) {
  CInput input;
  MINMAXINFO info{};
  info.ptMaxSize = POINT{1920, 1080};
  info.ptMaxTrackSize = POINT{4000, 3000};
  input.WndMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMaxSize.x, 1050);
  EXPECT_EQ(info.ptMaxSize.y, 800);
  EXPECT_EQ(info.ptMaxTrackSize.x, 1050);
  EXPECT_EQ(info.ptMaxTrackSize.y, 800);
  input.WndMessage(WM_GETMINMAXINFO, 0, 0);  // no record: nothing to fill, no crash
}

class InputOnWindow : public ::testing::Test {
 protected:
  // Pumping first keeps messages left by an earlier test away from the new window. The queue is
  // cleared last, so whatever creation and acquiring queued is not counted by the tests.
  void SetUp() override {
    PumpMessages();
    input_ = MakeFullInput();
    window_ = std::make_unique<CInputWindow>(input_.get());
    input_->Acquire();
    input_->ClearEvents();
  }
  // Held keys are lifted while the window handle still exists. The window goes before the input
  // because it was built on a raw pointer to it.
  void TearDown() override {
    for (BYTE key : held_) platform::InjectKey(window_->hwnd(), key, false);
    window_.reset();
    input_.reset();
  }
  // Records the key so that TearDown releases it; a test must not leave it down for the next one.
  void Hold(BYTE key) {
    held_.push_back(key);
    platform::InjectKey(window_->hwnd(), key, true);
  }
  // Lets the clock run in steps of the timer period, handling the messages of each step.
  void Run(CManualClock& clock, int periods) {
    for (int i = 0; i < periods; ++i) {
      // One period per pump, because pending WM_TIMER messages do not pile up: a single jump of
      // several periods could yield one tick.
      clock.Advance(500);
      PumpMessages();
    }
  }
  // For tests where other events may lie between the ones of interest.
  long Count(const Events& events, std::pair<std::uint32_t, std::uint32_t> event) {
    return std::count(events.begin(), events.end(), event);
  }

  std::unique_ptr<CInput> input_;
  std::unique_ptr<CInputWindow> window_;
  std::vector<BYTE> held_;
};

// The order matters as well as the content: the character event 259 comes between the key's press
// and release. The press flagged as a double-click becomes 264 instead of a second 262, and one
// wheel notch of -1 becomes -120.
TEST_F(InputOnWindow, PlatformInputComesOutAsToolkitEvents) {
  const HWND hwnd = window_->hwnd();
  platform::InjectMouseMove(hwnd, 30, 40);
  platform::InjectMouseButton(hwnd, VK_LBUTTON, true, 30, 40);
  platform::InjectMouseButton(hwnd, VK_LBUTTON, false, 31, 41);
  platform::InjectMouseButton(hwnd, VK_LBUTTON, true, 31, 41, true);
  platform::InjectMouseButton(hwnd, VK_LBUTTON, false, 31, 41);
  platform::InjectMouseWheel(hwnd, -1, 31, 41);
  platform::InjectKey(hwnd, VK_RETURN, true);
  platform::InjectKey(hwnd, VK_RETURN, false);
  PumpMessages();
  const Events events = DrainEvents(*input_);
  EXPECT_EQ(events, (Events{{260, Pos(30, 40)},
                            {262, Pos(30, 40)},
                            {263, Pos(31, 41)},
                            {264, Pos(31, 41)},
                            {263, Pos(31, 41)},
                            {261, static_cast<std::uint32_t>(-120)},
                            {257, VK_RETURN},
                            {259, '\r'},
                            {258, VK_RETURN}}));
}

// With Alt down, X arrives as a system key message yet gives the same codes 257 and 258. Counting
// instead of comparing the full list leaves room for events of the Alt key itself.
TEST_F(InputOnWindow, AltKeysQueueKeyDownAsSystemKeys) {
  Hold(VK_MENU);
  platform::InjectKey(window_->hwnd(), 'X', true);
  platform::InjectKey(window_->hwnd(), 'X', false);
  PumpMessages();
  const Events events = DrainEvents(*input_);
  EXPECT_EQ(Count(events, {257, 'X'}), 1);
  EXPECT_EQ(Count(events, {258, 'X'}), 1);
  EXPECT_TRUE(CInput::IsAltDown());
  EXPECT_FALSE(CInput::IsCtrlDown());
}

TEST_F(InputOnWindow, HeldFunctionKeyRepeatsEveryHalfSecond) {
  CManualClock clock;
  input_->Acquire();  // restart the timer on the manual clock
  Hold(VK_F1 + 2);    // F3
  PumpMessages();
  // Drops the event of the press itself, so the four that follow are repeats, one for each period;
  // 114 is VK_F1 (112) + 2.
  input_->ClearEvents();
  Run(clock, 4);
  EXPECT_EQ(DrainEvents(*input_), (Events{{257, 114}, {257, 114}, {257, 114}, {257, 114}}));
}

// F5 is pressed first, yet F2 (113) repeats: the lowest key code decides, not the order of
// pressing. F5 (116) gives no repeats meanwhile.
TEST_F(InputOnWindow, OnlyTheLowestHeldFunctionKeyRepeats) {
  CManualClock clock;
  input_->Acquire();
  Hold(VK_F1 + 4);  // F5
  Hold(VK_F1 + 1);  // F2
  PumpMessages();
  input_->ClearEvents();
  Run(clock, 2);
  EXPECT_EQ(DrainEvents(*input_), (Events{{257, 113}, {257, 113}}));
}

TEST_F(InputOnWindow, LostReleaseIsRepairedWithTheScreenPosition) {
  CManualClock clock;
  input_->Acquire();
  // The press reached us, the release happened outside the window and never did.
  input_->WndMessage(WM_LBUTTONDOWN, 0, kAt);
  // These messages bypass the platform's injection, so the input believes both buttons are held
  // while the platform has them up. The next timer tick finds the difference and queues the
  // releases, left before middle, at the cursor's place instead of the press position.
  input_->WndMessage(WM_MBUTTONDOWN, 0, kAt);
  ASSERT_TRUE(SetCursorPos(300, 200));
  input_->ClearEvents();
  Run(clock, 1);
  EXPECT_EQ(DrainEvents(*input_), (Events{{263, Pos(300, 200)}, {269, Pos(300, 200)}}));
  EXPECT_FALSE(input_->IsLButtonDown());
  EXPECT_FALSE(input_->IsMButtonDown());
}

TEST_F(InputOnWindow, DeactivationStopsTheTimerAndTheCursorUpdates) {
  CManualClock clock;
  input_->Acquire();
  ASSERT_TRUE(SetCursorPos(250, 170));
  // The arguments are the screen position of the client area's corner: 250 - 100 = 150 and 170 -
  // 50 = 120.
  input_->UpdateCursor(100, 50);
  EXPECT_EQ(input_->m_nMouseX, 150);
  EXPECT_EQ(input_->m_nMouseY, 120);

  platform::InjectFocus(window_->hwnd(), false);
  PumpMessages();
  EXPECT_FALSE(input_->IsAcquired());
  input_->WndMessage(WM_LBUTTONDOWN, 0, kAt);  // its release is lost
  SetCursorPos(90, 20);
  input_->UpdateCursor(100, 50);
  // While released, UpdateCursor leaves the old coordinates alone; otherwise x would be 90 - 100 =
  // -10.
  EXPECT_EQ(input_->m_nMouseX, 150);
  input_->ClearEvents();
  Run(clock, 3);
  EXPECT_TRUE(DrainEvents(*input_).empty());  // no timer while released

  platform::InjectFocus(window_->hwnd(), true);
  PumpMessages();
  EXPECT_TRUE(input_->IsAcquired());
  input_->UpdateCursor(100, 50);
  EXPECT_EQ(input_->m_nMouseX, -10);  // outside the client area
  EXPECT_EQ(input_->m_nMouseY, -30);
  input_->ClearEvents();
  Run(clock, 1);
  // The press taken while inactive was remembered, so the first tick after reactivation repairs
  // it. The event carries the screen position (90, 20), not the client coordinates (-10, -30).
  EXPECT_EQ(DrainEvents(*input_), (Events{{263, Pos(90, 20)}}));
}

}  // namespace
