// The house popularity window (4377): the house's popularity figures, the candy a visitor is
// given (which the owner sets), and the ranking of the most popular houses ten to a page.
#pragma once

#include <array>

#include "platform/Types.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CChoiceEdit;

class CHousePopularityWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CHousePopularityWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4377;
  static constexpr int kRowsPerPage = 10;
  static constexpr int kTabs = 3;
  static constexpr int kCandyTag = 44;
  // Sent as the first parameter of a message whose code is kId; kHelp carries the tab number as
  // its second.
  enum Command : WPARAM { kCandyChanged = 6, kFiguresChanged = 7, kHelp = 8 };

  CHousePopularityWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void UpdateTab();
  void UpdateCandyNum();
  void PopSugarSel();
  void SendNewAwardCandy(DWORD candies);

  int GetTab() const { return m_nTab; }
  void SetTab(int tab);
  int GetPage() const { return m_nPage; }
  int GetPageCount() const { return m_nPageCount; }
  // The row runs from 0 to 5 over both figure tabs and isn't checked.
  DWORD Cached(int row) const { return m_cache[static_cast<std::size_t>(row)]; }
  CChoiceEdit* GetCandyEdit() const { return m_pCandy; }
  CCtrlButtonS* GetNext() const { return m_pNext; }
  CCtrlButtonS* GetPrev() const { return m_pPrev; }

 private:
  void CacheValues();
  void DrawFigures();
  void DrawRanking();

  CCtrlRadioGroup* m_pTabs = nullptr;
  // The window opens on the ranking.
  int m_nTab = 2;
  CChoiceEdit* m_pCandy = nullptr;
  // Null unless the player is in or outside the own house, as the operation mode tells OnCreate.
  CCtrlButtonS* m_pArrow = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  int m_nPage = 0;
  int m_nPageCount = 0;
  // Three figures of tab 0, then three of tab 1; a snapshot of House(), not a live view.
  std::array<DWORD, 6> m_cache{};
  // Whether change messages may renew the snapshot and the candy field.
  bool m_bRefresh = false;
};
