/*
 * Reads and writes the settings through the profile functions, with each file described by a path
 * format and a section name. The public accessors pick a file and pass on to the shared
 * ReadString, ReadInt and WriteString, which open nothing themselves and cache nothing, so each
 * call goes back to the profile functions. ReadStartupSettings uses these accessors to turn the
 * text values into flags and numbers for the live settings record.
 */
#include "core/Settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/ConfigData.h"
#include "core/Trace.h"
#include "platform/Profile.h"

namespace {

constexpr char kConfigSection[] = "Config";
constexpr char kConfigExSection[] = "ConfigEx";

// The format takes kBasePath for its "%s"; config.ini becomes "../data/config.ini", relative to
// the working folder.
struct SettingsFile {
  const char* format;
  const char* section;
};
constexpr SettingsFile kConfigFile = {"%sdata/config.ini", kConfigSection};
constexpr SettingsFile kGameFile = {"%sdata/game.ini", kConfigSection};
constexpr SettingsFile kConfigExFile = {"%sdata/HDConfig.dat", kConfigExSection};

std::string FilePath(const SettingsFile& file) {
  char path[256];
  std::snprintf(path, sizeof(path), file.format, kBasePath);
  return path;
}

// The default is copied into the buffer before the lower-casing, so it comes back in lower case
// too: "Auto" gives "auto". The answer is false for an empty result, and also for a null or
// zero-sized buffer, which is left untouched.
bool ReadString(const SettingsFile& file, const char* key, char* buffer, DWORD size, const char* defaultValue) {
  if (buffer == nullptr || size == 0) return false;
  const DWORD read = GetPrivateProfileStringA(file.section, key, defaultValue ? defaultValue : "", buffer, size, FilePath(file).c_str());
  GbkToLower(buffer);
  return read > 0;
}

UINT ReadInt(const SettingsFile& file, const char* key, int defaultValue) {
  return GetPrivateProfileIntA(file.section, key, defaultValue, FilePath(file).c_str());
}

BOOL WriteString(const SettingsFile& file, const char* key, const char* text) {
  return WritePrivateProfileStringA(file.section, key, text, FilePath(file).c_str());
}

// An on/off value of config.ini compared as a whole with "yes" (or "no").
bool ConfigIs(const char* key, const char* defaultValue, const char* expected) {
  char value[64];
  GetConfigString(key, value, sizeof(value), defaultValue);
  // Whole-text comparison: an empty or unknown value equals neither "yes" nor "no", and which of
  // the two a caller tests decides how it counts.
  return std::strcmp(value, expected) == 0;
}
bool ConfigYes(const char* key, const char* defaultValue) { return ConfigIs(key, defaultValue, "yes"); }
// A switch stored either as "yes"/"no" or as a number (the settings dialog writes "1"/"0").
bool ConfigOn(const char* key, const char* defaultValue) {
  char value[64];
  GetConfigString(key, value, sizeof(value), defaultValue);
  if (std::strcmp(value, "yes") == 0) return true;
  char* end = nullptr;
  const long number = std::strtol(value, &end, 10);
  // The number must take up the whole value: "1" is on, while "0", "no", "1x" and an empty value
  // are off.
  return end != value && *end == '\0' && number != 0;
}

BYTE Flag(bool on) { return on ? 1 : 0; }

}  // namespace

void GbkToLower(char* text) {
  if (text == nullptr) return;
  for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p != '\0'; ++p) {
    // Bytes from 0x81 up are taken as the first half of a pair, and the loop steps over both
    // halves.
    if (*p >= 0x81) {
      // A first half with nothing after it ends the walk; stepping on would jump over the
      // terminator and run past the text.
      if (p[1] == '\0') break;
      ++p;  // the second byte of a double-byte character may look like a capital letter
    } else if (*p >= 'A' && *p <= 'Z') {
      *p = static_cast<unsigned char>(*p - 'A' + 'a');
    }
  }
}

bool GetConfigString(const char* key, char* buffer, DWORD size, const char* defaultValue) {
  TRACE_SCOPE("GetConfigString");
  return ReadString(kConfigFile, key, buffer, size, defaultValue);
}

UINT GetConfigInt(const char* key, int defaultValue) {
  TRACE_SCOPE("GetConfigInt");
  return ReadInt(kConfigFile, key, defaultValue);
}

BOOL SetConfigString(const char* key, const char* text) {
  TRACE_SCOPE("SetConfigString");
  return WriteString(kConfigFile, key, text);
}

BOOL SetConfigInt(const char* key, int value) {
  TRACE_SCOPE("SetConfigInt");
  // Enough for the longest 32-bit value, "-2147483648", which takes 11 characters and the
  // terminator.
  char text[16];
  std::snprintf(text, sizeof(text), "%d", value);
  return WriteString(kConfigFile, key, text);
}

bool GetGameConfigString(const char* key, char* buffer, DWORD size, const char* defaultValue) {
  TRACE_SCOPE("GetGameConfigString");
  return ReadString(kGameFile, key, buffer, size, defaultValue);
}

UINT GetGameConfigInt(const char* key, int defaultValue) {
  TRACE_SCOPE("GetGameConfigInt");
  return ReadInt(kGameFile, key, defaultValue);
}

