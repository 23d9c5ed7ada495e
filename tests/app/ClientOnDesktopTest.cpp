// The real client on the sample installation on a desktop, at both screen sizes. Started while the
// desktop's window manager itself starts, as a desktop session starts its programs (the window
// manager takes the display over and drops the requests that reach it before it runs), it still
// shows its window, framed by the window manager, in the middle of the desktop. The screenshot
// key saves the frame as a picture of the game's size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Install.h"
#include "XSession.h"
#include "support/KitCache.h"
#include "support/KitInstall.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;
using namespace xsession;

namespace client_on_desktop {

constexpr int kStartTimeoutMs = 60000;
constexpr int kDesktopWidth = 1280;  // the virtual display's screen (StartXvfb)
constexpr int kDesktopHeight = 1024;

struct ScreenMode {
  int width;
  int height;
};

void PrintTo(const ScreenMode& mode, std::ostream* out) { *out << mode.width << " x " << mode.height; }

class ClientOnDesktop : public ::testing::TestWithParam<ScreenMode> {
 protected:
  void SetUp() override {
    if (!fs::exists(kXvfb) || !fs::exists(kOpenbox)) GTEST_SKIP() << "Xvfb or openbox is not installed";
    const fs::path client = testpaths::BinaryDir() / "src" / "vorel";
    ASSERT_TRUE(fs::exists(client)) << client;
    ASSERT_TRUE(kitcache::Write(install_.Root(), KitInstall::kDataKit));
    ASSERT_TRUE(datakit::WriteSampleInstall(install_.Root(), client));
    if (GetParam().width != 800) {
      std::string settings = install_.Read("data/config.ini");
      const std::string key = "ScreenMode=800";
      const std::size_t at = settings.find(key);
      ASSERT_NE(at, std::string::npos);
      settings.replace(at, key.size(), "ScreenMode=" + std::to_string(GetParam().width));
      install_.Write("data/config.ini", settings);
    }
    install_.Write("lsan.supp", "leak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2\n");
    display_ = StartXvfb(xvfb_);
    ASSERT_GE(display_, 0) << "Xvfb did not start";
  }

  void StartClient() {
    std::vector<std::string> env = ClientEnvironment(display_, install_.Root());
    // A client of another test counts as no instance of this one.
    std::erase_if(env, [](const std::string& var) { return var.rfind("VOREL_SHM_NAMESPACE=", 0) == 0; });
    env.push_back("VOREL_SHM_NAMESPACE=desktop" + std::to_string(getpid()));
    const fs::path bin = install_.Root() / "bin";
    client_ = std::make_unique<CChild>(std::vector<std::string>{(bin / "vorel").string()}, env, bin,
                                       install_.Root() / "client.log");
    ASSERT_TRUE(client_->Started());
  }

  TempInstall install_;
  std::unique_ptr<CChild> xvfb_;
  std::unique_ptr<CChild> windowManager_;
  std::unique_ptr<CChild> client_;
  int display_ = -1;
};

TEST_P(ClientOnDesktop, TheWindowIsShownFramedAndCentredThoughTheStartingManagerDroppedItsRequests) {
  auto starting = std::make_unique<CStartingManager>(display_);
  ASSERT_TRUE(starting->Took());
  ASSERT_NO_FATAL_FAILURE(StartClient());
  ASSERT_TRUE(starting->DropUntilMapRequest(kStartTimeoutMs)) << "the client asked for no window";
  starting.reset();
  ASSERT_TRUE(StartWindowManager(display_, windowManager_)) << "openbox did not take :" << display_;

  CXDriver driver(display_);
  const bool shown = driver.FindWindow(client_->Pid(), static_cast<int>(kStartTimeoutMs * LoadFactor()));
  ASSERT_TRUE(shown) << "the client never showed its window; windows:\n"
                     << driver.WindowTree() << "client threads:\n"
                     << ThreadStacks(client_->Pid());
  EXPECT_TRUE(WaitFor([&] { return driver.FrameTop() > 0; }, kStartTimeoutMs)) << "the window was not framed";
  const int x = (kDesktopWidth - GetParam().width) / 2;
  const int y = (kDesktopHeight - GetParam().height) / 2;
  Area area;
  EXPECT_TRUE(WaitFor([&] { return driver.Place(area) && area.x == x && area.y == y; }, kStartTimeoutMs))
      << "the window's area stands at (" << area.x << ", " << area.y << "), not at (" << x << ", " << y << ")";
  EXPECT_EQ(area.width, GetParam().width);
  EXPECT_EQ(area.height, GetParam().height);
}

// A desktop without a window manager, which would keep the key for a binding of its own (a
// window manager's screenshot program): a quick tap of Print saves the frame below SnapShot.
TEST_P(ClientOnDesktop, AQuickTapOfPrintSavesTheFrameAsAPictureOfTheGamesSize) {
  ASSERT_NO_FATAL_FAILURE(StartClient());
  CXDriver driver(display_);
  ASSERT_TRUE(driver.FindWindow(client_->Pid(), static_cast<int>(kStartTimeoutMs * LoadFactor())));
  ASSERT_TRUE(driver.WaitFrames(3, kStartTimeoutMs));
  ASSERT_TRUE(driver.Key("Print"));
  const fs::path folder = install_.Root() / "SnapShot";
  fs::path picture;
  ASSERT_TRUE(WaitFor(
      [&] {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
          if (entry.path().extension() == ".bmp" && entry.file_size(error) > 54) picture = entry.path();
        }
        return !picture.empty();
      },
      kStartTimeoutMs))
      << "no picture below " << folder;
  // The picture is written whole before the client goes on: its header names the game's size.
  std::ifstream in(picture, std::ios::binary);
  char header[26] = {};
  ASSERT_TRUE(in.read(header, sizeof header));
  EXPECT_EQ(std::string(header, 2), "BM");
  std::int32_t width = 0, height = 0;
  std::memcpy(&width, header + 18, 4);
  std::memcpy(&height, header + 22, 4);
  EXPECT_EQ(width, GetParam().width);
  EXPECT_EQ(std::abs(height), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(ScreenModes, ClientOnDesktop, ::testing::Values(ScreenMode{800, 600}, ScreenMode{1024, 768}),
                         [](const ::testing::TestParamInfo<ScreenMode>& info) {
                           return "At" + std::to_string(info.param.width);
                         });

}  // namespace client_on_desktop
