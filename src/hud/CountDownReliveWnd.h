// The relive dialog (on-demand window 4422) of maps with the soul-sapphire rule: a 20-second
// count-down, the experience the death costs, and a button that uses a revive coin (or buys
// coins when the bag holds none). In a team, a death of kind 1 asks once for a team revive
// when ten seconds or fewer are shown. The world behind it is dimmed while it is open.
#pragma once

#include <string>

#include "hud/CountDownDigits.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;

class CCountDownReliveWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CCountDownReliveWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4422;
  static constexpr int kSkin = 349;
  static constexpr WPARAM kTimeOut = 6;
  static constexpr DWORD kDurationMs = 20000;
  static constexpr int kDigitPitch = 135;
  static constexpr int kTeamReviveSeconds = 10;
  static constexpr int kCoinLooks = 2396;

  CCountDownReliveWnd();
  ~CCountDownReliveWnd() override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  void OnDraw() override;

  // The time-out request's code of a death kind; 0 for none.
  static int TimeOutCode(int kind);
  // The id of the last bag goods record of the coin templates 3123, 3287, 3122, 3121 (in that
  // preference); 0 when the bag holds none.
  static DWORD FindCoinToUse();

  bool IsUseButton() const { return m_bUse; }
  bool TeamReviveSent() const { return m_bTeamRevive; }
  const std::string& GetLossText() const { return m_strLoss; }
  const std::string& GetDescription() const { return m_strDescription; }
  CCtrlButtonS* GetButton() const { return m_pButton; }
  const CCountDownDigits& GetDigits() const { return m_digits; }

 private:
  void DrawTexts();

  CCtrlButtonS* m_pButton = nullptr;
  bool m_bUse = false;
  DWORD m_dwStart = 0;
  bool m_bRunning = true;
  bool m_bTeamRevive = false;
  bool m_bDimmed = false;
  std::string m_strLoss;
  std::string m_strDescription;
  CCountDownDigits m_digits;
};
