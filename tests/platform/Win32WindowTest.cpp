/*
 * Pins down what the window layer does by creating real windows and checking handles, geometry and
 * the order of messages. Most tests build a CTestWindow, clear its log to drop the creation
 * messages, make one call, and compare the recorded ids with an exact list. An exact list also
 * fails on extra or repeated messages, so a change in what the layer sends shows up here. Where
 * the default behaviour matters, the answers return nullopt and only observe or adjust.
 */
#include <gtest/gtest.h>

#include "Win32TestWindow.h"
#include "platform/Win32.h"

namespace {

TEST(Win32Window, CreationSendsCreateSizeMoveAndDestroySendsDestroy) {
  // The RECT holds edges, not a size: 810 - 10 gives a width of 800 and 620 - 20 a height of 600,
  // which WM_SIZE must report.
  auto window = std::make_unique<CTestWindow>(WS_POPUP, nullptr, RECT{10, 20, 810, 620});
  const HWND hwnd = window->hwnd();
  ASSERT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(window->Messages(), (std::vector<UINT>{WM_CREATE, WM_SIZE, WM_MOVE}));
  EXPECT_EQ(window->log()[1].lParam, MAKELPARAM(800, 600));
  EXPECT_EQ(window->log()[2].lParam, MAKELPARAM(10, 20));

  RECT rect;
  ASSERT_TRUE(GetClientRect(hwnd, &rect));
  EXPECT_EQ(rect.right, 800);
  EXPECT_EQ(rect.bottom, 600);
  ASSERT_TRUE(GetWindowRect(hwnd, &rect));
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.bottom, 620);
  POINT p{5, 5};
  // A popup without a frame has its client origin at its window origin, so (5, 5) becomes (10 + 5,
  // 20 + 5) = (15, 25).
  ClientToScreen(hwnd, &p);
  EXPECT_EQ(p.x, 15);
  EXPECT_EQ(p.y, 25);
  ScreenToClient(hwnd, &p);
  EXPECT_EQ(p.x, 5);

  window->log().clear();
  ASSERT_TRUE(DestroyWindow(hwnd));
  EXPECT_EQ(window->Messages(), (std::vector<UINT>{WM_DESTROY}));
  EXPECT_FALSE(IsWindow(hwnd));
  // The handle is dead after the first call, so a second destroy must fail rather than send
  // WM_DESTROY again.
  EXPECT_FALSE(DestroyWindow(hwnd));
}

TEST(Win32Window, UnknownClassAndCreateRefusalGiveNoWindow) {
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);

  WNDCLASSA wndClass{};
  wndClass.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // Returning -1 from WM_CREATE refuses the window, and CreateWindowExA then gives null although
    // the class exists.
    return message == WM_CREATE ? -1 : DefWindowProcA(hwnd, message, wParam, lParam);
  };
  wndClass.lpszClassName = "RefusingWindow";
  ASSERT_NE(RegisterClassA(&wndClass), 0);
  EXPECT_EQ(RegisterClassA(&wndClass), 0);  // the name is taken
  // Class names are matched without regard to case.
  EXPECT_EQ(CreateWindowExA(0, "refusingWINDOW", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_TRUE(UnregisterClassA("RefusingWindow", nullptr));
}

TEST(Win32Window, SysCloseGoesThroughCloseToDestroyByDefault) {
  CTestWindow window;
  window.log().clear();
  SendMessageA(window.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(window.Messages(), (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
  EXPECT_FALSE(IsWindow(window.hwnd()));
}

TEST(Win32Window, OwnedWindowsGoFirstAndChildrenAfterTheirParent) {
  // Declared before the windows because their answers hold a reference to it and must not outlive
  // it.
  std::vector<std::pair<HWND, UINT>> order;
  auto owner = std::make_unique<CTestWindow>();
  CTestWindow owned(WS_POPUP, owner->hwnd());
  CTestWindow child(WS_CHILD, owner->hwnd(), RECT{5, 6, 50, 60});
  for (CTestWindow* w : {owner.get(), &owned, &child}) {
    w->SetAnswer([&order](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message == WM_DESTROY) order.emplace_back(hwnd, message);
      // nullopt lets DefWindowProcA run as usual; the answer just notes the order.
      return std::nullopt;
    });
  }
  // A child's coordinates are its parent's client coordinates.
  MoveWindow(owner->hwnd(), 100, 200, 800, 600, TRUE);
  RECT rect;
  // The child was created at (5, 6) and never moved itself. Its screen position follows the
  // parent: 100 + 5 = 105 and 200 + 6 = 206.
  GetWindowRect(child.hwnd(), &rect);
  EXPECT_EQ(rect.left, 105);
  EXPECT_EQ(rect.top, 206);
  EXPECT_EQ(GetParent(child.hwnd()), owner->hwnd());

  const HWND ownerHwnd = owner->hwnd();
  DestroyWindow(ownerHwnd);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0].first, owned.hwnd());
  EXPECT_EQ(order[1].first, ownerHwnd);
  EXPECT_EQ(order[2].first, child.hwnd());
  EXPECT_FALSE(IsWindow(owned.hwnd()));
  EXPECT_FALSE(IsWindow(child.hwnd()));
}

TEST(Win32Window, PositionChangesPassThroughWindowPosChanging) {
  CTestWindow window(WS_POPUP, nullptr, RECT{0, 0, 300, 300});
  // The procedure keeps the window at least 220 x 270, as a resizable chat window does.
  window.SetAnswer([](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_WINDOWPOSCHANGING) {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      // Changing the WINDOWPOS in place changes the size that is applied: the 100 x 100 asked for
      // below becomes 220 x 270.
      pos->cx = std::max(pos->cx, 220);
      pos->cy = std::max(pos->cy, 270);
    }
    return std::nullopt;
  });
  window.log().clear();
  ASSERT_TRUE(MoveWindow(window.hwnd(), 40, 50, 100, 100, TRUE));
  EXPECT_EQ(window.Messages(), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_MOVE, WM_SIZE}));
  EXPECT_EQ(window.log().back().lParam, MAKELPARAM(220, 270));

  window.log().clear();
  // SWP_NOMOVE makes the two zeros irrelevant, so no WM_MOVE comes and the left edge stays at 40.
  // The right edge is then 40 + 500 = 540.
  SetWindowPos(window.hwnd(), nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(window.Messages(), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_SIZE}));
  RECT rect;
  GetWindowRect(window.hwnd(), &rect);
  EXPECT_EQ(rect.left, 40);
  EXPECT_EQ(rect.right, 540);

  // Negative coordinates travel as signed 16-bit values in WM_MOVE.
  window.log().clear();
  MoveWindow(window.hwnd(), -30, -5, 500, 400, TRUE);
  // The size is still 500 x 400, so WM_SIZE must not be sent.
  ASSERT_EQ(window.Messages(), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_MOVE}));
  EXPECT_EQ(GET_X_LPARAM(window.log().back().lParam), -30);
  EXPECT_EQ(GET_Y_LPARAM(window.log().back().lParam), -5);
}