// The address is lower-cased like every other string read here. The fallback must not be null,
// because a string is built from it.
std::string GetGameConfigAddress(const char* key, std::size_t length, std::size_t shortest, const char* fallback) {
  TRACE_SCOPE("GetGameConfigAddress");
  // One more than the length, to leave room for the terminating zero.
  std::string setting(length + 1, '\0');
  GetGameConfigString(key, setting.data(), static_cast<DWORD>(setting.size()), "");
  // Cuts the string from its buffer size to the text actually read; without this the length test
  // below would count the padding zeros.
  setting.resize(std::strlen(setting.c_str()));
  // With a shortest of 7, a value of 7 characters gives the fallback and one of 8 is kept.
  return setting.size() > shortest ? setting : std::string(fallback);
}

bool GetConfigExString(const char* key, char* buffer, DWORD size, const char* defaultValue) {
  TRACE_SCOPE("GetConfigExString");
  return ReadString(kConfigExFile, key, buffer, size, defaultValue);
}

BOOL SetConfigExString(const char* key, const char* text) {
  TRACE_SCOPE("SetConfigExString");
  return WriteString(kConfigExFile, key, text);
}

// Most switches are on only for "yes", so "1" counts as off for them. FullScreen and ShowHP are
// tested against "no" instead, and NameShow also accepts numbers.
StartupSettings ReadStartupSettings(CConfigData& live, CConfigData& workingCopy, int desktopWidth) {
  TRACE_SCOPE("ReadStartupSettings");
  StartupSettings startup;

  // Only "no", which is also the default, asks for a window; other values ask for full screen.
  live.SetWindowed(ConfigIs(ConfigKey::FullScreen, "no", "no"));
  startup.fullScreen = !live.m_bWindowed;

  const bool wants1024 = static_cast<int>(GetConfigInt(ConfigKey::ScreenMode, 800)) == 1024;
  const bool use1024 = wants1024 && desktopWidth >= 1024;
  // Stores the mode really used, so later reads of the key agree with it. A desktop 800 wide with
  // "1024" set runs at 800 by 600 and has its file changed; other numbers also run at 800 by 600
  // but stay in the file as they are.
  if (wants1024 && !use1024) SetConfigString(ConfigKey::ScreenMode, "800");
  startup.width = use1024 ? 1024 : 800;
  startup.height = use1024 ? 768 : 600;
  live.m_b1024 = Flag(use1024);
  workingCopy.m_b1024 = live.m_b1024;

  // Every number other than 16 sets the flag, not just 32.
  live.m_n32BitColor = static_cast<int>(GetConfigInt(ConfigKey::ColorDepth, 16)) != 16 ? 1 : 0;
  live.m_bVSync = Flag(ConfigYes(ConfigKey::VSync, "yes"));
  live.m_bHalfSpeed = Flag(ConfigYes(ConfigKey::HalfSpeed, "no"));
  // Derived from HalfSpeed and not from a key of its own, so it must follow that line.
  live.m_nFrameControl = live.m_bHalfSpeed ? 0 : 2;
  live.m_nShadow2D = ConfigYes(ConfigKey::Shadow2D, "no") ? 1 : 0;
  live.m_nTrans = static_cast<int>(GetConfigInt(ConfigKey::Trans, 0));
  live.m_bSound = Flag(ConfigYes(ConfigKey::Sound, "yes"));
  live.m_nSoundVol = static_cast<int>(GetConfigInt(ConfigKey::SoundVol, 80));
  live.m_bMusicOn = Flag(ConfigYes(ConfigKey::MusicOn, "yes"));
  live.m_nMusicVol = static_cast<int>(GetConfigInt(ConfigKey::MusicVol, 80));
  live.m_bElfOn = Flag(ConfigYes(ConfigKey::ElfOn, "yes"));

  for (int i = 0; i <= 4; ++i) {
    char key[32];
    std::snprintf(key, sizeof(key), ConfigKey::CtrlColorFormat, i);
    const int value = static_cast<int>(GetConfigInt(key, 0));
    // A missing colour reads as 0 and is handed on as -1, so a stored 0 cannot be told from no
    // setting.
    live.SetControlColor(i, value == 0 ? -1 : value);
  }
  live.SetScrSaver(static_cast<int>(GetConfigInt(ConfigKey::ScrSaver, 100)));

  live.m_nWeather = ConfigYes(ConfigKey::Weather, "yes") ? 1 : 0;
  live.m_nNameShow = ConfigOn(ConfigKey::NameShow, "yes") ? 1 : 0;
  live.m_bShowHP = Flag(!ConfigIs(ConfigKey::ShowHP, "no", "no"));
  live.SetLight(ConfigYes(ConfigKey::Light, "yes") ? 1 : 0);
  live.m_bSelfAlpha = Flag(ConfigYes(ConfigKey::SelfAlpha, "no"));
  live.m_bAutoPath = Flag(ConfigYes(ConfigKey::AutoPath, "no"));
  live.m_bShowEnemyHP = Flag(ConfigYes(ConfigKey::ShowEnemyHP, "yes"));
  live.m_bColorHP = Flag(ConfigYes(ConfigKey::ColorHP, "no"));
  live.m_bChase = Flag(ConfigYes(ConfigKey::Chase, "yes"));
  live.m_bGM = Flag(ConfigYes(ConfigKey::GM, "no"));
  live.m_bDropGoodAlert = Flag(ConfigYes(ConfigKey::DropGoodAlert, "yes"));
  live.m_nSelfCursor = ConfigYes(ConfigKey::SelfCursor, "no") ? 1 : 0;

  // The one value taken from game.ini; it goes into the returned record and not into the live
  // settings.
  startup.areaId = static_cast<int>(GetGameConfigInt(GameKey::AreaID, 0));
  return startup;
}
