/*
 * Checks the texts of fatal errors, the way each kind of failure ends, and the small message
 * helpers. Calls that end the process run in a child, whose exit code and error output are
 * examined; LogFatalError throws instead and is tested in place. The last test lets one thread
 * fail while another keeps using a static object.
 */
#include "core/FatalError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/Trace.h"
#include "platform/BoxHandOver.h"
#include "platform/Win32.h"
#include "support/TempDir.h"

TEST(FatalError, TextsByCode) {
  const std::string imageTail = "\n此错误往往是由于图像文件被破坏造成的。\n您可以尝试重新安装补丁包或者下载安装完整的客户端包。";
  const struct {
    const char* name;
    unsigned code;
    DWORD imageKey;
    std::string expected;
  } cases[] = {
      {"asc12.fnt", kFatalFileMissing, 0, "错误：asc12.fnt\n文件asc12.fnt不存在！\n"},
      {"charinfo.sbl", kFatalFileDamaged, 0, "错误：charinfo.sbl\n文件charinfo.sbl被损坏！\n"},
      {nullptr, kFatalFileMissing, 0, "错误：文件不存在！\n"},
      {"x", kFatalInitFailed, 0, "程序初始化错误！"},
      {nullptr, kFatalOutOfMemory, 0, "错误：内存不足！请确定您已经打开了Windows系统的虚拟内存。\n您可以尝试重新启动电脑后再运行游戏。"},
      {"Socket 初始化失败！", 0, 0, "错误：Socket 初始化失败！\n"},
      {nullptr, 12345, 0, "错误："},
      {nullptr, kFatalImageRead, (5u << 16) | 77, "读取图像文件items.sgl的77号图片时发生错误！" + imageTail},
      {nullptr, kFatalImageRead, (53u << 16) | 77, "读取图像文件错误！此错误往往是由于图像文件被破坏造成的。\n您可以尝试重新安装补丁包或者下载安装完整的客户端包。"},
      {nullptr, kFatalImageRead, 0x10000001u, "读取图像文件错误！此错误往往是由于图像文件被破坏造成的。\n您可以尝试重新安装补丁包或者下载安装完整的客户端包。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The key is shared state that outlives the call, so every case sets its own and the test
    // clears it at the end. Its high half selects the image file and its low half the image
    // number: (5 << 16) | 77 gives items.sgl and 77.
    SetImageReadKey(c.imageKey);
    EXPECT_EQ(FormatFatalErrorText(c.name, c.code), c.expected);
  }
  // Searching backwards from position 0 can only match at the start, so this checks the prefix
  // alone.
  EXPECT_EQ(FormatFatalErrorText(nullptr, kFatalVideoMemory).rfind("显存不足，", 0), 0u);
  SetImageReadKey(0);
}

TEST(FatalErrorDeathTest, EndsTheProcessWithExitCodeOneAfterTheBox) {
  setenv("VOREL_HEADLESS", "1", 1);
  EXPECT_EXIT(FatalError("asc12.fnt", kFatalFileMissing), ::testing::ExitedWithCode(1), "asc12.fnt");
  EXPECT_EXIT(DisplayHardwareError(), ::testing::ExitedWithCode(1), "");
}

TEST(LogFatalError, AppendsToTheTraceAndThrows) {
  TempInstall install;
  // The log already holds a line, so a call that overwrote the file would be caught.
  install.Write("exception.log", "00012 CEarlier::Run\r\n");
  EXPECT_THROW(LogFatalError("e47"), std::runtime_error);
  EXPECT_EQ(install.Read("exception.log"), "00012 CEarlier::Run\r\nfatal_error: e47\r\n");
}

TEST(MessageHelpers, BoxAnswersAndDebugOutput) {
  setenv("VOREL_HEADLESS", "1", 1);
  EXPECT_EQ(GameMessageBox("hello"), IDOK);

  setenv("VOREL_DEBUG", "1", 1);
  ::testing::internal::CaptureStderr();
  DebugPrintf("value %d of %s", 42, "counter");
  const std::string longText(9000, 'z');
  DebugPrintf("%s", longText.c_str());  // cut to the buffer, never overrun
  const std::string output = ::testing::internal::GetCapturedStderr();
  unsetenv("VOREL_DEBUG");
  EXPECT_NE(output.find("value 42 of counter"), std::string::npos);
  // Together the two checks fix the cut exactly: 8191 characters get through, which leaves one of
  // 8192 for the terminator.
  EXPECT_EQ(output.find(std::string(8192, 'z')), std::string::npos);
  EXPECT_NE(output.find(std::string(8191, 'z')), std::string::npos);
}

namespace fatal_error_test {

// A static object the display thread keeps using. Destroyed while a test watches it, it waits
// until the display thread has seen it go.
struct Probe {
  std::atomic<bool> watched{false};
  std::atomic<bool> alive{true};
  std::atomic<bool> seen{false};
  // Returns at once unless a test set `watched`; otherwise every normal exit would hang here. The
  // wait gives the display thread time to notice and abort, before the process can end with the
  // expected code.
  ~Probe() {
    alive = false;
    while (watched && !seen) {
    }
  }
};
Probe g_probe;

}  // namespace fatal_error_test

// Raised on another thread, the box is shown by the display thread, which goes on with its
// frames: the process ends with exit code 1 without pulling static objects from under it.
TEST(FatalErrorDeathTest, ABoxOfAnotherThreadEndsTheProcessWhileTheDisplayThreadRuns) {
  // This style starts the test program anew for the child, which matters because the child creates
  // a thread of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv("VOREL_HEADLESS", "1", 1);
  EXPECT_EXIT(
      {
        fatal_error_test::Probe& probe = fatal_error_test::g_probe;
        probe.watched = true;
        platform::BoxHandOver().SetDisplay(GetCurrentThreadId(), [](const platform::HandedBox&) { return IDOK; });
        std::thread([] { FatalError("asc12.fnt", kFatalFileMissing); }).detach();
        while (probe.alive) platform::ServeHandedOverBoxes();
        probe.seen = true;
        std::abort();
      },
      ::testing::ExitedWithCode(1), "");
}
