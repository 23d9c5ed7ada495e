// The full-screen revive count-down (on-demand window 4379, opened with the seconds): the
// seconds left in big digits, a use button when the bag holds a revive item (else a buy
// button) and a quit button. Time running out gives up like the quit button (request 840
// with 1), each button closes the window.
#pragma once

#include "hud/CountDownDigits.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;

class CCountDownWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CCountDownWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4379;
  enum Mode : int { kModeBuy = 0, kModeUse = 1 };
  enum Command : WPARAM { kShowButton = 6, kTimeOut = 7 };
  static constexpr int kDigitPitch = 164;

  CCountDownWnd();
  void SetParam(LPARAM seconds) override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  int GetMode() const { return m_nMode; }
  DWORD GetDuration() const { return m_dwDuration; }
  CCtrlButtonS* GetActionButton() const { return m_pAction; }
  CCtrlButtonS* GetQuitButton() const { return m_pQuit; }
  const CCountDownDigits& GetDigits() const { return m_digits; }

 private:
  void ShowButton();
  void GiveUp();

  CCtrlButtonS* m_pAction = nullptr;
  CCtrlButtonS* m_pQuit = nullptr;
  int m_nMode = kModeBuy;
  DWORD m_dwStart = 0;
  DWORD m_dwDuration = 0;
  bool m_bRunning = true;
  CCountDownDigits m_digits;
};
