// The rich pig companion's windows: the small monitor at the top of the screen (face, bars,
// status, the warnings, the timed automatic feeding and repair, a click that opens or closes
// the pig window), the pig window (level, status, bars, the three coins, the conversion rate,
// feeding, playing and repair), the feeding and repair windows with their switches, and the
// leave-game picture over a darkened screen. The windows keep no copy of the pig's record:
// they read the pig store every frame.
#pragma once

#include "ui/WindowSAuto.h"
#include "world/FrameAnim.h"

class CCtrlButtonS;
class CChoiceEdit;

class CPigMonitorWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CPigMonitorWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4387;
  static constexpr int kWarningFrames = 200;
  static constexpr DWORD kFeedInterval = 500;
  static constexpr DWORD kRepairInterval = 5000;

  CPigMonitorWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;

  // The warning that applies now (-1 none), in the order near-hungry, hungry, growth.
  static int CurrentWarning();
  static const char* WarningText(int warning);
  static const char* StatusTip(int status);
  int GetWarningFrames(int warning) const { return warning >= 0 && warning < 3 ? m_warningFrames[warning] : 0; }

 private:
  void DrawWarning();
  void RunCare();
  void DrawPig(bool& onPicture);

  int m_warningFrames[3] = {};
  DWORD m_dwFeedCheck = 0;
  DWORD m_dwRepairCheck = 0;
  bool m_bClicked = false;
};

class CPigWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CPigWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4386;
  static constexpr DWORD kGruntInterval = 5000;
  static constexpr int kGruntSound = 38;

  CPigWnd() = default;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;

  // The picture stage of a coin at a percent (the experience coin has two stages).
  static int CoinStage(int coin, int percent);
  // The current pig effect (0 while none is drawn).
  int GetPigEffect() const { return m_nPigEffect; }

  CCtrlButtonS* m_pFeed = nullptr;
  CCtrlButtonS* m_pPlay = nullptr;
  CCtrlButtonS* m_pRepair = nullptr;
  CCtrlButtonS* m_pHidden = nullptr;
  CChoiceEdit* m_pRateEdit = nullptr;
  CCtrlButtonS* m_pRateButton = nullptr;

 private:
  void DrawCoin(int base, int percent, int coin);
  void DrawPig();
  void FillRates();

  bool m_bPressed = false;
  CFrameAnim m_pig;
  int m_nPigEffect = 0;
  CFrameAnim m_sparkle;
  CFrameAnim m_bursts[3];
  bool m_bBurst[3] = {};
  DWORD m_dwLastGrunt = 0;
};

class CPigFeedWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CPigFeedWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4396;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  CCtrlButtonS* m_pFood = nullptr;
  CCtrlButtonS* m_pCake = nullptr;
  CCtrlButtonS* m_pAuto = nullptr;
};

class CPigRepairWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CPigRepairWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4429;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  CCtrlButtonS* m_pUse = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pAuto = nullptr;

 private:
  void RepairWorn();
};

class CPigLeaveGameWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CPigLeaveGameWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4399;
  static constexpr int kLeaveCommand = 1290;

  CPigLeaveGameWnd() = default;
  ~CPigLeaveGameWnd() override;
  void OnCreate() override;
  void Draw() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnLeftButtonDown(int, int) override { return true; }
  bool OnLeftButtonUp(int, int) override { return true; }

  float GetScale() const { return m_fScale; }
  CCtrlButtonS* m_pStay = nullptr;
  CCtrlButtonS* m_pLeave = nullptr;

 private:
  float m_fScale = 1.0f;
  bool m_bPushed = false;
};
