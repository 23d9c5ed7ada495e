// The house arrangement window (4356): the furniture goods of the bag in two tabs, ten a page,
// picked to be placed in the house scene; the turn, re-place and cancel operations of the
// scene; and the picked piece with its description, or the recommended catalogue piece with a
// shortcut to the item mall.
#pragma once

#include <array>
#include <string>

#include "housing/DoodadIcon.h"
#include "housing/HouseWndBase.h"

class CCtrlButtonS;

// The edit window's icon: picking a good also starts placing it in the scene.
class CDoodadEditIcon : public CDoodadIcon {
  DECLARE_TAGCLASS(CDoodadEditIcon);

 public:
  bool OnLeftButtonUp(int x, int y) override;
};

class CHomeEditWnd : public CHouseWndBase {
  DECLARE_TAGCLASS(CHomeEditWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4356;
  static constexpr int kIcons = 10;
  static constexpr int kTabSplit = 100;  // AC2 of tab 0 furniture at most
  static constexpr RECT kPicture{35, 321, 35 + 123, 321 + 136};
  static constexpr RECT kText{39, 467, 39 + 118, 467 + 64};
  enum Command : WPARAM { kRebuild = 9, kClearPick = 10, kReplaceAllAnswer = 11 };

  CHomeEditWnd();
  ~CHomeEditWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool OnKeyDown(int high, WPARAM key) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnSetPickId(const CGoodRecord* good) override;
  const CGoodRecord* FindGoodByInd(DWORD goodId) override;

  void RebuildBagMap();
  void ShowControls(bool on);
  // The page label "%d / %d".
  std::string PageLabel() const;

  int GetTab() const { return m_nTab; }
  int GetPage() const { return m_nPage; }
  int GetPageCount() const { return m_nPageCount; }
  int GetEntryCount() const { return m_nEntryCount; }
  int GetMapEntry(int i) const { return m_bagMap[static_cast<std::size_t>(i)]; }
  CDoodadEditIcon* GetIcon(int i) const { return m_icons[static_cast<std::size_t>(i)]; }
  CCtrlButtonS* GetMall() const { return m_pMall; }
  CCtrlRadioGroup* GetTabGroup() const { return m_pTabGroup; }
  // The operation buttons: 转, 单独重放, 所有重放, 取消.
  enum Op : int { kTurn = 0, kReplaceOne = 1, kReplaceAll = 2, kCancel = 3, kOpCount = 4 };
  CCtrlButtonS* GetOperation(int i) const { return m_ops[static_cast<std::size_t>(i)]; }
  CCtrlButtonS* GetPrev() const { return m_pPrev; }
  CCtrlButtonS* GetNext() const { return m_pNext; }
  const std::string& GetDescription() const { return m_description; }
  DWORD GetDescriptionStart() const { return m_dwDescriptionStart; }

 private:
  void CreateOperations();
  void CreateIcons();
  void OnOperation(int op);
  // The picture and text of the lower part: the picked piece, or the recommended grade.
  void DrawPreview();

  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlRadioGroup* m_pTabGroup = nullptr;
  std::array<CCtrlButtonS*, kOpCount> m_ops{};
  std::array<CDoodadEditIcon*, kIcons> m_icons{};
  CCtrlButtonS* m_pMall = nullptr;
  int m_nTab = 1;
  SIZE m_fullSize{0, 0};
  std::array<int, kBagSlots> m_bagMap{};
  int m_nPage = 0;
  int m_nPageCount = 0;
  int m_nEntryCount = 0;
  WORD m_wRescan = 0;
  std::string m_description;
  DWORD m_dwDescriptionStart = 0;
};
