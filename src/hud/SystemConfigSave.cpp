/*
 * Compares an edited configuration with the running one and, for each setting that differs, writes
 * the value, copies it into the running configuration and makes it take effect. The table
 * kSettingRows drives this, each row giving the key, the field access, the written form and the
 * function to call afterwards. The control colours and the screen-saver value are handled after
 * the table. Display-mode fields are only compared, and the result tells the caller whether they
 * differ.
 */
#include "hud/SystemConfigSave.h"

#include <algorithm>
#include <cstdio>

#include "core/Audio.h"
#include "core/ConfigData.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "hud/HudRoot.h"
#include "mainwnd/MainWnd.h"
#include "render/GraphicD3Dn.h"
#include "ui/MainWin.h"
#include "world/Light.h"
#include "world/MapCellGrid.h"

namespace {

constexpr int kCmdFrameRate = 2318;
constexpr int kUnchangedMark = 2;  // light, weather and own cursor: 2 means "leave alone"
constexpr int kSmoothFrames = 50;
constexpr int kNormalFrames = 25;

enum class Written { kYesNo, kNumber, kFullScreen, kAlwaysTwo };

// One setting and how it is handled. The apply function runs after take, so it finds the new value
// in running and gets the old one as before; null means that storing the value is enough.
struct SettingRow {
  const char* key;
  int (*get)(const CConfigData&);
  void (*take)(CConfigData& running, int value);
  Written written;
  bool skipWhenTwo;
  void (*apply)(const CConfigData& running, int before);
};

void WriteValue(const SettingRow& row, int value) {
  switch (row.written) {
    case Written::kYesNo:
      SetConfigString(row.key, value != 0 ? kSettingYes : kSettingNo);
      break;
    case Written::kNumber:
      SetConfigInt(row.key, value);
      break;
    case Written::kFullScreen:
      // The field says windowed but the key says full screen, so the answer is turned round: a
      // value of 1 writes kSettingNo.
      SetConfigString(row.key, value != 0 ? kSettingNo : kSettingYes);
      break;
    case Written::kAlwaysTwo:
      // Read back at start-up from "HalfSpeed" only: the frame rate chosen here lasts until
      // the client restarts.
      SetConfigString(row.key, "2");
      break;
  }
}

void ApplyWindowed(const CConfigData& running, int) {
  // By now the setting is already written and taken over, so without a renderer only the switch
  // itself is left out.
  if (g_pGraphic == nullptr) return;
  const bool full = running.m_bWindowed == 0;
  g_pGraphic->SetFullScreen(full);
  g_pGraphic->SetSkipDraw(true);  // the frame under way was laid out for the old mode
  if (g_pMainWnd != nullptr) g_pMainWnd->FollowDisplayMode(full);
}

void ApplyLight(const CConfigData& running, int) {
  if (g_pLight != nullptr) g_pLight->Enable(running.m_nLight != 0);
}

void ApplyCursor(const CConfigData& running, int) {
  if (g_pGraphic != nullptr) g_pGraphic->SetOwnCursor(running.m_nSelfCursor != 0);
}

void ApplyFrameRate(const CConfigData& running, int before) {
  const int setting = running.m_nFrameControl;
  // The root hears only of a step across kSmoothSetting: going from 2 to 0 sends 0, and from 0 to
  // 2 sends 1.
  if (before == kSmoothSetting && setting < kSmoothSetting) RootWndMsg(kCmdFrameRate, 0, 0);
  if (before < kSmoothSetting && setting == kSmoothSetting) RootWndMsg(kCmdFrameRate, 1, 0);
  if (g_pGraphic == nullptr) return;
  // The divisor is never below 1: setting 0 gives divisor 1 and 25 frames, setting 2 gives divisor
  // 2 and 50 frames.
  g_pGraphic->SetAnimDivisor(std::max(setting, 1));
  g_pGraphic->SetFrameControl(setting == kSmoothSetting ? kSmoothFrames : kNormalFrames);
}

void ApplyVolumes(const CConfigData& running, int) { ApplyAudioVolumes(running); }

// The engine's music switch follows the setting too, so that a later map change does not
// start the music that was switched off.
void ApplyMusic(const CConfigData& running, int) {
  ApplyAudioVolumes(running);
  if (running.m_bMusicOn == 0) {
    StopMapMusic();
  } else if (g_pMapCellGrid != nullptr) {
    g_pMapCellGrid->PlayMapMusic(0);
  }
}

// Each macro supplies two row members, get and take. The lambdas capture nothing, which lets them
// become plain function pointers. A byte field is narrowed when taken, so its value must lie
// within 0 to 255.
#define BYTE_FIELD(field) \
  [](const CConfigData& c) { return static_cast<int>(c.field); }, [](CConfigData& c, int v) { c.field = static_cast<BYTE>(v); }
#define INT_FIELD(field) [](const CConfigData& c) { return c.field; }, [](CConfigData& c, int v) { c.field = v; }

// Rows are handled from top to bottom. If music is switched on and its volume changed together,
// the MusicOn row starts the music first and the MusicVol row then applies the new volume.
const SettingRow kSettingRows[] = {
    {ConfigKey::FullScreen, BYTE_FIELD(m_bWindowed), Written::kFullScreen, false, &ApplyWindowed},
    {"SelfCursor", INT_FIELD(m_nSelfCursor), Written::kYesNo, true, &ApplyCursor},
    {"DropGoodAlert", BYTE_FIELD(m_bDropGoodAlert), Written::kYesNo, false, nullptr},
    {"ShowEnemyHP", BYTE_FIELD(m_bShowEnemyHP), Written::kYesNo, false, nullptr},
    {"Light", INT_FIELD(m_nLight), Written::kYesNo, true, &ApplyLight},
    {"Weather", INT_FIELD(m_nWeather), Written::kYesNo, true, nullptr},
    {"Smooth", INT_FIELD(m_nFrameControl), Written::kAlwaysTwo, false, &ApplyFrameRate},
    {"Sound", BYTE_FIELD(m_bSound), Written::kYesNo, false, &ApplyVolumes},
    {"SoundVol", INT_FIELD(m_nSoundVol), Written::kNumber, false, &ApplyVolumes},
    {"MusicOn", BYTE_FIELD(m_bMusicOn), Written::kYesNo, false, &ApplyMusic},
    {"NameShow", INT_FIELD(m_nNameShow), Written::kNumber, false, nullptr},
    {"MusicVol", INT_FIELD(m_nMusicVol), Written::kNumber, false, &ApplyVolumes},
};

#undef BYTE_FIELD
#undef INT_FIELD

}  // namespace

