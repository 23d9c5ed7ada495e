// The quick purchase ("便捷购买"): every ingredient that a number of portions of one dish
// needs, in one step: ingredients bought with food stamps and garden fruit imported from the
// player's garden. The kitchen opens it for its selected dish.
#pragma once

#include <array>
#include <string>

#include "restaurant/RestaurantContainer.h"
#include "restaurant/RestaurantData.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlScroll;
class CRestaurantGoodCtrl;

class CRestaurantQuickBuyWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantQuickBuyWnd);

 public:
  static constexpr int kCells = 8;
  static constexpr int kMaxPortions = 600;
  static constexpr int kBuyAnswer = 1;

  CRestaurantQuickBuyWnd() = default;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void SetDish(WORD dishId);
  void UpdateNeedFoodStamp();
  void UpdateEditInput();
  void OnScrollMove();
  void OnConfirm();
  void OnConfirmBuy();
  void OnCancel();

  int GetPortions() const { return m_nPortions; }
  DWORD GetNeedStamps() const { return m_dwNeed; }
  CCtrlEdit* GetEdit() const { return m_pEdit; }
  CCtrlScroll* GetSlider() const { return m_pSlider; }
  CCtrlButtonS* GetConfirmButton() const { return m_pOk; }
  CRestaurantGoodCtrl* GetCell(int i) const { return m_pCells[static_cast<std::size_t>(i)]; }
  CCtrlButtonS* GetCancelButton() const { return m_pCancel; }

 private:
  RestaurantMenuItem m_dish;
  std::array<CRestaurantGoodCtrl*, kCells> m_pCells{};
  CCtrlEdit* m_pEdit = nullptr;
  CCtrlScroll* m_pSlider = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  int m_nPortions = 1;
  DWORD m_dwNeed = 0;
  DWORD m_dwHeld = 0;
};
