/*
 * Forwards sound requests to numbered slots in the operation table of one shared interface
 * pointer, and writes the installation's details to the registry when sound shuts down. LoadAudio
 * has to run first because it fills that pointer; before it, and again after ShutdownAudio clears
 * it, the play and volume calls fall through without effect. ShutdownAudio then hands the window
 * title and the program's path to WriteInstallInfo, which does not need the engine and takes both
 * as plain text.
 */
#include "core/Audio.h"

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <string>

#include "core/ConfigData.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "platform/Files.h"
#include "platform/Library.h"
#include "platform/Registry.h"
#include "platform/Time.h"

namespace {

SonexInterface* g_pAudio = nullptr;

constexpr char kInstallKey[] = "SoftWare\\tevo\\Vorel";
constexpr char kLoaderName[] = "Vorel.exe";

// The size passed includes the terminating zero, as REG_SZ data requires. The result is dropped,
// so one value that fails does not stop the ones after it.
void SetText(HKEY key, const char* name, const std::string& value) {
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1));
}

// The installation root: the path cut just after the separator before a "data" folder, or
// empty when the path has none. Both separators count, since paths here use either.
std::string InstallRoot(const std::string& path) {
  // A match takes six characters, two separators around four letters, so this bound keeps path[i +
  // 5] inside the text and a shorter path skips the loop.
  for (std::size_t i = 0; i + 6 <= path.size(); ++i) {
    const bool opens = path[i] == '\\' || path[i] == '/';
    const bool closes = path[i + 5] == '\\' || path[i + 5] == '/';
    // The first match wins, and case is ignored: "C:\Game\Data\x.exe" matches at i = 7 and gives
    // "C:\Game\". A folder such as "database" fails because no separator follows its fourth
    // letter.
    if (opens && closes && strncasecmp(path.c_str() + i + 1, "data", 4) == 0) return path.substr(0, i + 1);
  }
  return {};
}

}  // namespace

SonexInterface* GetAudioInterface() { return g_pAudio; }

bool LoadAudio(HWND mainWindow) {
  TRACE_SCOPE("LoadAudio");
  // A repeated call answers true without loading again. A null window answers false and changes
  // nothing, so a later call can still succeed.
  if (g_pAudio != nullptr || mainWindow == nullptr) return g_pAudio != nullptr;
  // The library stays loaded for the whole run.
  HMODULE library = LoadLibraryA(kSonexLibrary);
  if (library == nullptr) return false;
  auto factory = reinterpret_cast<SonexFactory>(GetProcAddress(library, kSonexFactoryName));
  if (factory == nullptr) return false;
  // The pointer must be stored before the initialise call, since CallAudioSlot fetches it through
  // GetAudioInterface. When the factory gives null, that call is skipped and the result is false.
  g_pAudio = factory(kSonexInterfaceName, 0);
  CallAudioSlot<SonexInitialiseFn>(kSonexInitialise, static_cast<const char*>(kBasePath), mainWindow);
  return g_pAudio != nullptr;
}

void ApplyAudioVolumes(const CConfigData& settings) {
  TRACE_SCOPE("ApplyAudioVolumes");
  CallAudioSlot<SonexSetSettingFn>(kSonexSetSetting, 0, settings.m_bSound ? 1 : 0);
  CallAudioSlot<SonexSetSettingFn>(kSonexSetSetting, 1, settings.m_nSoundVol);
  CallAudioSlot<SonexSetSettingFn>(kSonexSetSetting, 2, settings.m_bMusicOn ? 1 : 0);
  CallAudioSlot<SonexSetSettingFn>(kSonexSetSetting, 3, settings.m_nMusicVol);
}

void PlayGroupSound(int group, int sound) {
  CallAudioSlot<SonexPlaySoundFn>(kSonexPlaySound, group, sound, 1, 0, 1, 6, 0);
}

void PlayInterfaceSound(int sound) { PlayGroupSound(1, sound); }

void PlayPositionedSound(int kind, int sound, int listenerX, int listenerY, int sourceX, int sourceY) {
  // The engine takes both x values and then both y values, while the parameters here come tile by
  // tile. A listener at (10, 20) and a source at (13, 24) are passed as 10, 13, 20, 24.
  CallAudioSlot<SonexPlayPositionedFn>(kSonexPlayPositioned, kind, sound, listenerX, sourceX, listenerY, sourceY, 0, 0, 1,
                                       0);
}

