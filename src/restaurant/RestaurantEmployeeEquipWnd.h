// The employee wardrobe ("员工衣橱"): 48 cells showing one page of the wardrobe, three tabs
// (two decoration sets and kitchenware) with their pages, a choice of the restaurant's
// employees, the chosen employee's turnable figure, equipment slots and cooking stats. Items
// move by dragging their icons; the icons read the equipment store on every draw. Also the
// small dialog that confirms an upgrade item on one piece of kitchenware of the wardrobe.
#pragma once

#include <array>
#include <vector>

#include "restaurant/RestaurantContainer.h"
#include "world/DrawCharacter.h"

class CCtrlButtonS;
class CCtrlGoodIcon;
class CCtrlRadioGroup;
class CChoiceEdit;
class CRestaurantEmployee;
class CRestaurantUpgradeWnd;

class CRestaurantEmployeeEquipWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantEmployeeEquipWnd);

 public:
  static constexpr int kCells = 48;
  static constexpr int kSlots = 4;
  static constexpr int kKitchenwareTab = 2;
  static constexpr int kUpgradeNotice = 141;

  CRestaurantEmployeeEquipWnd() = default;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnMouseMove(int x, int y) override;
  void OnCloseButton() override;

  void Update();
  void Rotate(int step);
  void OnPopEmployee();
  void ChooseEmployee(int index);
  void InitBasicCookPoint();
  void OpenUpgrade(CCtrlGoodIcon* source);
  // How many decoration slots a talent grade locks (from the first slot on).
  static int LockedSlots(int grade);

  int GetDirection() const { return m_nDirection; }
  int GetChosen() const { return m_nChosen; }
  int GetBasePoint(int i) const { return m_basePoints[static_cast<std::size_t>(i)]; }
  CCtrlGoodIcon* GetCell(int i) const { return m_pCells[static_cast<std::size_t>(i)]; }
  CCtrlGoodIcon* GetSlot(int i) const { return m_pSlots[static_cast<std::size_t>(i)]; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }
  CCtrlRadioGroup* GetPages() const { return m_pPages; }
  CRestaurantUpgradeWnd* GetUpgrade() const { return m_pUpgrade; }

 private:
  const CRestaurantEmployee* Chosen() const;

  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlRadioGroup* m_pPages = nullptr;
  std::array<CCtrlGoodIcon*, kCells> m_pCells{};
  std::array<CCtrlGoodIcon*, kSlots> m_pSlots{};
  std::array<int, kSlots> m_basePoints{};
  std::array<int, kSlots> m_bonus{};
  CCtrlButtonS* m_pLeft = nullptr;
  CCtrlButtonS* m_pRight = nullptr;
  CCtrlButtonS* m_pDrop = nullptr;
  CChoiceEdit* m_pChoice = nullptr;
  std::vector<DWORD> m_ids;
  CDrawCharacter m_figure;
  CRestaurantUpgradeWnd* m_pUpgrade = nullptr;
  int m_nChosen = -1;
  int m_nDirection = 4;
};

class CRestaurantUpgradeWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantUpgradeWnd);

 public:
  CRestaurantUpgradeWnd() = default;
  ~CRestaurantUpgradeWnd() override;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnCloseButton() override;

  void SetTarget(CCtrlGoodIcon* source);
  void OnBtConfirm();
  CCtrlGoodIcon* GetIcon() const { return m_pIcon; }
  CCtrlButtonS* GetConfirmButton() const { return m_pOk; }
  CCtrlButtonS* GetCancelButton() const { return m_pCancel; }

 private:
  bool SameCell() const;

  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlGoodIcon* m_pIcon = nullptr;
  CCtrlGoodIcon* m_pSource = nullptr;
};
