// Start-up values: the packed build number and window title, the texture memory budget, the
// screenshot file name, the one-visible-instance rule and the sample installation's settings
// as the client reads them.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "Install.h"
#include "app/Screenshot.h"
#include "app/WinMain.h"
#include "app/WndProc.h"
#include "core/Settings.h"
#include "gamedata/GameData.h"
#include "support/TempDir.h"

TEST(VersionNumberTest, PacksOneFieldPerByteAndFormatsTheTitle) {
  struct Case {
    const char* text;
    DWORD packed;
  };
  const Case cases[] = {
      {"2.2.2.3", 0x02020203}, {"1.2", 0x01020000}, {"", 0}, {"1.2.3.4.5", 0x01020304}, {"10.0.0.255", 0x0A0000FF},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseVersionNumber(c.text), c.packed) << c.text;
  EXPECT_STREQ(g_szWindowTitle, "晴岚国度-v3.0.0.10");
  EXPECT_STREQ(g_szVersionText, "晴岚国度-v3.0.0.10R");
}

TEST(MemoryCostTest, BudgetFollowsPhysicalMemoryAndSetting) {
  struct Case {
    DWORD physicalMiB;
    const char* setting;
    DWORD budgetMiB;
    int mode;
  };
  const Case cases[] = {
      {4096, "auto", 128, 1},     // 165 * 0.88, capped at 128
      {256, "large", 128, 2},     // 256 * 0.55 = 140, capped
      {200, "large", 110, 2},     // 200 * 0.55
      {200, "normal", 96, 2},     // 110 * 0.88
      {150, "auto", 72, 1},       // 82 * 0.88
      {120, "small", 54, 2},      // 72 * 0.75
      {95, "debug", 45, 3},       // 52 * 0.88
      {64, "whatever", 28, 0},    // 32 * 0.88
      {64, nullptr, 28, 0},
  };
  for (const Case& c : cases) {
    int mode = -1;
    EXPECT_EQ(ComputeMemoryCost(c.physicalMiB, c.setting, &mode), c.budgetMiB << 20) << c.physicalMiB;
    EXPECT_EQ(mode, c.mode) << c.physicalMiB << " " << (c.setting ? c.setting : "(none)");
  }
}

// A pattern that matches the text as it stands: the box's text as the desktop shows it (UTF-8).
std::string Literally(const char8_t* utf8) {
  std::string pattern;
  for (const char c : std::string(reinterpret_cast<const char*>(utf8))) {
    if (std::strchr("\\^$.|?*+()[]{}", c) != nullptr) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

// The box the failed device shows (the game's title over the error text), then exit code 1: at
// 1024 the next start uses 800; at 800 the player is sent to the graphics drivers.
TEST(DeviceFailureDeathTest, EachSizeShowsItsTextAndEndsWithCodeOneAt1024TheNextStartUses800) {
  TempInstall install;
  install.Write("data/config.ini", "[Config]\r\nScreenMode=1024\r\nSmooth=0\r\n");
  EXPECT_EXIT(ExitOnDeviceFailure(1024), ::testing::ExitedWithCode(1),
              Literally(u8"] 错误：初始化游戏失败，游戏程序将使用最佳兼容模式(800*600)！\n请重新启动程序！\n"));
  EXPECT_EQ(GetConfigInt(ConfigKey::ScreenMode, 0), 800u);
  EXPECT_EQ(GetConfigInt(ConfigKey::Smooth, 0), 2u);

  install.Write("data/config.ini", "[Config]\r\nScreenMode=800\r\n");
  EXPECT_EXIT(ExitOnDeviceFailure(800), ::testing::ExitedWithCode(1),
              Literally(u8"] 错误：初始化游戏失败！请确认你的DX版本(8.1以上)和显卡的驱动程序安装正确！\n"));
  EXPECT_EQ(GetConfigInt(ConfigKey::Smooth, 7), 7u);
  EXPECT_EQ(GetConfigInt(ConfigKey::ScreenMode, 0), 800u);
}

TEST(ScreenShotTest, FileNameCarriesDayOfYearAndTime) {
  SYSTEMTIME time{};
  time.wHour = 14;
  time.wMinute = 5;
  time.wSecond = 9;
  EXPECT_EQ(FormatScreenShotPath("../", 39, time), "../SnapShot/截图039140509.bmp");
}

TEST(VisibleInstanceTest, MinimisesOnlyWhenAnotherInstanceWasFocusedLater) {
  struct Case {
    ShareMemBlock block;
    DWORD ownTick;
    bool minimise;
  };
  const Case cases[] = {
      {{2, 0, 500}, 400, true},   // the other instance got the focus
      {{2, 0, 400}, 400, false},  // this instance had it last
      {{2, 2, 500}, 400, false},  // every instance is minimised already
      {{1, 0, 0}, 0, false},      // alone, never focused
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnotherInstanceFocusedLater(c.block, c.ownTick), c.minimise)
        << c.block.dwInstanceCount << "/" << c.block.dwMinimisedCount << " tick " << c.block.dwFocusTick;
  }
}

TEST(SampleInstallTest, SettingsFilesReadAsAWindowedClientOfTheLocalServer) {
  TempInstall install;
  ASSERT_TRUE(datakit::WriteSampleInstall(install.Root(), {}, 7123));
  EXPECT_TRUE(install.Exists("bin"));

  char address[32] = {};
  GetGameConfigString(GameKey::ServerIP, address, sizeof(address));
  EXPECT_STREQ(address, "127.0.0.1");
  EXPECT_EQ(GetGameConfigInt(GameKey::ServerPort, 0), 7123u);
  // The sample never posts crash reports: the feedback host is too short to be used.
  char host[64] = {};
  GetGameConfigString(GameKey::FeedBack, host, sizeof(host), GameDefault::FeedBack);
  EXPECT_LE(std::strlen(host), 4u);

  CGameData data;
  const StartupSettings startup = ReadStartupSettings(data.GetConfig(), data.GetEditConfig(), 1920);
  EXPECT_FALSE(startup.fullScreen);
  EXPECT_EQ(startup.width, 800);
  EXPECT_EQ(startup.height, 600);
  EXPECT_EQ(startup.areaId, 1);
  EXPECT_EQ(data.GetConfig().m_nFrameControl, 2);  // 50 frames per second
}

TEST(SampleInstallTest, CopiesTheClientIntoBin) {
  TempInstall install;
  const auto client = install.Write("build/vorel", "client image");
  ASSERT_TRUE(datakit::WriteSampleInstall(install.Root(), client));
  EXPECT_EQ(install.Read("bin/vorel"), "client image");
}

// The kit written again while the client still runs from bin/ (a maintainer playing the sample):
// the running file cannot be written in place, so the new client takes its name beside it.
TEST(SampleInstallTest, ReplacesAClientStillRunningFromBin) {
  TempInstall install;
  const auto client = install.Write("build/vorel", "client image");
  const std::filesystem::path running = install.Root() / "bin" / "vorel";
  std::filesystem::create_directories(running.parent_path());
  std::filesystem::copy_file("/bin/sleep", running);
  std::string seconds = "30";
  char* argv[] = {seconds.data(), seconds.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, running.c_str(), nullptr, nullptr, argv, nullptr), 0);
  const bool written = datakit::WriteSampleInstall(install.Root(), client);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_TRUE(written);
  EXPECT_EQ(install.Read("bin/vorel"), "client image");
  EXPECT_FALSE(std::filesystem::exists(install.Root() / "bin" / "vorel.new"));
}
