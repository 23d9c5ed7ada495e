// The classic package window (on-demand id 4380): the bag's 36 cells on page 0 and the
// material pack on page 1, five columns scrolled by rows; the money and coupon balances, the
// gold move, the treasure-grid button and bubble, and the button to the new style.
#pragma once

#include <vector>

#include "items/PackWindowParts.h"

class CCtrlScroll;

class CCharPackWndS : public CPackWndBase {
  DECLARE_TAGCLASS(CCharPackWndS);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kSkin = 101;
  static constexpr int kId = 4380;

  CCharPackWndS();

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  void DoBeforeClose() override;

  const std::vector<CCtrlGoodIcon*>& Grid() const { return m_grid; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }

  // The material page's scroll position, kept for the class across openings.
  static int s_nScrollPos;
  // Whether the class advertised the treasure grid in this run.
  static bool s_bAdvertised;

 private:
  std::vector<CCtrlGoodIcon*> m_grid;
  CCtrlScroll* m_pScroll = nullptr;
  bool m_bBuilt = false;
};
