/*
 * Checks the client's side of the audio bridge: what callers see when the library is absent or
 * lacks its factory, what a present library receives, and which install values land in the
 * registry. A fake library records the calls that reach it as one text; a test empties that log,
 * makes its calls and compares the whole string, so an extra, lost or reordered call shows.
 * Registry results are read back as text through a helper that also names the failures.
 */
#include "core/Audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/ConfigData.h"
#include "platform/Registry.h"
#include "platform/System.h"
#include "support/CompanionFixture.h"

namespace {

using LogFn = const char* (*)();
using ClearFn = void (*)();

const HWND kMainWindow = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234));

// Answers a visible text when the fake is not loaded, so a comparison with an empty log fails
// instead of passing by accident.
std::string SonexLog() {
  LogFn log = FakeEntry<LogFn>(kSonexLibrary, "FakeSonex_Log");
  return log ? log() : "(no fake library)";
}

void ClearSonexLog() {
  if (ClearFn clear = FakeEntry<ClearFn>(kSonexLibrary, "FakeSonex_Clear")) clear();
}

// Tells three outcomes apart: no key, no such value, and a value that is there but empty, which
// comes back as an empty string. The tests need the last difference: Description is written empty,
// while CurrentVersion may not be written at all.
std::string RegistryText(const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SoftWare\\tevo\\Vorel", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return "(no key)";
  char value[1100] = {};
  DWORD size = sizeof(value);
  DWORD type = 0;
  const LSTATUS status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? std::string(value) : "(missing)";
}

// Has no checks of its own: its callers have no interface, so it is enough that every call
// returns. Slots -1 and 1000 try an index below the table and one far beyond it.
void PlayEverything() {
  CConfigData settings;
  ApplyAudioVolumes(settings);
  PlayInterfaceSound(4);
  PauseAllSound();
  ResumeAllSound();
  CallAudioSlot<SonexReleaseFn>(-1);
  CallAudioSlot<SonexReleaseFn>(1000);
}

}  // namespace

TEST(Audio, WithoutTheLibraryEveryCallIsSkipped) {
  TempInstall install;
  ScopedConfigDir config(install);
  EXPECT_FALSE(LoadAudio(kMainWindow));
  EXPECT_EQ(GetAudioInterface(), nullptr);
  PlayEverything();
  ShutdownAudio("晴岚国度-v3.0.0.10");
  EXPECT_EQ(GetAudioInterface(), nullptr);
}

