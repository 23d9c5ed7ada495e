/*
 * Checks the settings read from three ini-style files and the start-up step that fills the
 * configuration objects from them. Each test works in its own temporary install, so the files hold
 * just what that test writes. String reads are lower-cased, which makes YES and Yes equal, and
 * absent keys fall back to a default. ReadStartupSettings fills the live and working objects and
 * returns the window size, full-screen flag and area.
 */
#include "core/Settings.h"

#include <gtest/gtest.h>

#include "core/ConfigData.h"
#include "support/TempDir.h"

TEST(Settings, StringsAreLowerCasedWithoutTouchingDoubleByteCharacters) {
  TempInstall install;
  install.Write("data/config.ini", "[Config]\r\nFullScreen=YES\r\nName=AB\x81\x41" "Cd\r\nEmpty=\r\n");
  char value[64];
  EXPECT_TRUE(GetConfigString("fullscreen", value, sizeof(value), "no"));
  EXPECT_STREQ(value, "yes");
  EXPECT_TRUE(GetConfigString("Name", value, sizeof(value)));
  EXPECT_STREQ(value, "ab\x81\x41" "cd");  // 0x41 after a lead byte is not the letter A
  // The result tells whether there is any text: an empty value counts as none, and so does a
  // missing key without a default, while a default counts as text and is lower-cased too.
  EXPECT_FALSE(GetConfigString("Empty", value, sizeof(value)));
  EXPECT_STREQ(value, "");
  EXPECT_TRUE(GetConfigString("Missing", value, sizeof(value), "DefaultValue"));
  EXPECT_STREQ(value, "defaultvalue");
  EXPECT_FALSE(GetConfigString("Missing", value, sizeof(value)));
  EXPECT_FALSE(GetConfigString("FullScreen", nullptr, 0));
}

TEST(Settings, EachAccessorUsesItsOwnFileAndSection) {
  TempInstall install;
  install.Write("data/config.ini", "[Config]\nKey=config\nNumber=12\n");
  install.Write("data/game.ini", "[Config]\nKey=Game\nNumber=34\n");
  // The same key stands in both sections, so reading the wrong one would show up as "wrong
  // section".
  install.Write("data/HDConfig.dat", "[Config]\nKey=wrong section\n[ConfigEx]\nKey=Extra\n");
  char value[64];
  GetConfigString("Key", value, sizeof(value));
  EXPECT_STREQ(value, "config");
  GetGameConfigString("Key", value, sizeof(value));
  EXPECT_STREQ(value, "game");
  GetConfigExString("Key", value, sizeof(value));
  EXPECT_STREQ(value, "extra");
  EXPECT_EQ(GetConfigInt("Number", 5), 12u);
  EXPECT_EQ(GetGameConfigInt("Number", 5), 34u);
  EXPECT_EQ(GetGameConfigInt("Missing", 5), 5u);
}

TEST(Settings, WritesReachTheFileAndReadBack) {
  TempInstall install;
  EXPECT_TRUE(SetConfigString(ConfigKey::FullScreen, kSettingNo));
  EXPECT_TRUE(SetConfigInt(ConfigKey::SoundVol, -7));
  EXPECT_TRUE(SetConfigExString(ConfigExKey::PackagePopCount, "3"));
  // The reader returns an unsigned number, and the cast brings back the stored -7.
  EXPECT_EQ(static_cast<int>(GetConfigInt(ConfigKey::SoundVol, 80)), -7);
  char value[16];
  GetConfigString(ConfigKey::FullScreen, value, sizeof(value));
  EXPECT_STREQ(value, "no");
  // The file keeps the spelling that was written, No, and lower case appears only on reading.
  EXPECT_NE(install.Read("data/config.ini").find("FullScreen=No"), std::string::npos);
  EXPECT_NE(install.Read("data/HDConfig.dat").find("[ConfigEx]"), std::string::npos);
}

