/*
 * Injects keyboard, text, pointer, focus and close events and checks the messages and input state
 * that windows see as a result. An injection changes the key state at once and may send some
 * messages directly, while the rest wait in the queue until Pump dispatches them. Tests therefore
 * often clear a window's log between injecting and pumping, which leaves only the queued messages
 * to compare. Key state, capture, focus, layout and cursor are shared between tests, so the
 * fixture brings the queue, layout, capture and held side keys back to a known state.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Win32TestWindow.h"
#include "platform/Win32.h"

namespace {

class Win32Input : public ::testing::Test {
 protected:
  void SetUp() override {
    DrainQueue();
    LoadKeyboardLayoutA(kInputMethodLayoutName, KLF_ACTIVATE);
  }
  // Runs while window_ still exists, since members are destroyed only after TearDown. Keys are
  // released before the final drain so that their key-up messages are removed too. Without this a
  // Shift left down by a failed assertion would change what the next test types.
  void TearDown() override {
    for (BYTE key : {VK_LSHIFT, VK_LCONTROL, VK_LMENU}) {
      if (GetKeyState(key) < 0 && window_) platform::InjectKey(window_->hwnd(), key, false);
    }
    ReleaseCapture();
    LoadKeyboardLayoutA(kInputMethodLayoutName, KLF_ACTIVATE);
    DrainQueue();
  }

  // Dispatches everything queued and returns what the windows received meanwhile.
  static void Pump() {
    // TranslateMessage is not called, so the WM_CHAR messages that tests find in the log do not
    // come from it.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

  // Set by the tests whose held keys TearDown may have to release; tests that use local windows
  // leave it empty.
  std::unique_ptr<CTestWindow> window_;
};

TEST_F(Win32Input, EnteredTextArrivesAsOneCharMessagePerGbkByte) {
  window_ = std::make_unique<CTestWindow>();
  // Drops what the window received while it was created, because the loop below accepts nothing
  // but WM_CHAR.
  window_->log().clear();
  // A tick, an emoji and a character of GB18030's four-byte range are not GBK: they are left
  // out, never sent as bytes that other players read as other characters.
  platform::InjectText(window_->hwnd(), u8"登\u2713录\U0001F600a\u3400");
  Pump();
  const std::string expected = "登录a";  // GBK at run time: 5 bytes
  ASSERT_EQ(expected.size(), 5u);
  std::string received;
  for (const RecordedMessage& m : window_->log()) {
    ASSERT_EQ(m.message, WM_CHAR);
    // Guards against sign extension: a byte such as 0x81 passed on from a signed char would arrive
    // as a huge value instead of 129.
    ASSERT_LT(m.wParam, 256u);
    received.push_back(static_cast<char>(m.wParam));
  }
  EXPECT_EQ(received, expected);
}

TEST_F(Win32Input, PointerMessagesCarryClientPointsAndButtonState) {
  window_ = std::make_unique<CTestWindow>(WS_POPUP, nullptr, RECT{100, 50, 900, 650});
  window_->log().clear();
  platform::InjectMouseMove(window_->hwnd(), 30, 40);
  // The hit test and the cursor query are sent before the move is queued.
  EXPECT_EQ(window_->Messages(), (std::vector<UINT>{WM_NCHITTEST, WM_SETCURSOR}));
  // The hit test carries the screen point, the window's origin plus the client point: 100 + 30 =
  // 130 and 50 + 40 = 90. The WM_MOUSEMOVE checked further down carries the client point.
  EXPECT_EQ(window_->log()[0].lParam, MAKELPARAM(130, 90));
  EXPECT_EQ(LOWORD(window_->log()[1].lParam), HTCLIENT);
  EXPECT_EQ(HIWORD(window_->log()[1].lParam), WM_MOUSEMOVE);
  POINT cursor{};
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 130);
  EXPECT_EQ(cursor.y, 90);

  platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, true, 30, 40);
  // Nothing has been pumped yet, so the state must change with the injection. A key that is down
  // sets the top bit, which makes the SHORT negative.
  EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
  // The mask leaves out the low toggle bit, which may have either value here.
  EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0xFF80, 0xFF80);
  EXPECT_NE(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0);
  platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, false, 31, 41);
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
  window_->log().clear();
  Pump();
  const auto& log = window_->log();
  ASSERT_EQ(window_->Messages(), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
  // The y coordinate is in the high word and x in the low word.
  EXPECT_EQ(log[0].lParam, (40 << 16) | 30);
  // wParam gives the buttons as they are after the event, so the press includes the left button
  // and the release does not.
  EXPECT_EQ(log[1].wParam, MK_LBUTTON);
  EXPECT_EQ(log[2].wParam, 0u);
  EXPECT_EQ(log[2].lParam, (41 << 16) | 31);
}

TEST_F(Win32Input, DoubleClicksNeedAClassThatAsksForThem) {
  struct Case {
    UINT classStyle;
    UINT expected;
  };
  for (const Case& c : {Case{0, WM_RBUTTONDOWN}, Case{CS_DBLCLKS, WM_RBUTTONDBLCLK}}) {
    CTestWindow window(WS_POPUP, nullptr, RECT{0, 0, 100, 100}, c.classStyle);
    // The last argument marks the press as a double click. A class without CS_DBLCLKS still has to
    // get an ordinary button-down, or the click would be lost.
    platform::InjectMouseButton(window.hwnd(), VK_RBUTTON, true, 5, 5, true);
    platform::InjectMouseButton(window.hwnd(), VK_RBUTTON, false, 5, 5);
    window.log().clear();
    Pump();
    EXPECT_EQ(window.Messages(), (std::vector<UINT>{c.expected, WM_RBUTTONUP})) << c.classStyle;
  }
}

TEST_F(Win32Input, CaptureSendsPointerMessagesToTheCapturingWindow) {
  CTestWindow a(WS_POPUP, nullptr, RECT{0, 0, 100, 100});
  CTestWindow b(WS_POPUP, nullptr, RECT{200, 0, 300, 100});
  EXPECT_EQ(SetCapture(a.hwnd()), nullptr);
  EXPECT_EQ(GetCapture(), a.hwnd());
  a.log().clear();
  b.log().clear();
  platform::InjectMouseMove(b.hwnd(), 10, 20);  // over b, at screen (210, 20)
  Pump();
  ASSERT_EQ(a.Messages(), (std::vector<UINT>{WM_MOUSEMOVE}));  // no hit test while captured
  // Window a starts at screen 0, so its client x equals the screen x. The 210 lies beyond its
  // width of 100: captured points are not clamped to the window.
  EXPECT_EQ(GET_X_LPARAM(a.log()[0].lParam), 210);
  EXPECT_TRUE(b.log().empty());

  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  platform::InjectMouseMove(b.hwnd(), 10, 20);
  Pump();
  EXPECT_EQ(b.Messages(WM_MOUSEMOVE, WM_MOUSEMOVE).size(), 1u);

  // A window that goes takes its capture with it.
  SetCapture(b.hwnd());
  DestroyWindow(b.hwnd());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Win32Input, WheelCarriesSignedDeltaInTheHighWordAndScreenPoint) {
  window_ = std::make_unique<CTestWindow>(WS_POPUP, nullptr, RECT{10, 10, 110, 110});
  platform::InjectMouseWheel(window_->hwnd(), -2, 5, 6);
  window_->log().clear();
  Pump();
  ASSERT_EQ(window_->Messages(), (std::vector<UINT>{WM_MOUSEWHEEL}));
  // The high word has to be read as signed: two notches backwards are -2 * 120 = -240.
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(window_->log()[0].wParam), -2 * WHEEL_DELTA);
  // Unlike the button messages, the wheel carries a screen point: 10 + 5 = 15 and 10 + 6 = 16.
  EXPECT_EQ(window_->log()[0].lParam, MAKELPARAM(15, 16));
}

TEST_F(Win32Input, SideKeysSetTheGenericStateAndMessagesNameTheGenericKey) {
  window_ = std::make_unique<CTestWindow>();
  const HWND hwnd = window_->hwnd();
  // Earlier tests may have left the toggle bit either way, so the test compares with its starting
  // value instead of a fixed one.
  const SHORT toggleBefore = GetKeyState(VK_SHIFT) & 1;
  platform::InjectKey(hwnd, VK_LSHIFT, true);
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  EXPECT_LT(GetKeyState(VK_LSHIFT), 0);
  EXPECT_GE(GetKeyState(VK_RSHIFT), 0);
  EXPECT_NE(GetKeyState(VK_SHIFT) & 1, toggleBefore);  // each press flips the toggle bit
  platform::InjectKey(hwnd, VK_LSHIFT, false);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  window_->log().clear();
  Pump();
  ASSERT_EQ(window_->Messages(), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
  EXPECT_EQ(window_->log()[0].wParam, VK_SHIFT);
  // Bit 30 says the key was down before the message and bit 31 that it is being released; a key-up
  // has both.
  EXPECT_EQ(window_->log()[1].lParam & (LPARAM{3} << 30), LPARAM{3} << 30);  // was down, going up

  // A key released while no window of ours has the keyboard still updates the state.
  platform::InjectKey(hwnd, VK_LSHIFT, true);
  platform::InjectKey(nullptr, VK_LSHIFT, false);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  DrainQueue();

  // With Alt held, keys arrive as system keys.
  platform::InjectKey(hwnd, VK_LMENU, true);
  platform::InjectKey(hwnd, 'X', true);
  platform::InjectKey(hwnd, 'X', false);
  platform::InjectKey(hwnd, VK_LMENU, false);
  window_->log().clear();
  Pump();
  // Alt's own press and release count as system keys as well, not only those of X.
  EXPECT_EQ(window_->Messages(), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSKEYUP}));
}

TEST_F(Win32Input, ThePlainLayoutTypesFromTheKeysAndTheInputMethodLayoutDoesNot) {
  window_ = std::make_unique<CTestWindow>();
  const HWND hwnd = window_->hwnd();
  // Injects all the keys first and pumps afterwards, then keeps only the characters. A Shift
  // released at the end of the list is already up when the messages are dispatched, so each
  // character has to follow the Shift state at its key press. Keys not released in the list stay
  // down for the next call.
  auto typed = [&](std::initializer_list<std::pair<BYTE, bool>> keys) {
    for (const auto& [key, down] : keys) platform::InjectKey(hwnd, key, down);
    window_->log().clear();
    Pump();
    std::string chars;
    for (const RecordedMessage& m : window_->log()) {
      if (m.message == WM_CHAR) chars.push_back(static_cast<char>(m.wParam));
    }
    return chars;
  };

  ASSERT_TRUE(LoadKeyboardLayoutA("00000804", KLF_ACTIVATE));
  EXPECT_EQ(typed({{'A', true}, {'A', false}, {'1', true}, {'1', false}}), "a1");
  EXPECT_EQ(typed({{VK_LSHIFT, true}, {'A', true}, {'1', true}, {VK_OEM_2, true}, {VK_LSHIFT, false}}), "A!?");
  // With Ctrl held, V adds no WM_CHAR at all, not even a control character.
  EXPECT_EQ(typed({{VK_LCONTROL, true}, {'V', true}, {'V', false}, {VK_LCONTROL, false}}), "");

  ASSERT_TRUE(LoadKeyboardLayoutA(kInputMethodLayoutName, KLF_ACTIVATE));
  // The input method sends the text; the keys only add control characters.
  EXPECT_EQ(typed({{'A', true}, {'A', false}, {VK_RETURN, true}, {VK_BACK, true}}), "\r\b");
}

TEST_F(Win32Input, KeyboardLayoutNamesAreKeptAndCtrlSpaceSwitches) {
  window_ = std::make_unique<CTestWindow>();
  // Room for eight hexadecimal digits and the terminating zero.
  char name[KL_NAMELENGTH];
  ASSERT_TRUE(LoadKeyboardLayoutA("00000804", KLF_ACTIVATE));
  ASSERT_TRUE(GetKeyboardLayoutNameA(name));
  EXPECT_STREQ(name, "00000804");
  // Loading without activating changes nothing; bad names are refused.
  EXPECT_TRUE(LoadKeyboardLayoutA("00000409", 0));
  // In turn: empty, a digit that is not hexadecimal, nine digits, and zero. The 1 asks for
  // activation, so the name read afterwards also shows that a refused load leaves the active
  // layout alone.
  for (const char* bad : {"", "0000080G", "000008040", "00000000"}) EXPECT_EQ(LoadKeyboardLayoutA(bad, 1), nullptr);
  EXPECT_EQ(LoadKeyboardLayoutA(nullptr, 1), nullptr);
  GetKeyboardLayoutNameA(name);
  EXPECT_STREQ(name, "00000804");

  platform::InjectKey(window_->hwnd(), VK_LCONTROL, true);
  platform::InjectKey(window_->hwnd(), VK_SPACE, true);
  platform::InjectKey(window_->hwnd(), VK_SPACE, false);
  GetKeyboardLayoutNameA(name);
  EXPECT_STREQ(name, kInputMethodLayoutName);
  // Ctrl is still held, so this second press switches back. The release of Space in between must
  // not count as a switch, or the first name check would fail.
  platform::InjectKey(window_->hwnd(), VK_SPACE, true);
  platform::InjectKey(window_->hwnd(), VK_LCONTROL, false);
  GetKeyboardLayoutNameA(name);
  EXPECT_STREQ(name, "00000804");
}

TEST_F(Win32Input, FocusMovesWithKillAndSetFocusNamingTheOtherWindow) {
  CTestWindow a, b;
  platform::InjectFocus(a.hwnd(), true);
  EXPECT_EQ(GetFocus(), a.hwnd());
  EXPECT_EQ(GetForegroundWindow(), a.hwnd());
  a.log().clear();
  EXPECT_EQ(SetFocus(b.hwnd()), a.hwnd());
  ASSERT_EQ(a.Messages(), (std::vector<UINT>{WM_KILLFOCUS}));
  EXPECT_EQ(a.log()[0].wParam, reinterpret_cast<WPARAM>(b.hwnd()));
  // Other messages may reach b as well, so only WM_SETFOCUS is counted. The next check reads the
  // last log entry and so also requires WM_SETFOCUS to come last.
  ASSERT_EQ(b.Messages(WM_SETFOCUS, WM_SETFOCUS).size(), 1u);
  EXPECT_EQ(b.log().back().wParam, reinterpret_cast<WPARAM>(a.hwnd()));

  // Losing the focus to another application: the window hears it from a null window.
  b.log().clear();
  platform::InjectFocus(b.hwnd(), false);
  ASSERT_EQ(b.Messages(), (std::vector<UINT>{WM_ACTIVATE, WM_KILLFOCUS}));
  EXPECT_EQ(LOWORD(b.log()[0].wParam), WA_INACTIVE);
  EXPECT_EQ(b.log()[1].wParam, 0u);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(Win32Input, TheCloseBoxAsksTheWindowAndTheDefaultClosesIt) {
  CTestWindow window;
  platform::InjectClose(window.hwnd());
  window.log().clear();
  Pump();
  // One dispatched message sets off the chain: the default for SC_CLOSE leads to WM_CLOSE, whose
  // default destroys the window, which brings WM_DESTROY.
  EXPECT_EQ(window.Messages(), (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
  EXPECT_EQ(window.log()[0].wParam, SC_CLOSE);
  EXPECT_FALSE(IsWindow(window.hwnd()));
}

// A signal ending the process passes the close box by: a window that keeps itself open on
// SC_CLOSE is closed all the same.
TEST_F(Win32Input, AQuitClosesTheWindowPastItsCloseBox) {
  CTestWindow window;
  platform::InjectQuit(window.hwnd());
  window.log().clear();
  Pump();
  // The missing WM_SYSCOMMAND is the point: a window that swallows SC_CLOSE has no say here.
  EXPECT_EQ(window.Messages(), (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
  EXPECT_FALSE(IsWindow(window.hwnd()));
}

TEST_F(Win32Input, CursorShapesAndTheDisplayCount) {
  // ShowCursor returns the count after the change, so one less is the count before the test. From
  // 0 the calls give 1, 0, -1 and 0, which leaves the count as it was found.
  const int start = ShowCursor(TRUE) - 1;
  EXPECT_EQ(ShowCursor(FALSE), start);
  EXPECT_EQ(ShowCursor(FALSE), start - 1);
  EXPECT_EQ(ShowCursor(TRUE), start);

  // AND bits of one with XOR bits of zero leave the screen unchanged, so the cursor is invisible.
  // A row of one pixel still takes two bytes, because rows are padded to 16 bits.
  const BYTE andPlane[2] = {0xFF, 0xFF};
  const BYTE xorPlane[2] = {0x00, 0x00};
  const HCURSOR blank = CreateCursor(nullptr, 0, 0, 1, 1, andPlane, xorPlane);
  ASSERT_NE(blank, nullptr);
  const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  SetCursor(arrow);
  EXPECT_EQ(SetCursor(blank), arrow);
  EXPECT_EQ(GetCursor(), blank);
  EXPECT_TRUE(DestroyCursor(blank));
  EXPECT_EQ(GetCursor(), arrow);  // a destroyed cursor is not left in use
  EXPECT_EQ(CreateCursor(nullptr, 0, 0, 1, 1, nullptr, xorPlane), nullptr);

  // WM_SETCURSOR's default sets the class cursor inside the client area.
  WNDCLASSA wndClass{};
  wndClass.lpfnWndProc = DefWindowProcA;
  wndClass.hCursor = arrow;
  wndClass.lpszClassName = "CursorTestWindow";
  RegisterClassA(&wndClass);
  const HWND hwnd = CreateWindowExA(0, "CursorTestWindow", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  // Clears the cursor so that the arrow found below can only come from the WM_SETCURSOR default.
  SetCursor(nullptr);
  EXPECT_TRUE(SendMessageA(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
  EXPECT_EQ(GetCursor(), arrow);

  // Changing the class cursor reaches every window of the class, the existing ones included.
  const HWND second =
      CreateWindowExA(0, "CursorTestWindow", "", WS_POPUP, 60, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  const HCURSOR hidden = CreateCursor(nullptr, 0, 0, 1, 1, andPlane, xorPlane);
  EXPECT_EQ(SetClassLongA(hwnd, GCL_HCURSOR, reinterpret_cast<LONG_PTR>(hidden)), reinterpret_cast<ULONG_PTR>(arrow));
  for (HWND window : {hwnd, second}) {
    // Starts from the arrow again, so finding the hidden cursor proves that it was taken from the
    // class.
    SetCursor(arrow);
    SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), hidden);
  }
  EXPECT_EQ(SetClassLongA(nullptr, GCL_HCURSOR, 0), 0u);
  EXPECT_EQ(SetClassLongA(hwnd, GWL_STYLE, 0), 0u);  // only the cursor can be changed
  // The order matters: a class cannot be unregistered while it has windows, and the hidden cursor
  // is destroyed last because the class refers to it until then.
  DestroyWindow(second);
  DestroyWindow(hwnd);
  UnregisterClassA("CursorTestWindow", nullptr);
  DestroyCursor(hidden);
}

}  // namespace
