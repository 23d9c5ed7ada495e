// The square cell the restaurant windows use to show one good: an ingredient (kind 0) or an
// imported garden good (kind 1) of the own restaurant's stock, a kitchenware offer of the
// kitchenware shop (kind 3, with its buy button), one of the champion's kitchenware (kind 4)
// or an ingredient of a quick purchase (kind 5). The owning window lays out a grid and gives
// each cell a kind and an index; the cell looks up what stands there every frame.
#pragma once

#include "items/CtrlTip.h"
#include "restaurant/RestaurantData.h"
#include "ui/ControlContainer.h"

class CCtrlButtonS;

class CRestaurantGoodCtrl : public CControlContainer {
  DECLARE_TAGCLASS(CRestaurantGoodCtrl);

 public:
  enum Kind : int { kStuff = 0, kGarden = 1, kBuyKitchenware = 3, kChampionKitchenware = 4, kQuickBuy = 5 };
  static constexpr int kDestroyCommand = 3133;

  CRestaurantGoodCtrl() = default;

  using CControlContainer::Create;
  virtual bool Create(CControl* parent, int x, int y, int kind, int index);
  void OnCreate() override;
  // The cell takes the pointer moves over it, so that the window holding it learns which
  // cell the pointer entered.
  bool OnMouseMove(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;

  void SetGood(const RestaurantGoodEntry& good);
  void SetKichenwareSellOut(bool soldOut);
  void OnBuy();
  void OperateResGood(int value);

  // The number of cells of a kind that the windows lay out (0 for other kinds).
  static int GetGoodCtrlCount(int kind);
  // The package of a good's picture: 91 for ids 1-100, 5 for 101-1000, 0 (none) otherwise.
  static int GetGoodPackage(WORD goodId);

  BYTE m_bMenuOff = 0;
  int GetKind() const { return m_nKind; }
  WORD GetIndex() const { return m_wIndex; }
  // Points the cell at another index of its kind (a scrolled grid).
  void SetIndex(WORD index) { m_wIndex = index; }
  WORD GetGoodId() const { return m_wGoodId; }
  const RestaurantGoodEntry& GetGood() const { return m_good; }
  CCtrlButtonS* GetBuyButton() const { return m_pBuy; }

 private:
  void ClearGood();
  void DrawGoodTex();
  void DrawGoodTexByTexID(int number);
  void DrawHoverIconFrame();
  void DrawHoverWndFrame(int texture);
  void DrawGoodNum(DWORD n);
  void DrawStock(const std::vector<StockEntry>& stock, const std::vector<RestaurantGoodEntry>& goods);
  void DrawWndBuyKitchenware();
  void DrawChampionKitchenware();
  void DrawQuickBuy();
  bool PointerInIcon() const;
  bool PointerInCell() const;
  void CallGoodMenu();
  // While the pointer rests on a cell that shows a good, the root's tip describes that good.
  void ClaimGoodTip();

  int m_nCellWidth = 49;
  int m_nCellHeight = 48;
  int m_nIconWidth = 49;
  int m_nIconHeight = 48;
  int m_nInsetX = 4;
  int m_nInsetY = 4;
  int m_nIconX = 0;
  int m_nIconY = 0;
  int m_nKind = kStuff;
  WORD m_wIndex = 0;
  WORD m_wGoodId = 0;
  BYTE m_bHasGood = 0;
  CCtrlButtonS* m_pBuy = nullptr;
  RestaurantGoodEntry m_good;
  RestaurantListEntry m_tipEntry;  // the good as the root's tip reads it
};