TEST(Settings, MissingOrMalformedFilesGiveEveryStartupDefault) {
  // Three kinds of bad input: no file, text without usable sections, and a proper section whose
  // keys have no value or a value that is not a number.
  for (const char* content : {static_cast<const char*>(nullptr), "\x01\x02garbage without sections\n=\n[[[\n", "[Config]\nFullScreen\nScreenMode=wide\n"}) {
    SCOPED_TRACE(content ? content : "no file");
    TempInstall install;
    if (content) install.Write("data/config.ini", content);
    CConfigData live, working;
    // A desktop 1920 wide has room for the 1024 mode, so the 800 by 600 below comes from the
    // default and not from the narrow-desktop fallback.
    const StartupSettings startup = ReadStartupSettings(live, working, 1920);
    EXPECT_EQ(startup.width, 800);
    EXPECT_EQ(startup.height, 600);
    EXPECT_FALSE(startup.fullScreen);
    EXPECT_EQ(startup.areaId, 0);
    // The file stores FullScreen, while the object keeps the opposite flag.
    EXPECT_EQ(live.m_bWindowed, 1);
    EXPECT_EQ(live.m_b1024, 0);
    EXPECT_EQ(working.m_b1024, 0);
    EXPECT_EQ(live.m_n32BitColor, 0);
    EXPECT_EQ(live.m_bVSync, 1);
    EXPECT_EQ(live.m_bHalfSpeed, 0);
    EXPECT_EQ(live.m_nFrameControl, 2);
    EXPECT_EQ(live.m_nShadow2D, 0);
    EXPECT_EQ(live.m_nTrans, 0);
    EXPECT_EQ(live.m_bSound, 1);
    EXPECT_EQ(live.m_nSoundVol, 80);
    EXPECT_EQ(live.m_bMusicOn, 1);
    EXPECT_EQ(live.m_nMusicVol, 80);
    EXPECT_EQ(live.m_bElfOn, 1);
    // Without a stored colour, all five control colours read as -1.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(live.GetControlColor(i), -1);
    EXPECT_EQ(live.m_nScrSaver, 100);
    EXPECT_EQ(live.m_nWeather, 1);
    EXPECT_EQ(live.m_nNameShow, 1);
    // A missing ShowHP gives 0, although any stored text except "no" gives 1.
    EXPECT_EQ(live.m_bShowHP, 0);
    EXPECT_EQ(live.m_nLight, 1);
    EXPECT_EQ(live.m_bSelfAlpha, 0);
    EXPECT_EQ(live.m_bAutoPath, 0);
    EXPECT_EQ(live.m_bShowEnemyHP, 1);
    EXPECT_EQ(live.m_bColorHP, 0);
    EXPECT_EQ(live.m_bChase, 1);
    EXPECT_EQ(live.m_bGM, 0);
    EXPECT_EQ(live.m_bDropGoodAlert, 1);
    EXPECT_EQ(live.m_nSelfCursor, 0);
  }
}

