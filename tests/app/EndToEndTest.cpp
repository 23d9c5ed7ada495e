// The real client on the sample installation in a real X server (Xvfb): two instances start,
// count themselves in the shared instance block, hide the one that lost the focus, and close
// through the desktop's close request with exit code 0, the shutdown steps in order and an
// empty exception log.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Install.h"
#include "XSession.h"
#include "core/ShareMem.h"
#include "platform/SharedMemory.h"
#include "support/KitCache.h"
#include "support/KitInstall.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;
using namespace xsession;

namespace {

constexpr int kStartTimeoutMs = 60000;

std::vector<std::string> ShutdownSteps(const fs::path& log) {
  std::ifstream in(log);
  std::vector<std::string> steps;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("shutdown: ", 0) == 0) steps.push_back(line.substr(10));
  }
  return steps;
}

// The clients' instance block, mapped so that single fields can be read and written while
// the clients update the others.
class CInstanceBlockView {
 public:
  CInstanceBlockView() {
    mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, CShareMem::kBlockSize,
                                  CShareMem::kDefaultName);
    if (mapping_) view_ = static_cast<ShareMemBlock*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  }
  ~CInstanceBlockView() {
    if (view_) UnmapViewOfFile(view_);
    if (mapping_) CloseHandle(mapping_);
  }
  CInstanceBlockView(const CInstanceBlockView&) = delete;
  CInstanceBlockView& operator=(const CInstanceBlockView&) = delete;

  bool IsValid() const { return view_ != nullptr; }
  DWORD Instances() const { return __atomic_load_n(&view_->dwInstanceCount, __ATOMIC_SEQ_CST); }
  DWORD Minimised() const { return __atomic_load_n(&view_->dwMinimisedCount, __ATOMIC_SEQ_CST); }
  DWORD FocusTick() const { return __atomic_load_n(&view_->dwFocusTick, __ATOMIC_SEQ_CST); }
  void SetFocusTick(DWORD tick) { __atomic_store_n(&view_->dwFocusTick, tick, __ATOMIC_SEQ_CST); }

 private:
  HANDLE mapping_ = nullptr;
  ShareMemBlock* view_ = nullptr;
};

}  // namespace

TEST(EndToEndTest, ClientStartsDrawsHidesTheUnfocusedInstanceAndShutsDownInOrder) {
  if (!fs::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
  const fs::path client = testpaths::BinaryDir() / "src" / "vorel";
  ASSERT_TRUE(fs::exists(client)) << client;

  TempInstall install;
  ASSERT_TRUE(kitcache::Write(install.Root(), KitInstall::kDataKit));
  ASSERT_TRUE(datakit::WriteSampleInstall(install.Root(), client));
  install.Write("lsan.supp", "leak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2\n");

  std::unique_ptr<CChild> xvfb;
  const int display = StartXvfb(xvfb);
  ASSERT_GE(display, 0) << "Xvfb did not start";

  CInstanceBlockView shared;
  ASSERT_TRUE(shared.IsValid());
  ASSERT_EQ(shared.Instances(), 0u) << "another client is running";

  const auto env = ClientEnvironment(display, install.Root());
  const fs::path bin = install.Root() / "bin";
  CChild first({(bin / "vorel").string()}, env, bin, install.Root() / "first.log");
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(WaitFor([&] { return shared.Instances() == 1; }, kStartTimeoutMs));
  sleep(2);  // a few seconds of frames
  ASSERT_TRUE(first.Running());

  CChild second({(bin / "vorel").string()}, env, bin, install.Root() / "second.log");
  ASSERT_TRUE(second.Started());
  ASSERT_TRUE(WaitFor([&] { return shared.Instances() == 2; }, kStartTimeoutMs));

  // Another instance holds the focus (the desktop may still hand the focus to a client while
  // it starts, so the tick is set again whenever a client took it back): every instance still
  // shown hides itself in its next frame, and the shared block counts them as minimised.
  constexpr DWORD kForeignFocusTick = 0xFEEDF00D;
  EXPECT_TRUE(WaitFor(
      [&] {
        if (shared.FocusTick() != kForeignFocusTick) shared.SetFocusTick(kForeignFocusTick);
        return shared.Minimised() == 2;
      },
      kStartTimeoutMs))
      << "minimised " << shared.Minimised();

  // The desktop asks both windows to close.
  first.Signal(SIGTERM);
  EXPECT_EQ(first.WaitExit(kExitTimeoutMs), 0);
  second.Signal(SIGTERM);
  EXPECT_EQ(second.WaitExit(kExitTimeoutMs), 0);

  const std::vector<std::string> expected = {
      "main window minimised", "messenger stopped", "light map",      "weather",          "main input queue",
      "chat input queue",      "root window",       "network layer",  "map grid",         "game-control object",
      "texture manager",       "font cache",        "renderer",       "sine table",       "cosine table",
      "static game data",      "blank cursor",      "resource reader", "game-data object", "audio interface",
      "profiler",              "quit posted",       "instance count",
  };
  EXPECT_EQ(ShutdownSteps(install.Root() / "first.log"), expected);
  EXPECT_EQ(ShutdownSteps(install.Root() / "second.log"), expected);
  EXPECT_EQ(install.Read("exception.log"), "");

  EXPECT_EQ(shared.Instances(), 0u);
  EXPECT_EQ(shared.Minimised(), 0u);
}
