// The house repair window (4361): three shortcuts to the furniture catalogue and the repair
// help, and the furniture of the house in three lists (placed in the cottage, in the bag, in the
// recycle bin), six to a page with their durability; one piece or a whole list is repaired with
// the repair goods of the bag.
#pragma once

#include <array>

#include "housing/HousePager.h"
#include "housing/HouseWndBase.h"

class CCtrlButtonS;
class CCtrlGoodIcon;
class CCtrlRadioGroup;
class CRepairIcon;

class CHouseRepairWnd : public CHouseWndBase {
  DECLARE_TAGCLASS(CHouseRepairWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4361;
  static constexpr int kIcons = 6;
  static constexpr int kFuncs = 3;
  static constexpr int kRepairRequest = 10;
  static constexpr int kRepairAllRequest = 13;
  enum Command : WPARAM { kCmdRemapped = 9, kCmdDrugScan = 10 };
  enum Func : int { kFuncBook = 0, kFuncBookHelp = 1, kFuncHelpPage = 2 };

  CHouseRepairWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  const CGoodRecord* FindGoodByInd(DWORD goodId) override;

  void OnFunc(int func);
  void RepairDoodad();
  void RepairAll();
  // Shows another of the three lists from its current page on; the pick is dropped.
  void SetListType(int listType);
  // Counts the pages of the current list again.
  void Update();

  int GetListType() const { return m_nListType; }
  const housing::CHousePager& Pager() const { return m_pager; }
  CRepairIcon* GetIcon(int i) const { return m_icons[static_cast<std::size_t>(i)]; }
  CCtrlRadioGroup* GetListTabs() const { return m_pListTabs; }
  CCtrlGoodIcon* GetDrugIcon() const { return m_pDrugIcon; }
  CCtrlButtonS* GetFunc(int i) const { return m_funcs[static_cast<std::size_t>(i)]; }
  CCtrlButtonS* GetPrev() const { return m_pPrev; }
  CCtrlButtonS* GetNext() const { return m_pNext; }
  CCtrlButtonS* GetRepair() const { return m_pRepair; }
  CCtrlButtonS* GetRepairAll() const { return m_pRepairAll; }
  POINT GetFxOffset() const { return m_fxOffset; }

 private:
  void Renumber();

  std::array<CRepairIcon*, kIcons> m_icons{};
  int m_nListType = 0;
  housing::CHousePager m_pager{kIcons};
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pRepair = nullptr;
  CCtrlButtonS* m_pRepairAll = nullptr;
  CCtrlRadioGroup* m_pListTabs = nullptr;
  CCtrlGoodIcon* m_pDrugIcon = nullptr;
  std::array<CCtrlButtonS*, kFuncs> m_funcs{};
};
