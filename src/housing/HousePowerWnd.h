// The house energy window (4363): the house's energy as a gauge of eleven stages with a flowing
// animation, and four pages under it: solar energy (information only), energy crystals from the
// bag (charging), goods exchanged for energy through the client goods buffer, and the mystic
// gate. The player reaches the first two by their tabs.
#pragma once

#include <array>
#include <vector>

#include "housing/HouseWndBase.h"
#include "world/FrameAnim.h"

class CCtrlButtonS;
class CCtrlGoodIcon;

// The gauge picture's stage (0-10) of an energy out of a capacity.
int EnergyGaugeStage(DWORD energy, DWORD capacity);
// The colour of the exchange bar for what is left out of the maximum (red, yellow or green).
DWORD ExchangeBarColour(DWORD left, DWORD maximum);
// The rows of the mystic-gate picture filled by the dark energy out of what the gate needs.
int DarkEnergyRows(DWORD dark, DWORD needed, int pictureHeight);

class CHousePowerWnd : public CHouseWndBase {
  DECLARE_TAGCLASS(CHousePowerWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4363;
  static constexpr int kPages = 4;
  static constexpr int kChargeRequest = 14;
  static constexpr int kExchangeRequest = 17;
  static constexpr int kEnergyFx = 3768;
  static constexpr int kGaugeFirst = 4477;
  enum Page : int { kSolarPage = 0, kCrystalPage = 1, kExchangePage = 2, kGatePage = 3 };
  enum Command : WPARAM { kCmdCrystalScan = 9, kCmdSolar = 10, kCmdSwitch = 11, kCmdEnergy = 12 };

  CHousePowerWnd();
  ~CHousePowerWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void GetFxIds(HouseFxEntry& entry, bool many, int kind) override;

  void SetTab(int page);
  void UpdateTab();
  void UpdatePowerTips();
  void Charge();
  void DoExchange();
  void DoOpenMystGate();

  int GetPage() const { return m_nPage; }
  int GetGaugeStage() const;
  CControl* GetGauge() const { return m_pGauge; }
  CCtrlButtonS* GetTab(int page) const { return m_tabs[static_cast<std::size_t>(page)]; }
  CCtrlButtonS* GetCharge() const { return m_pCharge; }
  CCtrlButtonS* GetExchange() const { return m_pExchange; }
  CCtrlButtonS* GetGate() const { return m_pGate; }
  CCtrlGoodIcon* GetCrystalIcon() const { return m_pCrystal; }
  CCtrlGoodIcon* GetExchangeIcon(int i) const { return m_exchangeIcons[static_cast<std::size_t>(i)]; }
  const CFrameAnim& GetEnergyAnim() const { return m_energy; }

 private:
  void ArrangeTabButtons();
  void DrawGauge();
  void DrawEnergyFlow();
  // A help card's text in the page's text block, from y down.
  void DrawCardText(int card, int y);
  void DrawPage();
  // While a server effect plays the two exchange icons take turns at half alpha.
  void BlinkExchangeIcons();

  int m_nPage = kSolarPage;
  std::array<CCtrlButtonS*, kPages> m_tabs{};
  CCtrlGoodIcon* m_pCrystal = nullptr;
  CCtrlButtonS* m_pCharge = nullptr;
  std::array<CCtrlGoodIcon*, 2> m_exchangeIcons{};
  CCtrlButtonS* m_pExchange = nullptr;
  CCtrlButtonS* m_pGate = nullptr;
  std::array<std::vector<CControl*>, kPages> m_pageControls;
  CFrameAnim m_energy;
  CControl* m_pGauge = nullptr;
};
