/*
 * Holds the settings in memory, derives the interface shades from a base colour, and passes a few
 * flags to and from the ConfigEx settings. Brightness and light can each be overridden for a
 * while: a push saves the current value, a pop restores it, and a lock refuses plain sets,
 * non-locking pushes and unforced pops. The two differ in nesting, since brightness counts its
 * pushes and light does not.
 */
#include "core/ConfigData.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "core/HsvColor.h"
#include "core/Settings.h"
#include "core/Trace.h"

// Without a colour scheme set ("CtrlColor4" absent or 0) the interface shades are the default
// scheme's: shade 0 and 2 colour the captions of pressed and hovered buttons and the tips'
// frames, which a shade of 0 would leave transparent.
CConfigData::CConfigData() {
  std::fill(std::begin(m_nControlColor), std::end(m_nControlColor), -1);
  SetCurColor(0);
}

int CConfigData::GetControlColor(int index) const {
  if (index < 0 || index >= kControlColorCount) return -1;
  return m_nControlColor[index];
}

void CConfigData::SetControlColor(int index, int value) {
  TRACE_SCOPE("CConfigData::SetControlColor");
  if (index < 0 || index >= kControlColorCount) return;
  m_nControlColor[index] = value;
  // Control colour 4 doubles as the scheme number, so the shades have to follow it. A value
  // outside the schemes is still stored but leaves the shades as they were.
  if (index == 4) SetCurColor(value);
}

void CConfigData::SetCurColor(int scheme) {
  TRACE_SCOPE("CConfigData::SetCurColor");
  // The cast turns a negative scheme into a huge number, so this one comparison rejects both ends
  // of the range.
  if (static_cast<unsigned>(scheme) > kColorPaletteCount) return;
  WORD colour = m_wInterfaceColor & 0xFFF;
  // Schemes count from 1 and palette entries from 0, so scheme 1 uses entry 0.
  if (scheme > 0) colour = GetPaletteColor(scheme - 1, colour);

  for (int shade = 0; shade < kShadeCount; ++shade) {
    CHsvColor hsv;
    // Each shade starts again from the same base colour, so adjustments do not add up from one
    // shade to the next. The top four bits are set for full alpha: 0xFA4 becomes 0xFFA4.
    hsv.SetRGB444(static_cast<WORD>(colour | 0xF000));
    hsv.RGBToHSV();
    switch (shade) {
      case 1:
        hsv.ApplyGamma(-0.9f);
        break;
      case 2:
        hsv.ApplyGamma(0.5f);
        hsv.AddSaturation(-0.3f);
        break;
      case 3:
        hsv.AddHue(180.0f);
        break;
      default:
        break;
    }
    hsv.HSVToRGB();
    m_dwCurColor[shade] = hsv.GetARGB();
  }
}

void CConfigData::SetWindowed(bool windowed) { m_bWindowed = windowed ? 1 : 0; }

void CConfigData::SetScrSaver(int value) {
  if (!m_bScrSaverLocked) m_nScrSaver = value;
}

void CConfigData::ForceScrSaver(int value) { m_nScrSaver = value; }

bool CConfigData::PushScrSaver(int value, bool lock) {
  TRACE_SCOPE("CConfigData::PushScrSaver");
  // While locked, only a push that locks too gets through, so no push can drop a lock that is
  // held.
  if (m_bScrSaverLocked && !lock) return false;
  m_bScrSaverLocked = lock ? 1 : 0;
  // Only the outermost push saves. From 100, pushing 50 and then 30 keeps 100 saved; the first pop
  // leaves 30 showing and the second brings back 100.
  if (m_nScrSaverCount == 0) m_nSavedScrSaver = m_nScrSaver;
  ++m_nScrSaverCount;
  m_nScrSaver = value;
  return true;
}

bool CConfigData::PopScrSaver(bool force) {
  TRACE_SCOPE("CConfigData::PopScrSaver");
  if (m_bScrSaverLocked && !force) return false;
  if (m_nScrSaverCount <= 0) return false;
  if (--m_nScrSaverCount == 0) {
    m_nScrSaver = m_nSavedScrSaver;
    m_nSavedScrSaver = kNoSavedValue;
    // The lock ends with the last pop, so forced pops of inner pushes leave it on.
    m_bScrSaverLocked = 0;
  }
  return true;
}