TEST(Win32Window, MinimiseAndRestoreReportThroughWmSize) {
  CTestWindow window;
  EXPECT_FALSE(IsWindowVisible(window.hwnd()));
  // ShowWindow returns whether the window was visible before the call, not whether the call
  // worked, hence false on the first show.
  EXPECT_FALSE(ShowWindow(window.hwnd(), SW_SHOWNORMAL));
  EXPECT_TRUE(IsWindowVisible(window.hwnd()));
  window.log().clear();
  ShowWindow(window.hwnd(), SW_MINIMIZE);
  ShowWindow(window.hwnd(), SW_MINIMIZE);  // already minimised: nothing new
  EXPECT_TRUE(IsIconic(window.hwnd()));
  ShowWindow(window.hwnd(), SW_RESTORE);
  ASSERT_EQ(window.Messages(), (std::vector<UINT>{WM_SIZE, WM_SIZE}));
  EXPECT_EQ(window.log()[0].wParam, SIZE_MINIMIZED);
  EXPECT_EQ(window.log()[1].wParam, SIZE_RESTORED);
  EXPECT_EQ(window.log()[1].lParam, MAKELPARAM(800, 600));
  EXPECT_FALSE(IsIconic(window.hwnd()));
}

TEST(Win32Window, TitleIsKeptAndCutToTheCallersBuffer) {
  CTestWindow window;
  ASSERT_TRUE(SetWindowTextA(window.hwnd(), "晴岚国度"));  // 8 GBK bytes
  char buffer[6];
  // Six bytes hold five of text and the terminator, which the result leaves out. The cut counts
  // bytes, so it keeps two whole characters and half of the third.
  EXPECT_EQ(GetWindowTextA(window.hwnd(), buffer, sizeof buffer), 5);
  EXPECT_EQ(std::string(buffer), std::string("晴岚国度").substr(0, 5));
}

TEST(Win32Window, HitTestAnswersClientInsideAndNowhereOutside) {
  CTestWindow window(WS_POPUP, nullptr, RECT{100, 100, 200, 200});
  EXPECT_EQ(SendMessageA(window.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(150, 150)), HTCLIENT);
  // The right edge is exclusive: a window from 100 to 200 ends at x = 199.
  EXPECT_EQ(SendMessageA(window.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(200, 150)), HTNOWHERE);
  EXPECT_EQ(SendMessageA(window.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(-5), 150)), HTNOWHERE);
}

}  // namespace
