// The neighbour mouse's upgrade windows: the common base with the target's icon, feng-shui and
// growth texts, the energy quick upgrade (4402), the attribute change (4403), the mouse's talk
// menu (4404) and the result (4405).
#pragma once

#include <string>
#include <vector>

#include "items/CtrlGoodIcon.h"
#include "quests/NpcWndQ.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CCtrlEdit;
class CChoiceEdit;

// The target's icon, whatever package and slot it was made with.
class CFurUpgradeIcon : public CCtrlGoodIcon {
  DECLARE_TAGCLASS(CFurUpgradeIcon);

 public:
  CGoodRecord* GetGood() override;
  int GetPackMaxNum(int packType = 0) override;
};

class CFurnitureUpgradeWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CFurnitureUpgradeWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr DWORD kGreen = 0xFF00FF00;
  static constexpr DWORD kWhite = 0xFFFFFFFF;
  static constexpr DWORD kBlack = 0xFF000000;
  static constexpr DWORD kRed = 0xFFFF0000;

  void SetParam(LPARAM param) override { m_param = param; }
  void OnCreate() override;
  void OnDraw() override;

  // The texts of the target: the feng-shui text ("无" for none) and the growth.
  const std::string& GetFengShuiText() const { return m_fengShui; }
  const std::string& GetGrowthText() const { return m_growth; }
  CFurUpgradeIcon* GetIcon() const { return m_pIcon; }

 protected:
  // Builds the texts; false without a target good.
  bool BuildTexts();

  LPARAM m_param = 0;
  CFurUpgradeIcon* m_pIcon = nullptr;
  std::string m_fengShui;
  std::string m_growth;
  bool m_bDrawGrowth = false;
  bool m_bDrawFengShui = true;
  const char* m_pHint = nullptr;
};

class CPowerUpgradeWnd : public CFurnitureUpgradeWnd {
  DECLARE_TAGCLASS(CPowerUpgradeWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4402;

  void OnCreate() override;
  void OnDraw() override;
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnNumChange();
  void OnOk();

  int GetPredicted() const { return m_nPredicted; }
  CCtrlEdit* GetEdit() const { return m_pEdit; }
  CCtrlButtonS* GetOk() const { return m_pOk; }

 private:
  int m_nPredicted = -1;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
  bool m_bTyped = false;
};

class CFurEleChangeWnd : public CFurnitureUpgradeWnd {
  DECLARE_TAGCLASS(CFurEleChangeWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4403;

  void OnCreate() override;
  void OnDraw() override;
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void PopFromEleSel();
  void PopToEleSel();
  void QueryCost();
  void OnOk();

  int GetFrom() const { return m_nFrom; }
  int GetTo() const { return m_nTo; }
  int GetCost() const { return m_nCost; }
  CChoiceEdit* GetFromEdit() const { return m_pFromEdit; }
  CChoiceEdit* GetToEdit() const { return m_pToEdit; }
  CCtrlButtonS* GetOk() const { return m_pOk; }

 private:
  void Choose(CChoiceEdit* edit);

  int m_nCost = -1;
  CCtrlButtonS* m_pOk = nullptr;
  CChoiceEdit* m_pFromEdit = nullptr;
  CChoiceEdit* m_pToEdit = nullptr;
  CCtrlButtonS* m_pFromArrow = nullptr;
  CCtrlButtonS* m_pToArrow = nullptr;
  int m_nFrom = 0;
  int m_nTo = 0;
  bool m_bFromChosen = false;
  bool m_bToChosen = false;
};

class CFurUpgradeMainWnd : public CFurnitureUpgradeWnd {
  DECLARE_TAGCLASS(CFurUpgradeMainWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4404;
  static constexpr int kRowsPerPage = 6;
  static constexpr POINT kTextOrigin{260, 94};
  static constexpr std::size_t kLongestCommand = 1024;

  // Whether the window is open with its target slot free: a furniture piece used from a
  // package then becomes its target.
  static bool IsTargetSlotFree();

  void OnCreate() override;
  void OnDraw() override;
  void Draw() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void DoBeforeClose() override;

  int GetFirstRow() const { return m_nFirstRow; }
  const std::vector<npcwnd::HitArea>& GetHitAreas() const { return m_hits; }
  CCtrlButtonS* GetNext() const { return m_pNext; }
  CCtrlButtonS* GetPrev() const { return m_pPrev; }

 private:
  void DrawRows();

  std::vector<npcwnd::HitArea> m_hits;
  POINT m_press{-1, -1};
  int m_nFirstRow = 0;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
};

class CFurUpgradeResultWnd : public CFurnitureUpgradeWnd {
  DECLARE_TAGCLASS(CFurUpgradeResultWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4405;
  static constexpr int kLifeMs = 5000;
  static constexpr int kFadeMs = 4000;
  // The mouse's picture at the top. Not 4496: that is the composing frame's title of fusion.
  static constexpr int kMousePicture = 9998;
  // The doubled result's badge, centred in the window.
  static constexpr int kDoubledPicture = 7396;

  CFurUpgradeResultWnd();
  ~CFurUpgradeResultWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool OnRightButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  // The growth word shown now (-1 without a target).
  int ShownGrowthNow() const;
  BYTE GetAlpha() const { return m_byAlpha; }

 private:
  DWORD m_dwOpened = 0;
  BYTE m_byAlpha = 0xFF;
};
