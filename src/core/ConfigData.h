// The runtime settings record. The game-data object holds two of them: the settings dialog's
// working copy and the live settings that the whole client reads. The constructor sets the
// defaults; the start-up reads (ReadStartupSettings in core/Settings.h) fill the live copy
// from "config.ini".
#pragma once

#include "platform/Types.h"

class CConfigData {
 public:
  static constexpr int kNoSavedValue = -9999;
  static constexpr int kControlColorCount = 9;
  static constexpr int kShadeCount = 4;

  CConfigData();

  // Control colours 0..8; -1 means "not set" and is also the answer for any other index.
  int GetControlColor(int index) const;
  // Stores a control colour (other indexes are ignored); index 4 also recomputes the shades.
  void SetControlColor(int index, int value);
  // Recomputes the four derived interface shades from the interface colour recoloured by
  // scheme 1..8 (0 keeps it); any other scheme, -1 included, changes nothing.
  void SetCurColor(int scheme);
  void SetWindowed(bool windowed);

  // Screen brightness (percent). Set is refused while locked, Force never.
  void SetScrSaver(int value);
  void ForceScrSaver(int value);
  // A temporary brightness; pushes nest and the last pop restores the value of the first push.
  bool PushScrSaver(int value, bool lock);
  bool PopScrSaver(bool force);

  // Light setting (1 on, 0 off). Set is refused while locked.
  void SetLight(int value);
  bool PushLight(int value, bool lock);
  bool PopLight(bool force);

  // "BuyKitchenwareHint" of HDConfig.dat; both do nothing (and the getter answers false)
  // while no resource reader exists.
  bool GetBuyKitchenwareHint() const;
  void SetBuyKitchenwareHint(bool on) const;
  // The resource reader tells the settings whether it exists (it sets the probe when it is
  // created); without a probe the reader counts as absent.
  using ResourceReaderProbe = bool (*)();
  static void SetResourceReaderProbe(ResourceReaderProbe probe);

  // The garden's preferences in HDConfig.dat, section ConfigEx: the steal-card question and
  // the automatic use of steal cards (the garden window reads both when it is created) and the
  // research's automatic use of gene points (read by the research window). A flag is on when
  // its value reads "yes" in any case; a missing key reads "yes".
  void ReadStealCardSettings();
  void ReadGenePointSetting();
  // Writes "Yes" or "No" under the key and sets the flag it names.
  void WriteGardenSetting(const char* key, bool on);
  BYTE m_bOpenStealCardTip = 1;  // "OpenStealCardTip"
  BYTE m_bAutoUseStealCard = 1;  // "AutoUseStealCard"
  BYTE m_bAutoUseGenePoint = 1;  // "AutoUseGenePoint"

  // Messenger settings, kept here for the messenger bridge.
  BYTE m_bIMTeamVoice = 0;       // "IMTeamVoice"
  BYTE m_bIMVoiceInvitable = 1;  // "IMVoiceInvitable"
  BYTE m_bIMVoiceTalk = 1;       // "IMVoiceTalk"
  int m_nIMMicVol = 80;          // "IMMicVol"

  int m_nSoundVol = 80;  // "SoundVol"
  BYTE m_bSound = 1;     // "Sound"
  int m_nMusicVol = 80;  // "MusicVol"
  BYTE m_bMusicOn = 1;   // "MusicOn"
  BYTE m_bShowHP = 1;    // "ShowHP"
  int m_nLight = 1;      // "Light": 1 on, 0 off
  int m_nSavedLight = kNoSavedValue;
  BYTE m_bLightLocked = 0;
  int m_nWeather = 1;        // "Weather"
  int m_nNameShow = 1;       // "NameShow"
  int m_nTexMemoryMode = 0;  // 0, 1 or 2 (texture memory budget mode)
  int m_nMsgSpeed = 0;       // "MsgSpeed"
  BYTE m_bElfOn = 1;         // "ElfOn"
  BYTE m_bDropGoodAlert = 1;  // "DropGoodAlert"
  int m_nScrSaverCount = 0;   // active PushScrSaver calls
  int m_nScrSaver = 100;      // "ScrSaver": screen brightness in percent
  int m_nSavedScrSaver = kNoSavedValue;
  BYTE m_bScrSaverLocked = 0;
  BYTE m_bShowEnemyHP = 1;  // "ShowEnemyHP"
  int m_nTrans = 25;        // "Trans"
  int m_nControlColor[kControlColorCount];  // "CtrlColor0".."CtrlColor4"; 5..8 set elsewhere
  DWORD m_dwCurColor[kShadeCount] = {};      // derived interface shades, ARGB
  WORD m_wInterfaceColor = 0xFA4;            // base 12-bit R4G4B4 interface colour
  BYTE m_bGraphicSet = 1;      // graphics set ("GraphicMode")
  BYTE m_b1024 = 1;            // 1024 x 768 in use
  int m_n32BitColor = 1;       // "ColorDepth" != 16
  BYTE m_bWindowed = 1;        // "FullScreen" is "no"
  int m_nShadow2D = 1;         // "Shadow2D"
  int m_nSelfCursor = 1;       // "SelfCursor"
  BYTE m_bSelfAlpha = 1;       // "SelfAlpha"
  BYTE m_bAutoPath = 0;        // "AutoPath"
  BYTE m_bVSync = 0;           // "VSync"
  int m_nFrameControl = 0;     // 2, or 0 with "HalfSpeed"
  BYTE m_bColorHP = 0;         // "ColorHP"
  BYTE m_bHalfSpeed = 0;       // "HalfSpeed"
  BYTE m_bChase = 1;           // "Chase"
  BYTE m_bGM = 0;              // "GM"
  BYTE m_bGuildFunction = 0;   // the guild participation switch the social panel shows and flips
};
