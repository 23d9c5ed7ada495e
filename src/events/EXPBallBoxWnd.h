// The EXP-ball lucky wheel (4439): the player stakes 1 to 10 EXP balls, a light runs round 16
// fields and stops on the one the server's prize key names (a multiplier from ×1 to ×50) or on
// an empty field, and the result shows for a moment before the wheel is idle again.
#pragma once

#include "events/BoxLight.h"
#include "ui/WindowSAuto.h"
#include "world/FrameAnim.h"

class CCtrlButtonS;
class CCtrlTip;

class CEXPBallBoxWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CEXPBallBoxWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4439;
  static constexpr int kSkin = 413;
  static constexpr int kStakes = 6;
  enum State : int { kIdle = 0, kSpinning = 1, kResult = 2 };
  enum Operation : int { kSpin = 50, kShown = 51 };

  CEXPBallBoxWnd() = default;
  ~CEXPBallBoxWnd() override;
  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Draw() override;
  void OnClickCloseButton() override;

  void StartSpin();
  // The field the key names (its first one), else a random empty field.
  static int PickTarget(int key);
  static int FieldKey(int field);
  static int FieldAt(int x, int y);
  static int StakeAt(int x, int y);
  static const char* FieldTip(int field);

  int GetState() const { return m_nState; }
  int GetTarget() const { return m_nTarget; }
  int GetStake() const { return m_nStake; }
  int GetHoverStake() const { return m_nHoverStake; }
  static CBoxLight& Light() { return s_light; }
  CCtrlButtonS* GetStartButton() const { return m_pStart; }

 private:
  void Spin(DWORD now);
  void ShowResult(DWORD now);
  void BackToIdle();

  static CBoxLight s_light;
  int m_nState = kIdle;
  DWORD m_dwStart = 0;
  int m_nTarget = -1;
  int m_nStake = 0;
  int m_nStakeIndex = -1;
  int m_nHoverStake = -1;
  CCtrlButtonS* m_pStart = nullptr;
  CCtrlTip* m_pTip = nullptr;
  CFrameAnim m_result;
};
