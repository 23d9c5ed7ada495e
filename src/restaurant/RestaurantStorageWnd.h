// The store of the own restaurant ("仓库") on two pages, ingredients and the goods imported
// from the garden: a grid of 32 goods cells scrolled by rows of 8, the details of the good last
// pointed at, the funds and the food stamps, and a way back to the purchase window.
#pragma once

#include <array>

#include "restaurant/RestaurantContainer.h"
#include "restaurant/XmlRestaurantMgr.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CCtrlScroll;
class CRestaurantGoodCtrl;

class CRestaurantStorageWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantStorageWnd);

 public:
  static constexpr int kCells = 32;
  static constexpr int kColumns = 8;
  static constexpr int kShownRows = 4;

  CRestaurantStorageWnd();

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnMouseEnterChild(CControl* child) override;

  void OnScroll(int row);
  WORD GetGoodId() const { return m_wGoodId; }
  DWORD GetCount() const { return m_dwCount; }
  CRestaurantGoodCtrl* GetCell(int i) const { return m_pCells[static_cast<std::size_t>(i)]; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }
  CCtrlButtonS* GetBackButton() const { return m_pBack; }

 private:
  void InitStorage(int kind);
  void Point(std::size_t entry);

  std::array<CRestaurantGoodCtrl*, kCells> m_pCells{};
  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlButtonS* m_pBack = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  WORD m_wGoodId = 0;
  DWORD m_dwCount = 0;
  CRestaurantGood m_good;
  int m_nPackage = 5;
  int m_nDetailX = 32;
  int m_nDetailY = 357;
};
