// The new package window (on-demand id 4360): the bag and the material pack on one page, each
// a grid of 4 rows of 6 scrolled by rows; the balances, the gold move, the treasure-grid
// button and bubble, and the button to the classic style.
#pragma once

#include <vector>

#include "items/PackWindowParts.h"

class CCtrlScroll;

class CNewPackWnd : public CPackWndBase {
  DECLARE_TAGCLASS(CNewPackWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kSkin = 211;
  static constexpr int kId = 4360;

  CNewPackWnd();

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  const std::vector<CCtrlGoodIcon*>& BagGrid() const { return m_bagGrid; }
  const std::vector<CCtrlGoodIcon*>& MaterialGrid() const { return m_materialGrid; }
  CCtrlScroll* GetBagScroll() const { return m_pBagScroll; }
  CCtrlScroll* GetMaterialScroll() const { return m_pMaterialScroll; }

  static bool s_bAdvertised;

 private:
  std::vector<CCtrlGoodIcon*> m_bagGrid;
  std::vector<CCtrlGoodIcon*> m_materialGrid;
  CCtrlScroll* m_pBagScroll = nullptr;
  CCtrlScroll* m_pMaterialScroll = nullptr;
};
