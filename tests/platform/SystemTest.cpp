/*
 * Checks the Win32 system calls against facts of the running host: memory figures, kernel release,
 * the per-thread error code and the choice of config folder. Host values differ between machines,
 * so the memory test compares figures with each other instead of with constants.
 */
#include "platform/System.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

TEST(System, MemoryStatusIsConsistent) {
  MEMORYSTATUS status{};
  GlobalMemoryStatus(&status);
  EXPECT_EQ(status.dwLength, sizeof(MEMORYSTATUS));
  EXPECT_GT(status.dwTotalPhys, 0u);
  EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
  EXPECT_LE(status.dwMemoryLoad, 100u);
  // The page file total includes physical memory, so it cannot be smaller, even on a host without
  // swap.
  EXPECT_GE(status.dwTotalPageFile, status.dwTotalPhys);
  EXPECT_LE(status.dwAvailPageFile, status.dwTotalPageFile);
  EXPECT_GT(status.dwTotalVirtual, 0u);
  EXPECT_LE(status.dwAvailVirtual, status.dwTotalVirtual);
}

TEST(System, VersionComesFromTheKernelRelease) {
  OSVERSIONINFOA info{};
  EXPECT_FALSE(GetVersionExA(&info));  // the size must be filled in
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  info.dwOSVersionInfoSize = sizeof(info);
  ASSERT_TRUE(GetVersionExA(&info));
  utsname names{};
  ASSERT_EQ(::uname(&names), 0);
  // The closing dot makes the prefix exact: "6.1." does not match a release such as "6.10.3",
  // which "6.1" would.
  const std::string expected = std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion) + ".";
  EXPECT_EQ(std::string(names.release).rfind(expected, 0), 0u) << names.release;
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
}

TEST(System, LastErrorBelongsToTheThread) {
  SetLastError(ERROR_ALREADY_EXISTS);
  // Starts at 1 so that the expected ERROR_SUCCESS, which is 0, must have been stored by the
  // thread.
  DWORD seenByOther = 1;
  std::thread([&seenByOther] {
    seenByOther = GetLastError();
    SetLastError(ERROR_FILE_NOT_FOUND);
  }).join();
  EXPECT_EQ(seenByOther, ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  // Copies the old value, since setenv may invalidate the getenv pointer. The name is kept as a
  // bare pointer and has to outlive the object, as string literals do.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(System, ConfigFolderFollowsTheEnvironment) {
  {
    // VOREL_CONFIG_DIR wins over XDG_CONFIG_HOME and is used as it stands; the fallbacks below
    // append a vorel folder.
    ScopedEnv config("VOREL_CONFIG_DIR", "/tmp/cfg");
    ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/xdg");
    EXPECT_EQ(platform::UserConfigDir(), "/tmp/cfg");
  }
  {
    ScopedEnv config("VOREL_CONFIG_DIR", nullptr);
    ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/xdg");
    EXPECT_EQ(platform::UserConfigDir(), "/tmp/xdg/vorel");
  }
  {
    ScopedEnv config("VOREL_CONFIG_DIR", nullptr);
    ScopedEnv xdg("XDG_CONFIG_HOME", "relative");  // not absolute: ignored
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(platform::UserConfigDir(), "/home/player/.config/vorel");
  }
}

}  // namespace
