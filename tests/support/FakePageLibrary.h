// The stand-in browser-control library (tests/fakelibs/PageView.cpp) installed where the client
// looks for its page library, with the main window and instance handles a page is created over,
// for the tests that open web windows. The client keeps the library once it has loaded it, so
// the pages of a process are numbered across tests: a test speaks of the pages made since its
// FakePageLibrary was made (1 the first), and reads what each was asked through the fake's log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Process.h"
#include "platform/companions/PageView.h"
#include "support/CompanionFixture.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

class FakePageLibrary {
 public:
  explicit FakePageLibrary(const TempInstall& install) : savedWindow_(g_hMainWnd), savedInstance_(g_hInstance) {
    Install(install.Root() / "bin");
    first_ = Count();
  }
  ~FakePageLibrary() {
    g_hMainWnd = savedWindow_;
    g_hInstance = savedInstance_;
  }
  // For a fixture that cannot hold the object: the library in the working folder (the running
  // installation's), and the stand-in handles until Remove().
  static void InstallHere() { Install(std::filesystem::current_path()); }
  static void Remove() {
    if (g_hMainWnd == kWindow) g_hMainWnd = nullptr;
    if (g_hInstance == kInstance) g_hInstance = nullptr;
  }
  FakePageLibrary(const FakePageLibrary&) = delete;
  FakePageLibrary& operator=(const FakePageLibrary&) = delete;

  // The pages made since this object.
  int Made() const { return Count() - first_; }
  // What page `page` (1: the first made since this object) was asked, in order: "op(values)".
  std::vector<std::string> Ops(int page) const {
    const std::string mark = "#" + std::to_string(first_ + page) + "(";
    const std::string log = Log();
    std::vector<std::string> ops;
    for (std::size_t start = 0, end; (end = log.find(");", start)) != std::string::npos; start = end + 2) {
      const std::string entry = log.substr(start, end + 1 - start);
      const std::size_t at = entry.find(mark);
      if (at != std::string::npos && entry.find('#') == at) ops.push_back(entry.substr(0, at) + entry.substr(at + mark.size() - 1));
    }
    return ops;
  }
  // The page's finished load with `text`, a watched value, its notice and a call of a declared
  // name, as the library reports them; false when the page is gone (or watches no such event).
  bool Loaded(int page, const char* text) const { return Call<int (*)(int, const char*)>("FakePageView_Loaded", page, text); }
  bool Value(int page, const char* event, const char* value) const {
    return Call<int (*)(int, const char*, const char*)>("FakePageView_Value", page, event, value);
  }
  bool Notify(int page) const { return Call<int (*)(int)>("FakePageView_Notify", page); }
  bool External(int page, const char* name, const char* value) const {
    return Call<int (*)(int, const char*, const char*)>("FakePageView_External", page, name, value);
  }

  static std::string Log() {
    auto log = FakeEntry<const char* (*)()>(kPageViewLibrary, "FakePageView_Log");
    return log != nullptr ? log() : "(no fake library)";
  }

 private:
  static inline const HWND kWindow = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234));
  static inline const HINSTANCE kInstance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x5678));

  static void Install(const std::filesystem::path& bin) {
    std::error_code ignored;
    if (!std::filesystem::exists(bin / "libpageview.so", ignored)) {
      std::filesystem::create_symlink(testpaths::FakelibDir() / "libPageView.so", bin / "libpageview.so");
    }
    if (g_hMainWnd == nullptr) g_hMainWnd = kWindow;
    if (g_hInstance == nullptr) g_hInstance = kInstance;
  }
  static int Count() {
    auto count = FakeEntry<int (*)()>(kPageViewLibrary, "FakePageView_PageCount");
    return count != nullptr ? count() : 0;
  }
  template <typename Fn, typename... Args>
  bool Call(const char* entry, int page, Args... args) const {
    Fn fn = FakeEntry<Fn>(kPageViewLibrary, entry);
    return fn != nullptr && fn(first_ + page, args...) != 0;
  }

  HWND savedWindow_;
  HINSTANCE savedInstance_;
  int first_ = 0;
};
