// The three settings files below the data folder and their accessors:
//   "%sdata/config.ini"   section Config    the player's settings, read and written
//   "%sdata/game.ini"     section Config    installation settings, read only
//   "%sdata/HDConfig.dat" section ConfigEx  extra preferences, read and written
// Strings are lower-cased after reading (only single-byte letters; the second byte of a GBK
// character is left alone), so on/off values compare against "yes" and "no" in any case; the
// client writes "Yes" and "No". A missing file or key gives the caller's default.
#pragma once

#include <string>

#include "platform/Types.h"

class CConfigData;

// The installation root as seen from the working folder (the executable runs one level
// below it); every data path is built from it.
inline constexpr char kBasePath[] = "../";

// Lower-cases the single-byte letters of a GBK text in place.
void GbkToLower(char* text);

bool GetConfigString(const char* key, char* buffer, DWORD size, const char* defaultValue = nullptr);
UINT GetConfigInt(const char* key, int defaultValue);
BOOL SetConfigString(const char* key, const char* text);
BOOL SetConfigInt(const char* key, int value);
bool GetGameConfigString(const char* key, char* buffer, DWORD size, const char* defaultValue = nullptr);
UINT GetGameConfigInt(const char* key, int defaultValue);
// A game setting that holds a web address of at most `length` characters; one of `shortest`
// characters or fewer stands for none and gives `fallback`.
std::string GetGameConfigAddress(const char* key, std::size_t length, std::size_t shortest, const char* fallback);
bool GetConfigExString(const char* key, char* buffer, DWORD size, const char* defaultValue = nullptr);
BOOL SetConfigExString(const char* key, const char* text);

// On/off values as the client writes them.
inline constexpr char kSettingYes[] = "Yes";
inline constexpr char kSettingNo[] = "No";

// Keys of "config.ini", section Config.
namespace ConfigKey {
inline constexpr char FullScreen[] = "FullScreen";
inline constexpr char ScreenMode[] = "ScreenMode";
inline constexpr char ColorDepth[] = "ColorDepth";
inline constexpr char VSync[] = "VSync";
inline constexpr char HalfSpeed[] = "HalfSpeed";
inline constexpr char Smooth[] = "Smooth";
inline constexpr char Shadow2D[] = "Shadow2D";
inline constexpr char Trans[] = "Trans";
inline constexpr char Sound[] = "Sound";
inline constexpr char SoundVol[] = "SoundVol";
inline constexpr char MusicOn[] = "MusicOn";
inline constexpr char MusicVol[] = "MusicVol";
inline constexpr char ElfOn[] = "ElfOn";
inline constexpr char CtrlColorFormat[] = "CtrlColor%d";  // 0..4
inline constexpr char ScrSaver[] = "ScrSaver";
inline constexpr char Weather[] = "Weather";
inline constexpr char NameShow[] = "NameShow";
inline constexpr char ShowHP[] = "ShowHP";
inline constexpr char Light[] = "Light";
inline constexpr char SelfAlpha[] = "SelfAlpha";
inline constexpr char AutoPath[] = "AutoPath";
inline constexpr char ShowEnemyHP[] = "ShowEnemyHP";
inline constexpr char ColorHP[] = "ColorHP";
inline constexpr char Chase[] = "Chase";
inline constexpr char GM[] = "GM";
inline constexpr char DropGoodAlert[] = "DropGoodAlert";
inline constexpr char SelfCursor[] = "SelfCursor";
inline constexpr char MemoryCost[] = "MemoryCost";  // "normal", "auto", "large", "small", "debug"
inline constexpr char GraphicMode[] = "GraphicMode";  // "D3DF" or "DD"
inline constexpr char MsgSpeed[] = "MsgSpeed";
inline constexpr char AutoOpenBBS[] = "AutoOpenBBS";
inline constexpr char ExtraStandAlone[] = "ExtraStandAlone";
inline constexpr char ChannelAutoSwitch[] = "ChannelAutoSwitch";
inline constexpr char AddSysTime[] = "AddSysTime";
inline constexpr char ExtraShowTime[] = "ExtraShowTime";
inline constexpr char ExtraBGTile[] = "ExtraBGTile";
inline constexpr char ExtraBGSingle[] = "ExtraBGSingle";
inline constexpr char ElfX[] = "ElfX";
inline constexpr char ElfY[] = "ElfY";
inline constexpr char QuickOpen1[] = "QuickOpen1";
inline constexpr char QuickOpen4[] = "QuickOpen4";
inline constexpr char IMVoiceInvitable[] = "IMVoiceInvitable";
inline constexpr char IMTeamVoice[] = "IMTeamVoice";
inline constexpr char IMVoiceTalk[] = "IMVoiceTalk";
inline constexpr char IMMicVol[] = "IMMicVol";
inline constexpr char IMFriendAddToLocal[] = "IMFriendAddToLocal";
inline constexpr char IMPrompInstall[] = "IMPrompInstall";
inline constexpr char VoiceInvitable[] = "VoiceInvitable";
}  // namespace ConfigKey

