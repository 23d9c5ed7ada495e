#include <gtest/gtest.h>

#include <cstdlib>

#include "Win32TestWindow.h"
#include "platform/Win32.h"
#include "platform/Win32DisplayModes.h"
#include "platform/WindowSurface.h"

namespace {

// The screen device context, the metrics and the display-mode calls share one desktop.
TEST(Win32Display, ScreenAnswersFollowTheRecordedDisplayMode) {
  EXPECT_FALSE(platform::HasDisplay());
  HDC dc = GetDC(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1024);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 768);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(dc, VREFRESH), 60);

  platform::SetDisplayModes({{1280, 1024, 32, 75}, {800, 600, 16, 85}}, {1280, 1024, 32, 75});
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1280);
  EXPECT_EQ(GetDeviceCaps(dc, VREFRESH), 75);
  DEVMODEA change{sizeof(DEVMODEA), DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY, 16, 800, 600, 85};
  ASSERT_EQ(ChangeDisplaySettingsA(&change, 0), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 800);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 600);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 16);
  EXPECT_EQ(GetDeviceCaps(dc, VREFRESH), 85);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 0);
  DEVMODEA current{};
  ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &current));
  EXPECT_EQ(current.dmPelsWidth, 800u);

  ASSERT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);  // back to the start
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  platform::SetDisplayModes({}, {});
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1024);
  EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
}

TEST(Win32Display, OnlyACaptionlessPopUpOverTheWholeDesktopIsFullScreen) {
  platform::SetDisplayModes({{800, 600, 32, 60}}, {800, 600, 32, 60});
  struct Case {
    DWORD style;
    RECT rect;
    bool full;
  };
  const Case cases[] = {
      {WS_POPUP | WS_VISIBLE, {0, 0, 800, 600}, true},
      {WS_POPUP, {0, 0, 800, 600}, true},
      {WS_POPUP | WS_VISIBLE, {0, 0, 1024, 768}, false},  // larger than the desktop
      {WS_POPUP | WS_VISIBLE, {1, 0, 801, 600}, false},
      {WS_POPUP | WS_VISIBLE, {0, 0, 640, 480}, false},
      {0x10CA0000, {0, 0, 800, 600}, false},  // captioned
      {WS_OVERLAPPED | WS_VISIBLE, {0, 0, 800, 600}, false},
      {WS_CHILD | WS_POPUP, {0, 0, 800, 600}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::CoversDesktop(c.style, c.rect), c.full) << std::hex << c.style << " " << c.rect.right;
  }
  platform::SetDisplayModes({}, {});
}

TEST(Win32Display, HeadlessMessageBoxWritesToStandardErrorAndAnswersOk) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxA(nullptr, "内存不足！", "晴岚国度", MB_OKCANCEL), IDOK);
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_NE(written.find(reinterpret_cast<const char*>(u8"晴岚国度")), std::string::npos);
  EXPECT_NE(written.find(reinterpret_cast<const char*>(u8"内存不足！")), std::string::npos);
}

TEST(Win32Display, PresentedFramesAreKeptTightlyPackedPerWindow) {
  CTestWindow window(WS_POPUP, nullptr, RECT{0, 0, 8, 4});
  EXPECT_EQ(platform::GetPresentedFrame(window.hwnd()).count, 0u);
  // Two rows of three pixels with a pitch of four pixels.
  const std::uint32_t pixels[8] = {1, 2, 3, 0xDEAD, 4, 5, 6, 0xDEAD};
  platform::PresentToWindow(window.hwnd(), pixels, 3, 2, 16, nullptr);
  platform::PresentToWindow(window.hwnd(), pixels, 3, 2, 16, nullptr);
  const platform::PresentedFrame frame = platform::GetPresentedFrame(window.hwnd());
  EXPECT_EQ(frame.width, 3);
  EXPECT_EQ(frame.height, 2);
  EXPECT_EQ(frame.pixels, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(frame.count, 2u);
  // A pitch shorter than a row is refused.
  platform::PresentToWindow(window.hwnd(), pixels, 3, 2, 8, nullptr);
  EXPECT_EQ(platform::GetPresentedFrame(window.hwnd()).count, 2u);
}

// A closed window's frame buffer serves the next window's frames: each frame shows only its
// own pixels, whatever size the frames before it had.
TEST(Win32Display, FramesOfANewWindowHoldNothingOfAClosedOne) {
  const std::vector<std::uint32_t> old(4 * 3, 0xBAD);
  {
    CTestWindow closed(WS_POPUP, nullptr, RECT{0, 0, 8, 4});
    for (int i = 0; i < 3; ++i) platform::PresentToWindow(closed.hwnd(), old.data(), 4, 3, 16, nullptr);
  }
  CTestWindow window(WS_POPUP, nullptr, RECT{0, 0, 8, 4});
  EXPECT_EQ(platform::GetPresentedFrame(window.hwnd()).count, 0u);
  struct Frame {
    int width, height;
    std::vector<std::uint32_t> pixels;
  };
  const Frame frames[] = {{2, 1, {1, 2}}, {3, 2, {3, 4, 5, 6, 7, 8}}, {1, 1, {9}}, {4, 3, std::vector<std::uint32_t>(12, 10)}};
  std::uint64_t count = 0;
  for (const Frame& f : frames) {
    platform::PresentToWindow(window.hwnd(), f.pixels.data(), f.width, f.height, f.width * 4, nullptr);
    const platform::PresentedFrame shown = platform::GetPresentedFrame(window.hwnd());
    EXPECT_EQ(shown.width, f.width);
    EXPECT_EQ(shown.height, f.height);
    EXPECT_EQ(shown.pixels, f.pixels);
    EXPECT_EQ(shown.count, ++count);
  }
}

TEST(Win32Display, PaintingAndFlashingNeedAWindow) {
  CTestWindow window(WS_POPUP, nullptr, RECT{0, 0, 64, 32});
  PAINTSTRUCT paint;
  ASSERT_NE(BeginPaint(window.hwnd(), &paint), nullptr);
  EXPECT_EQ(paint.rcPaint.right, 64);
  EXPECT_TRUE(EndPaint(window.hwnd(), &paint));
  FLASHWINFO flash{sizeof(FLASHWINFO), window.hwnd(), FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
  EXPECT_FALSE(FlashWindowEx(&flash));
  EXPECT_FALSE(FlashWindowEx(nullptr));
}

// Without VOREL_HEADLESS and without a desktop the layer falls back to headless: with no
// display named, and with one named that cannot be opened. The choice is made once per
// process, so each case runs in a fresh one.
void ExitZeroWhenHeadless(const char* display) {
  unsetenv("VOREL_HEADLESS");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  if (display) {
    setenv("DISPLAY", display, 1);
  } else {
    unsetenv("DISPLAY");
  }
  CTestWindow window;
  // _Exit: the desktop bus library keeps a buffer from SDL's failed start that the leak
  // checker would report at a normal exit.
  std::_Exit(IsWindow(window.hwnd()) && !platform::HasDisplay() ? 0 : 1);
}

TEST(Win32DisplayDeathTest, WithoutADisplayTheHeadlessBackendIsChosen) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ExitZeroWhenHeadless(nullptr), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(ExitZeroWhenHeadless(":4711"), testing::ExitedWithCode(0), "");
}

}  // namespace
