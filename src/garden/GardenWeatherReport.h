// The weather forecast windows: the one inside the garden window (the garden window opens and
// closes it; its close asks the garden window to close it at the next frame) and the
// stand-alone one the minimap's weather button toggles (auto window 4468). Both show the
// current weather and the three forecasts and ask the server for them when they are created;
// the periods show from the wall clock until the answer comes.
#pragma once

#include "ui/WindowSAuto.h"

class CCtrlButtonS;

class CGardenWeatherReport : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGardenWeatherReport);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 340;
  static constexpr int kOkButtonType = 4;
  static constexpr int kCloseButtonType = 1;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  CCtrlButtonS* m_pOkButton = nullptr;
};

class CGardenWeatherReportQ : public CGardenWeatherReport {
  DECLARE_TAGCLASS(CGardenWeatherReportQ);

 public:
  static constexpr int kAutoId = 4468;

  void OnClickCloseButton() override;
};
