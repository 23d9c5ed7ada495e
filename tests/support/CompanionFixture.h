// Helpers of the core tests: fake companion libraries placed in a scratch installation, and
// a private folder for the user's settings (the registry file) while a test runs.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Library.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

// Links the fake library lib<fake>.so into the installation's working folder as
// lib<asName>.so, where LoadLibraryA("<asName>.dll") finds it.
inline void InstallFakeLibrary(const TempInstall& install, const std::string& fake, const std::string& asName) {
  std::filesystem::create_symlink(testpaths::FakelibDir() / ("lib" + fake + ".so"),
                                  install.Root() / "bin" / ("lib" + asName + ".so"));
}

// An entry of a fake library that the working folder holds. The test's own load is never
// freed: a test may read the fake's log before the client loads the library or after it has
// let it go, and the entry must stay callable for the rest of the process.
template <typename Fn>
Fn FakeEntry(const char* dllName, const char* entry) {
  HMODULE module = LoadLibraryA(dllName);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Fn>(GetProcAddress(module, entry));
}

// Points the user's settings folder (and with it the registry file) at the installation.
class ScopedConfigDir {
 public:
  explicit ScopedConfigDir(const TempInstall& install) {
    if (const char* old = std::getenv("VOREL_CONFIG_DIR")) previous_ = old, hadPrevious_ = true;
    setenv("VOREL_CONFIG_DIR", (install.Root() / "config").c_str(), 1);
  }
  ~ScopedConfigDir() {
    if (hadPrevious_) {
      setenv("VOREL_CONFIG_DIR", previous_.c_str(), 1);
    } else {
      unsetenv("VOREL_CONFIG_DIR");
    }
  }
  ScopedConfigDir(const ScopedConfigDir&) = delete;
  ScopedConfigDir& operator=(const ScopedConfigDir&) = delete;

 private:
  std::string previous_;
  bool hadPrevious_ = false;
};
