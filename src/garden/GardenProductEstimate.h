// The yield estimate of a seed, shown before the player sows it: the current weather and the
// three forecast periods on a time line of 20 pixels an hour, the plant's growing hours laid
// over it, and the estimate level the server computed for the seed as up to five marks. The
// player confirms the seed for sowing or cancels.
#pragma once

#include <cstdint>
#include <string>

#include "garden/XmlGardenMgr.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;

class CGardenProductEstimate : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGardenProductEstimate);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kGuideAim = 9;
  static constexpr int kTimeLineX = 60;

  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  void SetSeedID(WORD seedId);
  // The x of a forecast that starts at ti on the time line that starts at t0.
  static int ForecastX(std::int64_t t0, std::int64_t ti) { return kTimeLineX + static_cast<int>((ti - t0) / 180); }
  // The tip of a window point; empty outside every box.
  std::string TipAt(int x, int y);
  const CPlantItem& GetPlant() const { return m_plant; }
  CCtrlButtonS* m_pConfirm = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;

 private:
  void OnGardenNewbie();
  CPlantItem m_plant;
};
