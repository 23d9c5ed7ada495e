// The menu of the restaurant shown: its dishes fourteen to a page with price, state and chef,
// and the selected dish's picture, level, description, effects, stars and chef. While one of
// the player's chefs sits at a table of this restaurant, it is the order form: a 90-second
// countdown and an order button; closing it without an order gives the seat up.
#pragma once

#include "restaurant/RestaurantContainer.h"
#include "restaurant/RestaurantEmployee.h"
#include "world/DrawCharacter.h"

class CCtrlButtonS;

class CRestaurantMenuWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantMenuWnd);

 public:
  static constexpr int kRows = 14;
  static constexpr DWORD kOrderMs = 90000;

  CRestaurantMenuWnd() = default;
  ~CRestaurantMenuWnd() override;

  void OnCreate() override;
  void OnDraw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void UpdatePageButtons();
  void OnOrder();
  int GetPage() const { return m_nPage; }
  int GetPageCount() const;
  int GetSelectedRow() const { return m_nSelected; }
  CCtrlButtonS* GetOrderButton() const { return m_pOrder; }
  CCtrlButtonS* GetPrev() const { return m_pPrev; }
  CCtrlButtonS* GetNext() const { return m_pNext; }

  // The countdown bar's share after `elapsed` ms of the 90 seconds (full once they are over).
  static float OrderShare(DWORD elapsed);
  // The shown value of a dish effect; the chef's stamina effect depends on the quality.
  static int EffectValue(const std::string& name, int value, float quality);
  // The order body: the chef's employee id, the dish id and the entry's price percent.
  static std::string OrderBody(DWORD chefId, WORD dishId, WORD pricePercent);

 private:
  const MenuEntryWire* Entry(int row) const;
  int RowsOnPage() const;
  void AddChefLines(const CRestaurantEmployee& chef, bool withAttributes);
  void DrawRows();
  void DrawDetail();

  CCtrlButtonS* m_pOrder = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  int m_nPage = 1;
  int m_nHover = -1;
  int m_nSelected = -1;
  CDrawCharacter m_chef;
};