// Defaults of "config.ini" keys that more than one place reads.
namespace ConfigDefault {
inline constexpr char MemoryCost[] = "Auto";
inline constexpr char ExtraStandAlone[] = "yes";
inline constexpr char ChannelAutoSwitch[] = "no";
inline constexpr char AddSysTime[] = "yes";
inline constexpr char ExtraShowTime[] = "yes";
}  // namespace ConfigDefault

// Keys of "game.ini", section Config.
namespace GameKey {
inline constexpr char AreaID[] = "AreaID";
inline constexpr char Area[] = "Area";
inline constexpr char GroupNum[] = "GroupNum";
inline constexpr char GroupFormat[] = "Group%d";
inline constexpr char GroupNickFormat[] = "GroupNick%d";
inline constexpr char ServerIP[] = "ServerIP";
inline constexpr char ServerPort[] = "ServerPort";
inline constexpr char UseProxy[] = "UseProxy";
inline constexpr char ProxyIP[] = "ProxyIP";
inline constexpr char ProxyPort[] = "ProxyPort";
inline constexpr char FeedBack[] = "FeedBack";      // host of the feedback service
inline constexpr char FDFileName[] = "FDFileName";  // path of its form handler
inline constexpr char Help[] = "Help";
inline constexpr char Website[] = "Website";
inline constexpr char Support[] = "Support";
inline constexpr char TipColor[] = "TipColor";
inline constexpr char DefaultLight[] = "DefaultLight";
inline constexpr char TexMemoryControl[] = "TexMemoryControl";
inline constexpr char VorelBBS[] = "VorelBBS";
inline constexpr char VorelCharge[] = "VorelCharge";
inline constexpr char VorelMall[] = "VorelMall";
inline constexpr char VorelGuid[] = "VorelGuid";
inline constexpr char VorelBBSGuid[] = "VorelBBSGuid";
inline constexpr char VorelQBarGuid[] = "VorelQBarGuid";
inline constexpr char VorelRegist[] = "VorelRegist";
inline constexpr char VorelHD[] = "VorelHD";
// Installation values of this client: where crash reports are mailed when the upload
// fails, and the home page recorded with the install information.
inline constexpr char SupportMail[] = "SupportMail";
inline constexpr char HomePage[] = "HomePage";
}  // namespace GameKey

namespace GameDefault {
inline constexpr char Area[] = "area";
inline constexpr char FeedBack[] = "feedback.vorel.example";
inline constexpr char FDFileName[] = "app/bug/bug.asp";
inline constexpr char SupportMail[] = "support@vorel.example";
inline constexpr char HomePage[] = "http://www.vorel.example/";
}  // namespace GameDefault

// Keys of "HDConfig.dat", section ConfigEx.
namespace ConfigExKey {
inline constexpr char BuyKitchenwareHint[] = "BuyKitchenwareHint";
inline constexpr char PackagePopCount[] = "PackagePopCount";
inline constexpr char SearchPassword[] = "SearchPassword";
inline constexpr char OpenStealCardTip[] = "OpenStealCardTip";
inline constexpr char AutoUseStealCard[] = "AutoUseStealCard";
inline constexpr char AutoUseGenePoint[] = "AutoUseGenePoint";
}  // namespace ConfigExKey

// What the start-up takes from the settings besides the runtime settings record.
struct StartupSettings {
  int width = 800;
  int height = 600;
  bool fullScreen = false;
  int areaId = 0;  // "AreaID" of game.ini
};

// Reads the display, sound and interface settings of "config.ini" and "AreaID" of game.ini
// into the live settings (the working copy only receives the 1024 flag). "ScreenMode" 1024
// on a desktop narrower than 1024 pixels is rewritten as "800". Missing files give the defaults.
StartupSettings ReadStartupSettings(CConfigData& live, CConfigData& workingCopy, int desktopWidth);
