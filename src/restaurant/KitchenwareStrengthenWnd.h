// The restaurant's blacksmith ("铁匠铺"): the player picks a piece of kitchenware from the
// wardrobe, sees its success chance and fee, and strengthens it one level at a time, paying
// with funds or with a mystery stone; or lets the window strengthen it again and again up to
// a chosen level. A progress bar of 150 frames runs before each request, during which only the
// stop button takes input. Also the small windows of the automatic settings and the help.
#pragma once

#include <array>
#include <vector>

#include "gamedata/GoodRecord.h"
#include "restaurant/RestaurantContainer.h"
#include "world/FrameAnim.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CChoiceEdit;

class CKitchenwareAutoStrengthenWnd : public CRestaurantContainer {
 public:
  static constexpr int kMaxLevel = 15;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  CChoiceEdit* GetChoice() const { return m_pChoice; }
  CCtrlButtonS* GetDropButton() const { return m_pDrop; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }

 private:
  CChoiceEdit* m_pChoice = nullptr;
  CCtrlButtonS* m_pDrop = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
};

class CKitchenwareStrengthenHelpWnd : public CRestaurantContainer {
 public:
  void OnCreate() override;
  void OnDraw() override;
};

class CKitchenwareStrengthenWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CKitchenwareStrengthenWnd);

 public:
  static constexpr int kCellsPerPage = 20;
  static constexpr int kCountdown = 150;
  static constexpr int kMaxLevel = 15;
  enum Mode : int { kIdle = 0, kSingle = 1, kAuto = 2 };

  CKitchenwareStrengthenWnd() = default;
  // A window closed while a countdown runs gives the interface back its input.
  ~CKitchenwareStrengthenWnd() override;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnLeftButtonUp(int x, int y) override;
  // The settings and help windows closing: removed and forgotten.
  void OnCloseChildControl(CControl* child) override;

  void RefreshLists();
  void UpdatePaging();
  void SetKind(int kind);
  void TurnPage(int step);
  void SelectCell(int cell);
  bool CheckCanStrengthen();
  void OnStrengthen();
  void StopSingle();
  void OnAutoTarget(int level);
  void StopAuto();
  void OnResult(bool success, int level);
  void StepCountdowns();
  // The success chance in percent of strengthening an item to the next level; -1 when the
  // table has no such level.
  static int SuccessChance(const CGoodRecord& good);

  const CGoodRecord* Selected() const;
  int GetPage() const { return m_nPage; }
  int GetPageCount() const;
  int GetMode() const { return m_nMode; }
  int GetSelectedCell() const { return m_nSelected; }
  int GetTarget() const { return m_nTarget; }
  int GetCountdown() const { return m_nMode == kAuto ? m_nAutoCountdown : m_nCountdown; }
  CCtrlButtonS* GetStrengthenButton() const { return m_pStrengthen; }
  CCtrlButtonS* GetAutoButton() const { return m_pAuto; }
  CCtrlButtonS* GetStopButton() const { return m_pStop; }
  CCtrlButtonS* GetNextButton() const { return m_pNext; }
  CCtrlButtonS* GetStoneBox() const { return m_pStoneBox; }
  CKitchenwareAutoStrengthenWnd* GetSettings() const { return m_pSettings; }
  CKitchenwareStrengthenHelpWnd* GetHelpWnd() const { return m_pHelpWnd; }
  CCtrlButtonS* GetHelpButton() const { return m_pHelp; }
  CCtrlRadioGroup* GetKinds() const { return m_pKinds; }

 private:
  const std::vector<CGoodRecord>& List() const;
  int ItemsOnPage() const;
  void SendStrengthen();
  void StartStop(CCtrlButtonS* replaced, int x, int y);
  void EndStop(CCtrlButtonS* restored);
  void DrawItems();
  void DrawSelected();

  CCtrlRadioGroup* m_pKinds = nullptr;
  CCtrlRadioGroup* m_pTitle = nullptr;
  CCtrlButtonS* m_pHelp = nullptr;
  CCtrlButtonS* m_pStrengthen = nullptr;
  CCtrlButtonS* m_pAuto = nullptr;
  CCtrlButtonS* m_pStop = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pStoneBox = nullptr;
  CCtrlButtonS* m_pShop = nullptr;
  int m_nKind = 0;
  int m_nPage = 1;
  int m_nHover = -1;
  int m_nSelected = -1;
  std::array<std::vector<CGoodRecord>, 4> m_lists;
  int m_nCountdown = 0;
  int m_nAutoCountdown = 0;
  CKitchenwareAutoStrengthenWnd* m_pSettings = nullptr;
  CKitchenwareStrengthenHelpWnd* m_pHelpWnd = nullptr;
  int m_nTarget = 0;
  int m_nMode = kIdle;
  CFrameAnim m_anim;
  CGoodRecord m_stone;

  // The bag's mystery stone, or the window's own record of one while the bag holds none.
  const CGoodRecord& ShownStone() const;
};
