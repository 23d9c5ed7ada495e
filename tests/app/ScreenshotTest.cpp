// The screenshot of a frame: the version caption over the frame, the picture saved below the
// installation's SnapShot folder and the request cleared, on the real software device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "Fonts.h"
#include "app/Screenshot.h"
#include "app/WinMain.h"
#include "platform/Win32.h"
#include "platform/WindowSurface.h"
#include "render/FontCache.h"
#include "render/GraphicD3Dn.h"
#include "render/Stream.h"
#include "support/TempDir.h"

namespace {

// Runs the screenshot routine against a real 800 x 600 graphics device on a bare popup window. The
// fixture builds window and device for each test and publishes the device through g_pGraphic,
// which must be set before TakeScreenShot runs. One test checks the saved file and the pixels
// presented to the window; the other blocks the target folder and checks that the request is still
// cleared.
LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The static runs the registration once per process: registering the same class name again for
    // the second test would fail.
    static const bool registered = [] {
      const WNDCLASSA plain{0, PlainProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "EntryShotWnd"};
      return RegisterClassA(&plain) != 0;
    }();
    ASSERT_TRUE(registered);
    window_ = CreateWindowExA(0, "EntryShotWnd", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    graphic_ = std::make_unique<CGraphicD3Dn>();
    ASSERT_EQ(graphic_->CreateWindowDX(window_, 0, 0, 800, 600, 3, false, -1), 1);
    ASSERT_EQ(graphic_->InitTexMemoryCache(-1), 1);
    g_pGraphic = graphic_.get();
    ParseVersionNumber(kClientBuildText);
  }
  void TearDown() override {
    // The stream and font cache are locals of the test body, already destroyed here, so their
    // globals dangle until cleared. The device goes before the window it draws into.
    g_pFontCache = nullptr;
    g_pStream = nullptr;
    g_pGraphic = nullptr;
    graphic_.reset();
    DestroyWindow(window_);
  }

  std::vector<std::filesystem::path> Shots() const {
    std::vector<std::filesystem::path> shots;
    const auto folder = install_.Root() / "SnapShot";
    // Without this check directory_iterator would throw on a missing folder; no folder counts as
    // no shots.
    if (!std::filesystem::exists(folder)) return shots;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) shots.push_back(entry.path());
    return shots;
  }

  TempInstall install_;
  HWND window_ = nullptr;
  std::unique_ptr<CGraphicD3Dn> graphic_;
};

TEST_F(ScreenshotTest, SavesTheCaptionedFrameAndClearsTheRequest) {
  datakit::WriteFontFiles(install_.Root());
  CStream stream;
  g_pStream = &stream;
  CFontCacheD3D fonts;
  g_pFontCache = &fonts;
  graphic_->SetScreenShotRequest(true);
  graphic_->BeginFrame(nullptr, 0);
  TakeScreenShot();

  EXPECT_FALSE(graphic_->IsScreenShotRequested());
  const auto shots = Shots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].extension(), ".bmp");
  std::ifstream file(shots[0], std::ios::binary);
  char magic[2] = {};
  file.read(magic, 2);
  EXPECT_EQ(std::string(magic, 2), "BM");
  // The caption was drawn into the frame that was presented with it.
  const platform::PresentedFrame frame = platform::GetPresentedFrame(window_);
  // The index below uses 800 as the row stride, so another width must stop the test.
  ASSERT_EQ(frame.width, 800);
  int lit = 0;
  for (int y = 8; y < 30; ++y) {
    // The mask drops the top byte, so only colour counts as lit. Pixel (300, 8) is index 8 * 800 +
    // 300 = 6700.
    for (int x = 300; x < 500; ++x) lit += (frame.pixels[static_cast<size_t>(y) * 800 + x] & 0xFFFFFF) != 0 ? 1 : 0;
  }
  EXPECT_GT(lit, 0);
}

TEST_F(ScreenshotTest, AFailedSaveIsAbandonedWithoutRetrying) {
  // A file in the place of the folder: the picture cannot be written.
  install_.Write("SnapShot", "not a folder");
  graphic_->SetScreenShotRequest(true);
  TakeScreenShot();
  EXPECT_FALSE(graphic_->IsScreenShotRequested());
  EXPECT_TRUE(std::filesystem::is_regular_file(install_.Root() / "SnapShot"));
}

}  // namespace
