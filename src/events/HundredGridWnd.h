// The hundred grid's two windows. The board (4444) shows the 100 cells with their items, digs
// a chosen or a random cell, buys digging vouchers, opens the top-up page and shows the
// announcement board; after a dig it plays a two-second interlude and then opens the prize
// window (4445), which takes the prize, exchanges it on the roulette or gives it up.
#pragma once

#include <array>
#include <memory>

#include "ui/WindowSAuto.h"
#include "world/FrameAnim.h"

class CCtrlButtonS;
class CCtrlGoodIcon;
class CRichTextViewer;
class CTextContext;

namespace hundredgrid {
// A digging voucher anywhere in the bag.
bool HasVoucher();
// The voucher purchase (both windows): refused without coupon points.
void DoAccelBuy();
}  // namespace hundredgrid

class CHundredGridWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CHundredGridWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kSkin = 411;
  static constexpr DWORD kInterludeTime = 2000;

  CHundredGridWnd();
  ~CHundredGridWnd() override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnDrawTop() override;
  void OnClickCloseButton() override;

  void InitContent();
  void DoClick(int cell);
  void DoRandomClick();
  void DoAccelBuy();
  void DoCharge();
  void StartInterlude();
  void DrawInterlude();
  void RefreshAllGrid();
  void UpdateGrid();

  static POINT CellPos(int cell);
  bool InInterlude() const { return m_bInterlude; }
  CCtrlButtonS* GetCellButton(int cell) const { return m_cells[static_cast<std::size_t>(cell)]; }
  CTextContext* GetBoard() const { return m_pContext.get(); }

 private:
  // Steps every dig shares: an open prize window is raised instead; a dig needs a voucher and
  // room in the bag and the material pack.
  bool PrizeWindowOpen();
  bool BagReady();

  std::array<CCtrlButtonS*, 100> m_cells{};
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pCharge = nullptr;
  CCtrlButtonS* m_pRandom = nullptr;
  std::unique_ptr<CTextContext> m_pContext;
  CRichTextViewer* m_pViewer = nullptr;
  bool m_bInterlude = false;
  DWORD m_dwInterludeEnd = 0;
  // The figure's looks block as the compositor reads a character's: the look pair first.
  BYTE m_figureLooks[24] = {};
  int m_nFigureFrame = 0;
  DWORD m_dwFigureStep = 0;
};

class CHundredGridSubWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CHundredGridSubWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kSkin = 412;
  static constexpr int kRing = 16;

  CHundredGridSubWnd() = default;
  ~CHundredGridSubWnd() override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDrawTop() override;
  void OnClickCloseButton() override;

  void RandomSort();
  void DoReceive();
  void DoChange();
  void DoGiveUp();
  void StartRoulette();
  void DrawRoulette();
  void EndRoulette();
  void DrawCheer();
  // The won good and the ring's goods that are pets show their pets over their icons.
  void DrawPet();

  static POINT RingPos(int position);
  int GetOrder(int position) const { return m_order[static_cast<std::size_t>(position)]; }
  int GetTarget() const { return m_roulette.target; }
  int GetLight() const { return m_roulette.light; }
  int GetPhase() const { return m_roulette.phase; }
  bool IsRunning() const { return m_bRunning; }

 private:
  struct Roulette {
    int phase = 0;
    DWORD start = 0;
    DWORD firstPhase = 3000;
    DWORD slowDown = 80;
    DWORD lastStep = 0;
    DWORD interval = 40;
    int lead = 5;
    int light = 0;
    int target = 0;
  };
  bool Step(DWORD now);

  std::array<int, kRing> m_order{};
  Roulette m_roulette;
  bool m_bRunning = false;
  bool m_bGiveUp = false;
  // Closed by the server's reply, which already let the dig go: the next result may have come
  // in before the window goes, and stays.
  bool m_bClosedByServer = false;
  CCtrlButtonS* m_pChange = nullptr;
  CCtrlButtonS* m_pReceive = nullptr;
  CFrameAnim m_result;
};
