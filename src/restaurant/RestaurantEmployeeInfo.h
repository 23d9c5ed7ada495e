// The card of one employee: figure, name, talent, level, experience, fame, stamina and the time
// to the next meal, the four kitchenware slots, the cooking stats split into own points and the
// kitchenware bonus, the unspent CP that the player distributes over the five stats, and the
// dishes the employee knows. Buttons open the wardrobe, make the employee follow the player or
// release it, rename it and reset its CP.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "restaurant/RestaurantContainer.h"
#include "restaurant/RestaurantEmployee.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "ui/TableDrawer.h"
#include "world/DrawCharacter.h"

class CCtrlButtonS;
class CCtrlScroll;

class CRestaurantEmployeeInfo : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantEmployeeInfo);

 public:
  static constexpr int kStats = 5;
  static constexpr int kDishRows = 4;
  static constexpr int kChujuSlots = 4;
  static constexpr int kNameBytes = 15;
  enum Notice : int { kResetAnswer = 5, kPointsChanged = 6, kButtons = 8 };

  explicit CRestaurantEmployeeInfo(DWORD employeeId = 0) : m_dwEmployeeId(employeeId) {}

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnKeyDown(int high, WPARAM first) override;
  void OnCloseButton() override;

  void InitDish();
  void InitCookPoint();
  void UpdateButtonState();
  void OnPlus(int stat);
  void OnMinus(int stat);
  void OnDistribute();
  void OnReset();
  void OnRename();
  void MoveSelection(int step);

  // The bonus of a kitchenware summary: its base value raised by its strengthening.
  static int ChujuBonus(const tagChujuInfo& info);

  int GetOwnPoints(int stat) const { return m_own[static_cast<std::size_t>(stat)]; }
  int GetAdded(int stat) const { return m_added[static_cast<std::size_t>(stat)]; }
  int GetUnspent() const { return m_nUnspent; }
  int GetSelectedDish() const { return m_nSelected; }
  int GetTop() const { return m_nTop; }
  const std::vector<CDish>& GetDishes() const { return m_dishes; }
  CCtrlButtonS* GetPlus(int stat) const { return m_pPlus[static_cast<std::size_t>(stat)]; }
  CCtrlButtonS* GetMinus(int stat) const { return m_pMinus[static_cast<std::size_t>(stat)]; }
  // The line of a cooking stat (0-3): the stat with the points added here, the own points and
  // the kitchenware's bonus; empty without the employee.
  std::string StatLine(int stat) const;
  CCtrlButtonS* GetEquipButton() const { return m_pEquip; }
  CCtrlButtonS* GetRenameButton() const { return m_pRename; }
  CCtrlButtonS* GetControlButton() const { return m_pControl; }
  CCtrlButtonS* GetReleaseButton() const { return m_pRelease; }
  CCtrlButtonS* GetDistributeButton() const { return m_pDistribute; }
  CCtrlButtonS* GetResetButton() const { return m_pReset; }

 private:
  const CRestaurantEmployee* Employee() const;
  void DrawBasics(const CRestaurantEmployee& employee);
  void DrawDishes();
  void DrawKitchenware(const CRestaurantEmployee& employee);
  void DrawStats();
  void AdvanceGuide();

  DWORD m_dwEmployeeId = 0;
  std::vector<CDish> m_dishes;
  CDrawCharacter m_figure;
  std::array<int, kStats> m_own{};
  std::array<int, kStats> m_added{};
  int m_nUnspent = 0;
  int m_nAddedTotal = 0;
  std::array<CCtrlButtonS*, kStats> m_pMinus{};
  std::array<CCtrlButtonS*, kStats> m_pPlus{};
  CCtrlButtonS* m_pEquip = nullptr;
  CCtrlButtonS* m_pControl = nullptr;
  CCtrlButtonS* m_pRelease = nullptr;
  CCtrlButtonS* m_pRename = nullptr;
  CCtrlButtonS* m_pDistribute = nullptr;
  CCtrlButtonS* m_pReset = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CTableDrawer m_table;
  int m_nTop = 0;
  int m_nSelected = -1;
};