TEST(Settings, StartupReadsTheStoredValues) {
  TempInstall install;
  // Nearly every value here differs from its default, so a key that is not read shows up as a
  // default below. The mixed spellings of yes and no also rely on the lower-casing.
  install.Write("data/config.ini",
                "[Config]\nFullScreen=YES\nScreenMode=1024\nColorDepth=32\nVSync=No\nHalfSpeed=yes\nShadow2D=Yes\n"
                "Trans=3\nSound=no\nSoundVol=10\nMusicOn=NO\nMusicVol=20\nElfOn=no\nCtrlColor0=0\nCtrlColor4=3\n"
                "ScrSaver=70\nWeather=no\nNameShow=no\nShowHP=maybe\nLight=No\nSelfAlpha=yes\nAutoPath=yes\n"
                "ShowEnemyHP=no\nColorHP=yes\nChase=no\nGM=yes\nDropGoodAlert=no\nSelfCursor=YES\n");
  install.Write("data/game.ini", "[Config]\nAreaID=-3\n");
  CConfigData live, working;
  const StartupSettings startup = ReadStartupSettings(live, working, 1280);
  EXPECT_EQ(startup.width, 1024);
  EXPECT_EQ(startup.height, 768);
  EXPECT_TRUE(startup.fullScreen);
  // The area comes from game.ini and keeps its sign.
  EXPECT_EQ(startup.areaId, -3);
  EXPECT_EQ(live.m_bWindowed, 0);
  EXPECT_EQ(live.m_b1024, 1);
  EXPECT_EQ(working.m_b1024, 1);
  EXPECT_EQ(live.m_n32BitColor, 1);
  EXPECT_EQ(live.m_bVSync, 0);
  EXPECT_EQ(live.m_bHalfSpeed, 1);
  // The file has no key for this field: with VSync off and half speed on it is 0, against 2 under
  // the defaults.
  EXPECT_EQ(live.m_nFrameControl, 0);
  EXPECT_EQ(live.m_nShadow2D, 1);
  EXPECT_EQ(live.m_nTrans, 3);
  EXPECT_EQ(live.m_bSound, 0);
  EXPECT_EQ(live.m_nSoundVol, 10);
  EXPECT_EQ(live.m_bMusicOn, 0);
  EXPECT_EQ(live.m_nMusicVol, 20);
  EXPECT_EQ(live.m_bElfOn, 0);
  // A stored 0 reads back as -1, the same as no colour, while the 3 stored for colour 4 is kept.
  EXPECT_EQ(live.GetControlColor(0), -1);
  EXPECT_EQ(live.GetControlColor(4), 3);
  EXPECT_NE(live.m_dwCurColor[0], 0u) << "control colour 4 derives the interface shades";
  EXPECT_EQ(live.m_nScrSaver, 70);
  EXPECT_EQ(live.m_nWeather, 0);
  EXPECT_EQ(live.m_nNameShow, 0);
  EXPECT_EQ(live.m_bShowHP, 1) << "anything but \"no\" shows HP";
  EXPECT_EQ(live.m_nLight, 0);
  EXPECT_EQ(live.m_bSelfAlpha, 1);
  EXPECT_EQ(live.m_bAutoPath, 1);
  EXPECT_EQ(live.m_bShowEnemyHP, 0);
  EXPECT_EQ(live.m_bColorHP, 1);
  EXPECT_EQ(live.m_bChase, 0);
  EXPECT_EQ(live.m_bGM, 1);
  EXPECT_EQ(live.m_bDropGoodAlert, 0);
  EXPECT_EQ(live.m_nSelfCursor, 1);
}

TEST(Settings, A1024ModeOnANarrowDesktopFallsBackAndIsRewritten) {
  TempInstall install;
  install.Write("data/config.ini", "[Config]\nScreenMode=1024\n");
  CConfigData live, working;
  // The desktop is 1000 wide, 24 short of what the stored mode needs.
  const StartupSettings startup = ReadStartupSettings(live, working, 1000);
  EXPECT_EQ(startup.width, 800);
  EXPECT_EQ(startup.height, 600);
  EXPECT_EQ(live.m_b1024, 0);
  // The default passed is 0, so 800 can only have come from the file.
  EXPECT_EQ(GetConfigInt(ConfigKey::ScreenMode, 0), 800u);
}

TEST(Settings, KitchenwareHintNeedsTheResourceReader) {
  TempInstall install;
  CConfigData config;
  // The probe is static and shared by all configuration objects, so the test sets it first and
  // clears it at the end.
  CConfigData::SetResourceReaderProbe(nullptr);
  EXPECT_FALSE(config.GetBuyKitchenwareHint());
  // Without a probe the setter writes nothing, which the absent file shows.
  config.SetBuyKitchenwareHint(false);
  EXPECT_FALSE(install.Exists("data/HDConfig.dat"));

  CConfigData::SetResourceReaderProbe([] { return true; });
  EXPECT_TRUE(config.GetBuyKitchenwareHint()) << "a missing key reads as yes";
  config.SetBuyKitchenwareHint(false);
  EXPECT_FALSE(config.GetBuyKitchenwareHint());
  config.SetBuyKitchenwareHint(true);
  EXPECT_TRUE(config.GetBuyKitchenwareHint());
  CConfigData::SetResourceReaderProbe(nullptr);
}
