// The volcano island's two HUD windows. The monitor (4409) shows both soul-gem gauges, the
// altar's state with its shrinking cover, the wave count-down and the revive coins; its three
// hot spots open the soul-gem, altar and buy dialogs at themselves. The wizard (4424) shows the
// map header, the wizard of the current wave (flashing when a wave begins) and his magic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "ui/WindowSAuto.h"
#include "world/FrameAnim.h"

class CCtrlButtonS;
class CCtrlTemplateIcon;

class CVolcanoIslandMonWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CVolcanoIslandMonWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4409;
  static constexpr int kButtons = 3;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  // The count-down lines by mode for the wave and the seconds left (none for other modes).
  static std::vector<std::string> CountDownLines(int mode, int wave, int seconds);
  // The drawn height (from the bottom) of a gauge picture of the given height.
  static int GaugeHeight(std::uint32_t value, std::uint32_t capacity, int height);
  void RefreshTips();

  CCtrlButtonS* m_pButtons[kButtons] = {};
  CCtrlTemplateIcon* m_pCoin = nullptr;

 private:
  void ToggleAt(int id, const CControl* button, LPARAM extra = 0) const;
  void DrawGauge(const CControl* button, int picture, std::uint32_t value, std::uint32_t capacity);
  CFrameAnim m_altar;
};

class CVolcanoWizardWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CVolcanoWizardWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4424;
  static constexpr DWORD kFlashTime = 2000;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  // The wizard's picture for a wave.
  static int WizardPicture(int wave);
  DWORD GetFlashStart() const { return m_dwFlashStart; }
  CControl* m_pTip = nullptr;

 private:
  DWORD m_dwFlashStart = 0;
};
