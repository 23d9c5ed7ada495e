// The small panel in the lower left of the garden window with the first three plants of the
// shown garden's seed list and their seed levels. A click opens the nursery in the own garden
// or the plant status of the garden being visited; now and then, while visiting, it points at
// itself with an arrow hint.
#pragma once

#include <array>

#include "ui/WindowSAuto.h"

class CGardenPlantItem;

class CGardenSeedRankWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGardenSeedRankWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kId = 4465;
  static constexpr int kGuideAim = 16;

  void OnMove() override;
  void OnCreate() override;
  bool OnClick(int index) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  void UpdateSeedRank();
  void UpdateHint();
  void DoClickWnd();
  bool IsHintOn() const { return m_bHint; }
  CGardenPlantItem* GetCard(int i) const { return m_cards[static_cast<std::size_t>(i)]; }

 private:
  std::array<CGardenPlantItem*, 3> m_cards{};
  bool m_bHint = false;
  POINT m_hintPos{};
};
