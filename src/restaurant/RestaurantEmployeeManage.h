// The staff page ("员工管理"): the employees of the restaurant being shown in a table, the
// selected one's figure and position, and the actions that hire, inspect, equip, train,
// re-train, dismiss and level employees and choose the employee that follows the player. It
// opens and closes its four sub-windows (recruit, information, equipment, re-training) itself.
// Also the re-training dialog, which compares an employee before and after re-training.
#pragma once

#include <array>
#include <vector>

#include "restaurant/RestaurantContainer.h"
#include "ui/TableDrawer.h"
#include "world/DrawCharacter.h"

class CCtrlButtonS;
class CCtrlScroll;
class CChoiceEdit;
class CRestaurantEmployee;

class CRestaurantEmployeeManage : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantEmployeeManage);

 public:
  enum SubWnd : int { kRecruit = 0, kInfo = 1, kEquip = 2, kReEnhance = 3, kSubWnds = 4 };
  // Answers and notices of command 3135 that this page takes.
  enum Notice : int { kTrainAnswer = 0, kDismissAnswer = 1, kLeft = 2, kHired = 3, kExpAnswer = 11 };
  static constexpr int kRows = 10;
  static constexpr int kMaxLevel = 80;
  static constexpr DWORD kCardExp = 10000;

  CRestaurantEmployeeManage() = default;
  ~CRestaurantEmployeeManage() override;

  void OnCreate() override;
  void OnDraw() override;
  // The skin stands at (164, 10) of the page, which spans its parent.
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool OnMouseMove(int x, int y) override;
  bool IsInMask(int x, int y) override;

  // The most chefs and waiters of a restaurant level (levels above 8 take level 8's).
  static int MostChefs(int level);
  static int MostWaiters(int level);
  // The funds one training costs an employee now (0 when free); free tells a free training.
  static DWORD TrainingCost(const CRestaurantEmployee& employee, bool& free);

  void OnPopPosition();
  void OnSetPosition(int position);
  void OnDetail();
  void OnControlEmployee();
  void OnEnhance();
  void OnDismiss();
  void OnExpUpgrade();
  void OnMenuChoice(int item, int row);
  void SwitchSubWnd(int slot, int kind = 0);
  void CloseSubWnd(int slot);
  void SelectRow(int row);

  const CRestaurantEmployee* GetSelected() const;
  int GetSelectedRow() const { return m_nSelected; }
  int GetTop() const { return m_nTop; }
  const std::vector<DWORD>& GetIds() const { return m_ids; }
  CRestaurantContainer* GetSubWnd(int slot) const { return slot >= 0 && slot < kSubWnds ? m_sub[slot] : nullptr; }
  CChoiceEdit* GetPositionChoice() const { return m_pChoice; }
  CCtrlButtonS* GetPositionDrop() const { return m_pDrop; }
  CCtrlButtonS* GetDetailButton() const { return m_pDetail; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }

 private:
  void LoadEmployees();
  void EnablePosition(bool on);
  void ShowPosition();
  bool CanAct() const;
  void SendExpCard(DWORD id);
  int RowAt(int x, int y);

  CCtrlButtonS* m_pRecruit = nullptr;
  CCtrlButtonS* m_pDetail = nullptr;
  CCtrlButtonS* m_pTrain = nullptr;
  CCtrlButtonS* m_pDismiss = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlButtonS* m_pDrop = nullptr;
  CChoiceEdit* m_pChoice = nullptr;
  CTableDrawer m_table;
  int m_nTop = 0;
  int m_nSelected = -1;
  int m_nHover = -1;
  std::vector<DWORD> m_ids;
  CDrawCharacter m_figure;
  std::array<CRestaurantContainer*, kSubWnds> m_sub{};
};

class CEmployeeReEnhanceWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CEmployeeReEnhanceWnd);

 public:
  static constexpr int kRows = 10;
  // Its skin. Not 364: that is the health notice's, which every player meets.
  static constexpr int kSkin = 9985;
  struct Row {
    DWORD before = 0;
    DWORD after = 0;
    DWORD colour = 0xFFFFFFFF;
  };

  CEmployeeReEnhanceWnd() = default;

  // Set before Create: the employee and the kind (0 "重修", 1 "高级重修").
  void SetTarget(DWORD employeeId, int kind);
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  // The before/after comparison of re-training an employee.
  static std::array<Row, kRows> Compare(const CRestaurantEmployee& employee);
  const std::array<Row, kRows>& GetRows() const { return m_rows; }
  int GetKind() const { return m_nKind; }
  CCtrlButtonS* GetConfirmButton() const { return m_pOk; }
  CCtrlButtonS* GetCancelButton() const { return m_pCancel; }

 private:
  void OnAnswer();
  void CloseMe();

  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  DWORD m_dwEmployeeId = 0;
  std::array<Row, kRows> m_rows{};
  int m_nKind = 0;
};