void CConfigData::SetLight(int value) {
  if (!m_bLightLocked) m_nLight = value;
}

bool CConfigData::PushLight(int value, bool lock) {
  TRACE_SCOPE("CConfigData::PushLight");
  if (m_bLightLocked && !lock) return false;
  m_bLightLocked = lock ? 1 : 0;
  // The saved value itself marks an active push, and no count is kept. A second push keeps the
  // first saved value, and a single pop undoes both.
  if (m_nSavedLight == kNoSavedValue) m_nSavedLight = m_nLight;
  m_nLight = value;
  return true;
}

bool CConfigData::PopLight(bool force) {
  TRACE_SCOPE("CConfigData::PopLight");
  if (m_bLightLocked && !force) return false;
  if (m_nSavedLight == kNoSavedValue) return false;
  m_nLight = m_nSavedLight;
  m_nSavedLight = kNoSavedValue;
  m_bLightLocked = 0;
  return true;
}

namespace {

CConfigData::ResourceReaderProbe g_resourceReaderProbe = nullptr;

bool ResourceReaderExists() { return g_resourceReaderProbe != nullptr && g_resourceReaderProbe(); }

// A ConfigEx flag: its value, lower-cased by the reader, is exactly "yes".
BYTE ReadConfigExFlag(const char* key, const char* defaultValue) {
  char value[64];
  GetConfigExString(key, value, sizeof(value), defaultValue);
  // Anything other than "yes" turns the flag off, an empty value included.
  return std::strcmp(value, "yes") == 0 ? 1 : 0;
}

}  // namespace

void CConfigData::SetResourceReaderProbe(ResourceReaderProbe probe) { g_resourceReaderProbe = probe; }

bool CConfigData::GetBuyKitchenwareHint() const {
  TRACE_SCOPE("CConfigData::GetBuyKitchenwareHint");
  if (!ResourceReaderExists()) return false;
  char value[16];
  GetConfigExString(ConfigExKey::BuyKitchenwareHint, value, sizeof(value), "yes");
  return std::strcmp(value, "yes") == 0;
}

void CConfigData::ReadStealCardSettings() {
  TRACE_SCOPE("CConfigData::ReadStealCardSettings");
  m_bOpenStealCardTip = ReadConfigExFlag(ConfigExKey::OpenStealCardTip, "yes");
  m_bAutoUseStealCard = ReadConfigExFlag(ConfigExKey::AutoUseStealCard, "yes");
}

void CConfigData::ReadGenePointSetting() {
  TRACE_SCOPE("CConfigData::ReadGenePointSetting");
  m_bAutoUseGenePoint = ReadConfigExFlag(ConfigExKey::AutoUseGenePoint, "yes");
}

void CConfigData::WriteGardenSetting(const char* key, bool on) {
  TRACE_SCOPE("CConfigData::WriteGardenSetting");
  const std::pair<const char*, BYTE*> flags[] = {{ConfigExKey::OpenStealCardTip, &m_bOpenStealCardTip},
                                                 {ConfigExKey::AutoUseStealCard, &m_bAutoUseStealCard},
                                                 {ConfigExKey::AutoUseGenePoint, &m_bAutoUseGenePoint}};
  for (const auto& [name, flag] : flags) {
    // A null or unknown key matches no entry, so nothing is written and no flag changes.
    if (key == nullptr || std::strcmp(key, name) != 0) continue;
    SetConfigExString(name, on ? kSettingYes : kSettingNo);
    *flag = on ? 1 : 0;
  }
}

void CConfigData::SetBuyKitchenwareHint(bool on) const {
  TRACE_SCOPE("CConfigData::SetBuyKitchenwareHint");
  // The hint has no field in this class; it goes straight to the stored settings, which is why the
  // method can be const.
  if (!ResourceReaderExists()) return;
  SetConfigExString(ConfigExKey::BuyKitchenwareHint, on ? "yes" : "no");
}
