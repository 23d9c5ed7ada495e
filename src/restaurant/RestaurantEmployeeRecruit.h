// The recruit window ("员工招募"): up to four candidates the server offers for hire in the own
// restaurant, side by side with figure, name and talent; hiring one, replacing the whole offer
// for coupons (plainly or with better chances of high talent), and the minutes until the
// server renews the offer by itself.
#pragma once

#include <array>

#include "restaurant/RestaurantContainer.h"
#include "world/DrawCharacter.h"

class CCtrlButtonS;

class CRestaurantEmployeeRecruit : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantEmployeeRecruit);

 public:
  static constexpr int kCandidates = 4;
  static constexpr DWORD kMinuteMs = 60000;
  static constexpr DWORD kRefreshLockMs = 301;
  enum Notice : int { kOffer = 4, kRefreshAnswer = 7 };

  CRestaurantEmployeeRecruit() = default;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnMouseMove(int x, int y) override;
  void OnCloseButton() override;

  void OnRecruit(int i);
  void OnFresh(int kind);
  void OnGetEmployeeData();
  // The process-wide minute tick and refresh click back to their start (a new session).
  static void ResetClock();

  int GetMinutesLeft() const { return m_nMinutesLeft; }
  CCtrlButtonS* GetHireButton(int i) const { return i >= 0 && i < kCandidates ? m_pHire[i] : nullptr; }
  CCtrlButtonS* GetRefreshButton(bool senior) const { return senior ? m_pSenior : m_pRefresh; }

 private:
  void StepMinutes();
  void StepRefreshLock();

  std::array<CCtrlButtonS*, kCandidates> m_pHire{};
  CCtrlButtonS* m_pRefresh = nullptr;
  CCtrlButtonS* m_pSenior = nullptr;
  std::array<CDrawCharacter, kCandidates> m_figures;
  int m_nMinutesLeft = 0;
  BYTE m_bRestart = 0;
  static DWORD s_dwLastTick;
  static BYTE s_bTickSet;
  static DWORD s_dwRefreshClick;
};
