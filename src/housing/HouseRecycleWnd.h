// The recycle bin of the house (4364): the broken furniture kept in the house's recycle list,
// ten to a page, put back into the bag one piece or all at once; and the template window (4365),
// a house window without content of its own.
#pragma once

#include <array>
#include <vector>

#include "housing/HousePager.h"
#include "housing/HouseWndBase.h"

class CCtrlButtonS;
class CRepairIcon;

class CHouseRecycleWnd : public CHouseWndBase {
  DECLARE_TAGCLASS(CHouseRecycleWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4364;
  static constexpr int kIcons = 10;
  static constexpr int kBackRequest = 6;
  enum Command : WPARAM { kCmdRemapped = 9 };

  CHouseRecycleWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void OnBackToPkg();
  void OnBackToPkgAll();
  // Counts the pages of the recycle list again.
  void Update();

  const housing::CHousePager& Pager() const { return m_pager; }
  CRepairIcon* GetIcon(int i) const { return m_icons[static_cast<std::size_t>(i)]; }
  CCtrlButtonS* GetPrev() const { return m_pPrev; }
  CCtrlButtonS* GetNext() const { return m_pNext; }
  CCtrlButtonS* GetBackButton() const { return m_pBack; }
  CCtrlButtonS* GetBackAll() const { return m_pBackAll; }

 private:
  void Renumber();

  std::array<CRepairIcon*, kIcons> m_icons{};
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  housing::CHousePager m_pager{kIcons};
  CCtrlButtonS* m_pBack = nullptr;
  CCtrlButtonS* m_pBackAll = nullptr;
};

class CHouseTemplateWnd : public CHouseWndBase {
  DECLARE_TAGCLASS(CHouseTemplateWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4365;
};

// Sends house request 6 with the ids of the pieces to put back (u32 each, back to back).
void SendBackToPackage(const std::vector<DWORD>& ids);
