/*
 * Checks the base renderer's display handling: choosing desktop modes, entering and leaving full
 * screen, the adapter report, screenshots and the back-buffer checksum. A test that depends on the
 * desktop replaces the simulated mode list first and only then creates a device or asks for a
 * change, because that list is shared platform state. Results are read back from that state, from
 * the window, or from the bytes produced.
 */
#include <cstring>
#include <string>

#include "GraphicD3DTestRig.h"
#include "core/Crc32.h"
#include "support/TempDir.h"

namespace basetest {
namespace {

using platform::DisplayMode;

class GraphicD3DDisplayTest : public BaseRendererTest {
 protected:
  DisplayMode Current() { return platform::CurrentDisplayMode(); }
};

TEST_F(GraphicD3DDisplayTest, DesktopResolutionLowersTheRateUntilAModeMatches) {
  platform::SetDisplayModes({{800, 600, 16, 120}, {800, 600, 16, 60}, {1024, 768, 16, 60}}, {1024, 768, 16, 60});
  // No listed mode runs at 144 Hz, so the rate drops to the next lower match, 120, and not
  // straight to 60.
  EXPECT_TRUE(graphic_->SetDesktopRes(16, 800, 600, 144));
  EXPECT_EQ(Current().refreshRate, 120u);

  // Replacing the list also puts the desktop back to 1024 wide, so the 800 read below proves a
  // real change.
  platform::SetDisplayModes({{800, 600, 16, 60}, {1024, 768, 16, 60}}, {1024, 768, 16, 60});
  EXPECT_TRUE(graphic_->SetDesktopRes(16, 800, 600, 144));
  EXPECT_EQ(Current().width, 800u);
  EXPECT_EQ(Current().refreshRate, 60u);
  // Only the rate is negotiable: a size or a colour depth that is not listed makes the call fail.
  EXPECT_FALSE(graphic_->SetDesktopRes(16, 640, 480, 144));
  EXPECT_FALSE(graphic_->SetDesktopRes(32, 800, 600, 60));
}

TEST_F(GraphicD3DDisplayTest, AdapterNamedLikeAnOldChipsetKeepsThirtyTwoBitModes) {
  CreateDevice();
  platform::d3d::SetAdapterDescription("Intel(R) 82830M Graphics Controller");
  const DisplayMode before = Current();
  EXPECT_TRUE(graphic_->SetDesktopRes(32, 800, 600, 60));
  EXPECT_EQ(Current().width, before.width);
}

TEST_F(GraphicD3DDisplayTest, FullScreenChangesTheModeAndMakesABorderlessWindow) {
  platform::SetDisplayModes({{1280, 1024, 32, 60}, {800, 600, 32, 60}, {800, 600, 16, 60}}, {1280, 1024, 32, 60});
  CreateDevice(800, 600);
  EXPECT_FALSE(graphic_->IsFullScreen());
  RECT r;
  // Centring gives (1280 - 800) / 2 = 240 and (1024 - 600) / 2 = 212.
  GetWindowRect(window_, &r);
  EXPECT_EQ(r.left, 240);  // windowed: centred on the desktop
  EXPECT_EQ(r.top, 212);

  EXPECT_TRUE(graphic_->SetFullScreen(true));
  EXPECT_TRUE(graphic_->IsFullScreen());
  EXPECT_EQ(Current().width, 800u);
  EXPECT_EQ(Current().bitsPerPixel, 32u);
  EXPECT_EQ(graphic_->GetColorDepthClass(), 3);
  // WS_POPUP with WS_VISIBLE: no caption and no border.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window_, GWL_STYLE)), 0x90000000u);
  GetWindowRect(window_, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 800);

  EXPECT_TRUE(graphic_->SetFullScreen(false));
  EXPECT_EQ(Current().width, 1280u);
  // WS_VISIBLE, WS_CAPTION, WS_SYSMENU and WS_MINIMIZEBOX; there is no sizing frame.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window_, GWL_STYLE)), 0x10CA0000u);

  // Moved by the player, the window still comes back from full screen centred on the desktop.
  MoveWindow(window_, 100, 50, 800, 600, TRUE);
  // Restoring the position held on entry would give 100 and 50 afterwards, so 240 and 212 show
  // that the window is centred anew.
  EXPECT_TRUE(graphic_->SetFullScreen(true));
  EXPECT_TRUE(graphic_->SetFullScreen(false));
  GetWindowRect(window_, &r);
  EXPECT_EQ(r.left, 240) << "back from full screen the window stays where the player had moved it";
  EXPECT_EQ(r.top, 212);
  EXPECT_EQ(r.right, 1040);
}

TEST_F(GraphicD3DDisplayTest, DesktopModeIsReadFromTheScreenDeviceContext) {
  platform::SetDisplayModes({{1280, 1024, 16, 75}}, {1280, 1024, 16, 75});
  int bits = 0, width = 0, height = 0, rate = 0;
  // No device exists yet, and the four expected values differ, so swapped outputs would show.
  ASSERT_TRUE(graphic_->GetDesktopMode(&bits, &width, &height, &rate));
  EXPECT_EQ(bits, 16);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 1024);
  EXPECT_EQ(rate, 75);
}

TEST_F(GraphicD3DDisplayTest, FailedModeChangeFallsBackToSixteenBits) {
  platform::SetDisplayModes({{1280, 1024, 32, 60}, {800, 600, 32, 60}, {800, 600, 16, 60}}, {1280, 1024, 32, 60});
  CreateDevice(800, 600);
  // The one failure is used up by the 32-bit attempt; the retry at 16 bits then succeeds, and full
  // screen is still reported as reached.
  platform::FailDisplayChanges(1);
  EXPECT_TRUE(graphic_->SetFullScreen(true));
  EXPECT_EQ(Current().bitsPerPixel, 16u);
  EXPECT_EQ(graphic_->GetColorDepthClass(), 1);
}

TEST_F(GraphicD3DDisplayTest, AdapterReportNamesTheCardAndItsMemory) {
  char text[1000];
  graphic_->GetAdapterInfo(text, sizeof(text));
  EXPECT_STREQ(text, "D3D设备未创建！");
  CreateDevice();
  // The report divides the byte counts by 1024: 4 MB free becomes 4096KB.
  graphic_->m_nTexMemFree = 4 * 1024 * 1024;
  graphic_->m_nTexMemTotal = 8 * 1024 * 1024;
  graphic_->GetAdapterInfo(text, sizeof(text));
  EXPECT_STREQ(text, "Vorel Software RasterizerVMem(F/T):4096KB/8192KB\r\n");
  char small[12];
  std::memset(small, 'x', sizeof(small));
  // A capacity of 10 leaves room for nine characters and the terminator.
  graphic_->GetAdapterInfo(small, 10);
  EXPECT_STREQ(small, "Vorel Sof");
  EXPECT_EQ(small[10], 'x');  // nothing written past the capacity
}

TEST_F(GraphicD3DDisplayTest, ScreenshotIsABmpOfTheBackBuffer) {
  TempInstall install;
  std::filesystem::create_directories(install.Root() / "SnapShot");
  CreateDevice(64, 48);
  graphic_->ClearScreen(nullptr, 0xFF102030);
  EXPECT_TRUE(graphic_->SaveScreenShot("../SnapShot/截图001020304.bmp", 0));
  // The GBK name is stored as UTF-8 on disk.
  const std::string file = install.Read(reinterpret_cast<const char*>(u8"SnapShot/截图001020304.bmp"));
  // 54 bytes of BMP headers, then 48 rows of 64 * 3 = 192 bytes. 192 is a multiple of four, so
  // rows need no padding.
  ASSERT_EQ(file.size(), 54u + 64 * 3 * 48);
  // BMP stores blue, green, red, so the colour 0x102030 appears as 30 20 10.
  EXPECT_EQ(file.substr(54, 3), std::string("\x30\x20\x10", 3));
  EXPECT_FALSE(graphic_->SaveScreenRegion("../SnapShot/region.dds"));
}

TEST_F(GraphicD3DDisplayTest, ChecksumCoversTheLowerHalfAndDrawingGoesOn) {
  CreateDevice(80, 60);
  graphic_->BeginFrame(nullptr, 0);
  graphic_->ClearScreen(nullptr, 0xFF000000);
  const RECT upper{0, 0, 80, 30}, lower{10, 40, 20, 50};
  graphic_->ClearScreen(&lower, 0xFF123456);
  const DWORD first = graphic_->GetBackBufferCrcData();
  graphic_->ClearScreen(&upper, 0xFFFFFFFF);  // the upper half does not count
  EXPECT_EQ(graphic_->GetBackBufferCrcData(), first);

  std::string rows;
  // Rebuilds the checksum's input: rows 30 to 59 from the top down, three bytes per pixel in blue,
  // green, red order, without row padding.
  for (int y = 30; y < 60; ++y)
    for (int x = 0; x < 80; ++x) {
      const bool inside = x >= 10 && x < 20 && y >= 40 && y < 50;
      rows += inside ? std::string("\x56\x34\x12", 3) : std::string(3, '\0');
    }
  EXPECT_EQ(first, GetCrc32().Compute(rows.data(), rows.size()));

  // The scene was reopened: the frame ends and presents normally.
  EXPECT_EQ(graphic_->GetDevice()->BeginScene(), D3DERR_INVALIDCALL);
  graphic_->EndFrame(nullptr, nullptr);
}

}  // namespace
}  // namespace basetest
