// The player's stores in the garden window: the seed strip along the bottom (five seed cells
// paged by arrows, a hover card of the seed under the pointer) from which the seed to sow is
// picked, and the barn (six fruit cards a page) from which fruit is sold or given away. Both
// ask for their store when they are created and redraw when the garden state reports it.
#pragma once

#include <array>

#include "garden/GardenCardPages.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CGardenPlantItem;

class CGardenSeedWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGardenSeedWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kId = 4454;
  static constexpr int kCells = 5;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnMouseEnterChild(CControl* child) override;
  bool OnMouseLeaveChild(CControl* child, CControl* next) override;
  void OnDrawTop() override;

  void RequestSeedStore();
  void UpdateSeed();
  void DoMove(const CControl* button);
  int GetFirst() const { return m_nFirst; }
  CGardenPlantItem* GetCell(int i) const { return m_cells[static_cast<std::size_t>(i)]; }
  CGardenPlantItem* GetHoverCard() const { return m_pHover; }
  CCtrlButtonS* m_pLeft = nullptr;
  CCtrlButtonS* m_pRight = nullptr;

 private:
  int m_nFirst = 0;
  std::array<CGardenPlantItem*, kCells> m_cells{};
  CGardenPlantItem* m_pHover = nullptr;
};

class CGardenFruitWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGardenFruitWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kId = 4458;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  // The garden window closes the barn.
  void OnClickCloseButton() override;

  void RequestFruit();
  void UpdateFruit();
  const CGardenCardPages& GetPages() const { return m_pages; }

 private:
  CGardenCardPages::FillCard Filler();
  CGardenCardPages m_pages;
};
