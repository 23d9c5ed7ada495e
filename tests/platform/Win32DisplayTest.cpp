#include <gtest/gtest.h>

#include <cstdlib>

#include "Win32TestWindow.h"
#include "platform/Win32.h"
#include "platform/WindowSurface.h"

namespace {

TEST(Win32Display, HeadlessDesktopSizeIsAdjustable) {
  EXPECT_FALSE(platform::HasDisplay());
  HDC dc = GetDC(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1024);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 768);
  platform::SetDesktopSize(800, 600);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 0);
  platform::SetDesktopSize(1024, 768);
  EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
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