// The child turns the outcome into its exit code: 0 only if the load failed and left no interface.
// A crash inside PlayEverything ends it differently and fails the test as well.
TEST(Audio, ALibraryWithoutTheFactoryLeavesTheClientSilent) {
  // In a child process: the stand-in stays loaded under the audio library's name, and must
  // not meet the other tests.
  EXPECT_EXIT(
      {
        TempInstall install;
        InstallFakeLibrary(install, "KVIdent", "Sonex");
        const bool loaded = LoadAudio(kMainWindow);
        PlayEverything();
        std::exit(!loaded && GetAudioInterface() == nullptr ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Audio, CallsAndValuesReachThePresentLibrary) {
  TempInstall install;
  ScopedConfigDir config(install);
  InstallFakeLibrary(install, "Sonex", "Sonex");
  ClearSonexLog();

  EXPECT_FALSE(LoadAudio(nullptr)) << "no main window, no audio";
  EXPECT_EQ(SonexLog(), "");
  ASSERT_TRUE(LoadAudio(kMainWindow));
  EXPECT_TRUE(LoadAudio(kMainWindow));  // only one interface is ever created
  // Two loads succeeded, yet there is one create and one init.
  EXPECT_EQ(SonexLog(), "create;init(../,0x1234);");

  ClearSonexLog();
  CConfigData settings;
  // Four different values, so that a swapped setting shows: 33 must arrive as set(1,33) and 44 as
  // set(3,44).
  settings.m_bSound = 0;
  settings.m_nSoundVol = 33;
  settings.m_bMusicOn = 1;
  settings.m_nMusicVol = 44;
  ApplyAudioVolumes(settings);
  PlayInterfaceSound(8);
  PauseAllSound();
  ResumeAllSound();
  PlayMusic(0, "menu.ogg", 1000);
  UpdateAudio();
  CallAudioSlot<SonexReleaseFn>(2);   // an empty slot of the table
  CallAudioSlot<SonexReleaseFn>(24);  // beyond the table
  EXPECT_EQ(SonexLog(),
            "set(0,0);set(1,33);set(2,1);set(3,44);play(1,8,1,0,1,6,0);pause;resume;music(0,menu.ogg,1000);update;");

  ClearSonexLog();
  ShutdownAudio("晴岚国度-v3.0.0.10");
  EXPECT_EQ(GetAudioInterface(), nullptr);
  PauseAllSound();
  EXPECT_EQ(SonexLog(), "release;") << "after the shutdown nothing reaches the library";
  EXPECT_NE(RegistryText("LastRunTime"), "(missing)") << "the shutdown writes the install information";
}

TEST(WriteInstallInfo, WritesTheRootOnlyWhenThePathHasADataFolder) {
  TempInstall install;
  ScopedConfigDir config(install);
  ASSERT_TRUE(WriteInstallInfo("晴岚国度-v3.0.0.10", "/opt/vorel/Data/bin/vorel"));
  EXPECT_EQ(RegistryText("MainProg"), "/opt/vorel/Data/bin/vorel");
  // Path is the part before the Data folder with its slash, and Loader appends the program name to
  // it.
  EXPECT_EQ(RegistryText("Path"), "/opt/vorel/");
  EXPECT_EQ(RegistryText("VorelPath"), "/opt/vorel/");
  EXPECT_EQ(RegistryText("Loader"), "/opt/vorel/Vorel.exe");
  EXPECT_EQ(RegistryText("HomePage"), "http://www.vorel.example/");
  EXPECT_EQ(RegistryText("Description"), "");
  EXPECT_EQ(RegistryText("CurrentVersion"), "(missing)") << "the title has only one dash";
  const std::string lastRun = RegistryText("LastRunTime");
  // The time itself changes with each run, so only the length and two separators are checked.
  ASSERT_EQ(lastRun.size(), 19u) << lastRun;
  EXPECT_EQ(lastRun[4], '-');
  EXPECT_EQ(lastRun[13], ':');

  TempInstall other;
  ScopedConfigDir otherConfig(other);
  other.Write("data/game.ini", "[Config]\nHomePage=http://home.example/\n");
  ASSERT_TRUE(WriteInstallInfo("晴岚国度-v3.0.0.10", "C:\\Games\\Vorel\\database\\vorel.exe"));
  EXPECT_EQ(RegistryText("Path"), "(missing)") << "\"database\" is not a data folder";
  EXPECT_EQ(RegistryText("Loader"), "(missing)");
  EXPECT_EQ(RegistryText("HomePage"), "http://home.example/");
}

// The title splits at its dashes: the second field is the name, and the third loses its first
// character to become the version, so R3.1 gives 3.1.
TEST(WriteInstallInfo, VersionValuesComeFromATitleWithTwoDashes) {
  const struct {
    const char* title;
    const char* name;
    const char* version;
  } cases[] = {
      {"晴岚国度-Vorel-R3.1", "Vorel", "3.1"},
      {"A-B-", "B", ""},  // nothing after the dash: no version, and nothing read beyond the title
      {"A--Rx", "", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    TempInstall install;
    ScopedConfigDir config(install);
    ASSERT_TRUE(WriteInstallInfo(c.title, "/x/vorel"));
    EXPECT_EQ(RegistryText("CurrentVersionName"), c.name);
    EXPECT_EQ(RegistryText("CurrentVersion"), c.version);
  }
}