void PlayFigureSound(int kind, int sound, int listenerX, int listenerY, int sourceX, int sourceY, bool own) {
  CallAudioSlot<SonexPlayPositionedFn>(kSonexPlayPositioned, kind, sound, listenerX, sourceX, listenerY, sourceY,
                                       own ? 1 : 0, 1, 1, 0);
}

void StopMapMusic() { CallAudioSlot<SonexStopMapMusicFn>(kSonexStopMapMusic); }

bool PlaySoundNumber(int number) {
  TRACE_SCOPE("PlaySoundNumber");
  // The first 0 is the fallback answer, not an argument for the engine, so a missing interface
  // counts as a failed play.
  if (CallAudioSlotResult<SonexPlayNumberFn>(kSonexPlayNumber, 0, number, 0, 0, 0, 0, 0) != 0) return true;
  CallAudioSlot<SonexStopFn>(kSonexStop, 0);
  return false;
}

void SetMusicOverride(const char* file) { CallAudioSlot<SonexSetMusicOverrideFn>(kSonexSetMusicOverride, file); }

void PlayFileSound(const char* file, int a, int b) { CallAudioSlot<SonexPlayFileFn>(kSonexPlayFile, file, a, b); }

void PlayMusic(int channel, const char* file, int fadeMs) {
  CallAudioSlot<SonexPlayMusicFn>(kSonexPlayMusic, channel, file, fadeMs);
}

void UpdateAudio() { CallAudioSlot<SonexUpdateFn>(kSonexUpdate); }

void PauseAllSound() { CallAudioSlot<SonexPauseAllFn>(kSonexPauseAll); }

void ResumeAllSound() { CallAudioSlot<SonexResumeAllFn>(kSonexResumeAll); }

void ShutdownAudio(const char* windowTitle) {
  TRACE_SCOPE("ShutdownAudio");
  // Release goes first because the slot call needs the pointer that the next line clears.
  CallAudioSlot<SonexReleaseFn>(kSonexRelease);
  g_pAudio = nullptr;
  // Zero filled, so a failed path lookup hands on an empty path, and the values derived from the
  // root are then left as they were.
  char path[1025] = {};
  GetModuleFileNameA(nullptr, path, sizeof(path));
  WriteInstallInfo(windowTitle, path);
}

bool WriteInstallInfo(const char* windowTitle, const char* executablePath) {
  TRACE_SCOPE("WriteInstallInfo");
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kInstallKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }

  // "<name>-<version name>-<letter><version>": both version values only with two dashes.
  const char* afterFirst = windowTitle ? std::strchr(windowTitle, '-') : nullptr;
  // A title "Vorel-Spring-V1021" gives the name "Spring" and the version "1021". With fewer than
  // two dashes, both values keep what an earlier run stored.
  if (afterFirst != nullptr) {
    ++afterFirst;
    if (const char* second = std::strchr(afterFirst, '-')) {
      SetText(key, "CurrentVersionName", std::string(afterFirst, second));
      // The version starts after the dash and one letter; a title ending early gives none.
      const std::size_t rest = std::strlen(second);
      // rest counts the dash itself, so below 2 the offset of 2 would point past the terminating
      // zero.
      SetText(key, "CurrentVersion", rest >= 2 ? std::string(second + 2) : std::string());
    }
  }

  // A null path becomes an empty text, and a longer one is cut to 1024 characters.
  const std::string path(executablePath ? executablePath : "", 0, 1024);
  SetText(key, "MainProg", path);
  const std::string root = InstallRoot(path);
  if (!root.empty()) {
    SetText(key, "Path", root);
    SetText(key, "VorelPath", root);
    SetText(key, "Loader", root + kLoaderName);
  }

  char homePage[256];
  GetGameConfigString(GameKey::HomePage, homePage, sizeof(homePage), GameDefault::HomePage);
  SetText(key, "HomePage", homePage);
  SetText(key, "Description", "");

  SYSTEMTIME now{};
  GetLocalTime(&now);
  char lastRun[64];
  std::snprintf(lastRun, sizeof(lastRun), "%4d-%02d-%02d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
  const std::string lastRunText(lastRun);
  const bool written = RegSetValueExA(key, "LastRunTime", 0, REG_SZ, reinterpret_cast<const BYTE*>(lastRunText.c_str()),
                                      static_cast<DWORD>(lastRunText.size() + 1)) == ERROR_SUCCESS;
  RegCloseKey(key);
  return written;
}
