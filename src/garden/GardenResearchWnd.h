// Plant gene research: a research turn spends gene points and plays three reels whose symbols
// show the server's result; then the result is announced, gained fragments are counted up, or
// the plant upgrade panel opens. Gene fragments pay for the basic and middle integrations
// (requests) and the advanced one (the panel over all plants). The rules are a picture window
// of their own.
#pragma once

#include <array>
#include <vector>

#include "garden/GardenOverlayAnim.h"
#include "ui/ControlContainer.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CGardenPlantUpgradeWnd;

class CGardenResearchWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGardenResearchWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 305;
  static constexpr int kReels = 3;
  static constexpr int kSymbols = 6;
  static constexpr int kFlyFrames = 50;
  static constexpr int kBasicPrice = 20;
  static constexpr int kMiddlePrice = 30;
  enum Integration : int { kBasic, kMiddle, kAdvanced, kIntegrations };
  enum ResultKind : int { kFailure = 0, kPlants = 1, kChance2 = 2, kChance3 = 3, kAllUp = 4, kFragments5 = 5,
                          kFragments6 = 6, kAdvancedKind = 7 };

  CGardenResearchWnd();
  ~CGardenResearchWnd() override;

  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseEnterChild(CControl* child) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnDrawTop() override;
  void OnClickCloseButton() override;

  void DoResearch();
  void CheckGuideStep();
  void OnResearchResult();
  void OnReelClick(int reel);
  void OnIntegration(int which);
  void OpenUpgrade(int width, int height, int x, int y);
  void CloseUpgrade();

  // The symbols the three reels stop on for a result kind and count (0 none), drawn with Rand
  // from the shared symbol table.
  static std::array<int, kReels> PickSymbols(int kind, int count);
  static std::array<int, kSymbols>& SymbolTable();
  static const char* DiscountText(DWORD researchesToday);

  int GetReelState(int reel) const { return m_reelState[static_cast<std::size_t>(reel)]; }
  int GetReelSymbol(int reel) const { return m_reelSymbol[static_cast<std::size_t>(reel)]; }
  CCtrlButtonS* GetStart() const { return m_pStart; }
  CCtrlButtonS* GetAuto() const { return m_pAuto; }
  CCtrlButtonS* GetStatus() const { return m_pStatus; }
  CCtrlButtonS* GetRules() const { return m_pRules; }
  CCtrlButtonS* GetReel(int reel) const { return m_pReels[static_cast<std::size_t>(reel)]; }
  CCtrlButtonS* GetIntegration(int which) const { return m_pIntegrations[static_cast<std::size_t>(which)]; }
  CGardenPlantUpgradeWnd* GetUpgrade() const { return m_pUpgrade; }
  int GetShownFragments() const { return m_nShown; }
  int GetTargetFragments() const { return m_nTarget; }
  int GetKind() const { return m_nKind; }

 private:
  void EnableIntegrations();
  void StartFloat(int amount);
  void DrawReels();
  void DrawPrices();
  void DrawFloat();
  void OnReelsStopped();
  void DrawOverlay(CGardenOverlayAnim& anim, bool success);
  void SetButtons(bool enabled);

  std::array<CCtrlButtonS*, kReels> m_pReels{};
  CCtrlButtonS* m_pStart = nullptr;
  CCtrlButtonS* m_pAuto = nullptr;
  CCtrlButtonS* m_pRules = nullptr;
  CCtrlButtonS* m_pStatus = nullptr;
  std::array<CCtrlButtonS*, kIntegrations> m_pIntegrations{};
  CGardenPlantUpgradeWnd* m_pUpgrade = nullptr;
  // The window's controls that the open panel covers, resting until it closes.
  std::vector<CControl*> m_underUpgrade;
  std::array<int, kReels> m_reelState{};
  std::array<int, kReels> m_reelSymbol{};
  // Per reel: the start, spin, stop and settle animations.
  std::array<std::array<CGardenOverlayAnim, 4>, kReels> m_reelAnims;
  CGardenOverlayAnim m_success;
  CGardenOverlayAnim m_failure;
  int m_nShown = 0;
  int m_nTarget = 0;
  int m_nFly = 0;
  int m_nFlyAmount = 0;
  int m_nKind = 0;
};

// The picture of the research rules with a close button.
class CGardenResearchRuleWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGardenResearchRuleWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 291;  // picture 20082

  static constexpr int kWidth = 758;
  static constexpr int kHeight = 571;

  void OnCreate() override;
  void OnClickCloseButton() override;
};
