// Two restaurant pages: yesterday's champion of the server (owner, funds, fame, star chef with
// figure and kitchenware, the champion's and the player's income curves with point tips, and a
// visit button), and the experience the restaurant gathered for its owner, which the owner
// takes.
#pragma once

#include <vector>

#include "platform/d3d/D3D8.h"
#include "restaurant/RestaurantContainer.h"
#include "world/DrawCharacter.h"

class CCtrlButtonS;
class CRestaurantGoodCtrl;

class CRestaurantChampionWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantChampionWnd);

 public:
  static constexpr int kKitchenware = 4;

  CRestaurantChampionWnd() = default;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void RequestChampion();
  void OnGetChampion();
  void OnVisit();

  bool HasData() const { return m_bHasData != 0; }
  bool IsChampion() const { return m_bChampion != 0; }
  long long GetChartMax() const { return m_nChartMax; }
  const std::vector<DWORD>& GetChampionCurve() const { return m_champion; }
  const std::vector<DWORD>& GetOwnCurve() const { return m_own; }
  CCtrlButtonS* GetVisitButton() const { return m_pVisit; }
  CRestaurantGoodCtrl* GetKitchenware(int i) const { return i >= 0 && i < kKitchenware ? m_pKitchenware[i] : nullptr; }

 private:
  void DrawIncomeTexts();
  void DrawLabels();
  void DrawDetails();
  void DrawChart();
  void DrawPointTips(const std::vector<D3DVECTOR>& points, const std::vector<DWORD>& values);

  BYTE m_bHasData = 0;
  BYTE m_bChampion = 0;
  long long m_nChartMax = 0;
  std::vector<DWORD> m_champion;
  std::vector<DWORD> m_own;
  CCtrlButtonS* m_pVisit = nullptr;
  CDrawCharacter m_chef;
  CRestaurantGoodCtrl* m_pKitchenware[kKitchenware] = {};
};

class CRestaurantExpWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantExpWnd);

 public:
  CRestaurantExpWnd() = default;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  // The filled share of the experience bar (0 for a limit of 0).
  static float ExpShare(DWORD experience, DWORD limit);
  CCtrlButtonS* GetTakeButton() const { return m_pTake; }

 private:
  CCtrlButtonS* m_pTake = nullptr;
};