bool SaveSystemConfig(CConfigData& running, const CConfigData& edited, int scrSaverAtOpening) {
  TRACE_SCOPE("SaveSystemConfig");
  for (const SettingRow& row : kSettingRows) {
    const int value = row.get(edited);
    const int before = row.get(running);
    // An edited 2 in a skipWhenTwo row leaves both the file and the running value as they are,
    // even if the running value is 0 or 1.
    if (value == before || (row.skipWhenTwo && value == kUnchangedMark)) continue;
    WriteValue(row, value);
    row.take(running, value);
    if (row.apply != nullptr) row.apply(running, before);
  }
  // The colours use the keys CtrlColor0 to CtrlColor4 and have no apply step here.
  for (int index = 0; index < 5; ++index) {
    const int value = edited.GetControlColor(index);
    if (value == running.GetControlColor(index)) continue;
    char key[24];
    std::snprintf(key, sizeof key, "CtrlColor%d", index);
    SetConfigInt(key, value);
    running.SetControlColor(index, value);
  }
  if (running.m_nScrSaver != scrSaverAtOpening) SetConfigInt("ScrSaver", running.m_nScrSaver);
  // The last two fields count only while the running m_bGraphicSet is not 0; a difference in
  // m_bGraphicSet or m_b1024 is reported either way. None of the four is copied into running here.
  return edited.m_bGraphicSet != running.m_bGraphicSet || edited.m_b1024 != running.m_b1024 ||
         (running.m_bGraphicSet != 0 &&
          (edited.m_n32BitColor != running.m_n32BitColor || edited.m_bVSync != running.m_bVSync));
}
