// The stand-in audio library, loaded as the client loads the engine: its log holds what the
// client asked of it.
#pragma once

#include <cstdint>
#include <string>

#include "core/Audio.h"
#include "platform/companions/Sonex.h"
#include "support/CompanionFixture.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>

class FakeAudio {
 public:
  FakeAudio() : config_(install_) {
    InstallFakeLibrary(install_, "Sonex", "Sonex");
    EXPECT_TRUE(LoadAudio(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x99))));
    Take();
  }
  ~FakeAudio() { ShutdownAudio("test"); }
  FakeAudio(const FakeAudio&) = delete;
  FakeAudio& operator=(const FakeAudio&) = delete;
  // What was asked since the last look.
  std::string Take() {
    using LogFn = const char* (*)();
    using ClearFn = void (*)();
    const auto log = FakeEntry<LogFn>(kSonexLibrary, "FakeSonex_Log");
    const auto clear = FakeEntry<ClearFn>(kSonexLibrary, "FakeSonex_Clear");
    if (log == nullptr || clear == nullptr) return "(no fake library)";
    std::string asked = log();
    clear();
    return asked;
  }

 private:
  TempInstall install_;
  ScopedConfigDir config_;
};
