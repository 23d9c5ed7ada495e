// The real client on the sample installation in a real X server (Xvfb): two instances start,
// count themselves in the shared instance block, hide the one that lost the focus, and close
// through the desktop's close request with exit code 0, the shutdown steps in order and an
// empty exception log.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Install.h"
#include "core/ShareMem.h"
#include "platform/SharedMemory.h"
#include "support/TempDir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr char kXvfb[] = "/usr/bin/Xvfb";
constexpr int kStartTimeoutMs = 60000;
constexpr int kExitTimeoutMs = 60000;
constexpr useconds_t kPollMicroseconds = 50000;

long long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// A child process started with posix_spawn; killed and reaped when still running at the end.
class CChild {
 public:
  CChild(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& workDir,
         const fs::path& output, int passFd = -1, int passAs = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    if (!output.empty()) {
      posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, passAs);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> vars;
    for (const std::string& var : env) vars.push_back(const_cast<char*>(var.c_str()));
    vars.push_back(nullptr);
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), vars.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~CChild() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  CChild(const CChild&) = delete;
  CChild& operator=(const CChild&) = delete;

  bool Started() const { return pid_ > 0; }
  bool Running() {
    if (exited_) return false;
    exited_ = waitpid(pid_, &status_, WNOHANG) == pid_;
    return !exited_;
  }
  void Signal(int signalNumber) const { kill(pid_, signalNumber); }
  // The exit code, or -1 when the process did not end in time or ended by a signal.
  int WaitExit(int timeoutMs) {
    const long long end = NowMs() + timeoutMs;
    while (Running() && NowMs() < end) usleep(kPollMicroseconds);
    if (!exited_) return -1;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
};

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  const long long end = NowMs() + timeoutMs;
  while (!condition()) {
    if (NowMs() >= end) return false;
    usleep(kPollMicroseconds);
  }
  return true;
}

// Starts Xvfb on a display number it picks itself and answers that number, or -1.
int StartXvfb(std::unique_ptr<CChild>& server) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  server = std::make_unique<CChild>(
      std::vector<std::string>{kXvfb, "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
      std::vector<std::string>{}, fs::path{}, fs::path{"/dev/null"}, pipeFds[1], 3);
  close(pipeFds[1]);
  std::string number;
  pollfd readable{pipeFds[0], POLLIN, 0};
  char c = 0;
  while (server->Started() && poll(&readable, 1, 20000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeFds[0]);
  return number.empty() ? -1 : std::stoi(number);
}

std::vector<std::string> ClientEnvironment(int display, const fs::path& root) {
  std::vector<std::string> env;
  for (char** var = environ; *var != nullptr; ++var) {
    const std::string text = *var;
    for (const char* dropped : {"VOREL_HEADLESS=", "DISPLAY=", "LSAN_OPTIONS=", "VOREL_CONFIG_DIR="}) {
      if (text.rfind(dropped, 0) == 0) goto next;
    }
    env.push_back(text);
  next:;
  }
  env.push_back("DISPLAY=:" + std::to_string(display));
  env.push_back("VOREL_DEBUG=1");
  env.push_back("VOREL_CONFIG_DIR=" + (root / "config").string());
  // The desktop libraries below SDL keep a few blocks until exit; the client's own are checked.
  env.push_back("LSAN_OPTIONS=suppressions=" + (root / "lsan.supp").string() + ":print_suppressions=0");
  return env;
}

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
  const fs::path client = fs::path(VOREL_BINARY_DIR) / "src" / "vorel";
  ASSERT_TRUE(fs::exists(client)) << client;

  TempInstall install;
  ASSERT_TRUE(datakit::AssembleSampleInstallation(install.Root(), client));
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
      "main window minimised", "light map",       "weather",            "main input queue",   "chat input queue",
      "root window",           "network layer",         "map grid",        "game-control object", "texture manager",
      "font cache",            "renderer",        "sine table",          "cosine table",
      "static game data",      "blank cursor",    "resource reader",     "game-data object",
      "audio interface",       "profiler",        "quit posted",         "instance count",
  };
  EXPECT_EQ(ShutdownSteps(install.Root() / "first.log"), expected);
  EXPECT_EQ(ShutdownSteps(install.Root() / "second.log"), expected);
  EXPECT_EQ(install.Read("exception.log"), "");

  EXPECT_EQ(shared.Instances(), 0u);
  EXPECT_EQ(shared.Minimised(), 0u);
}
