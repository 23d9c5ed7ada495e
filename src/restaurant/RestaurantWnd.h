// The full-screen restaurant view (window command 4471): the dining room with its tables, the
// owner, chef and waiter figures, the restaurant's figures and countdowns, the row of buttons
// that open the restaurant's pages, and the host of those pages (at most one open at a time;
// the washing page and its event page stand beside it). Every restaurant notice
// Msg(4471, code, value) reaches it; what it does not take goes to the open page.
#pragma once

#include <array>
#include <vector>

#include "restaurant/RestaurantContainer.h"
#include "ui/WindowSAuto.h"
#include "world/FrameAnim.h"

class CCtrlButtonS;
class CRestaurantWashWnd;
class CRestaurantWashEventWnd;
class CRestaurantChefCtrl;
class CRestaurantWaiterCtrl;
class CRestaurantBossCtrl;
class CRestaurantTableCtrl;

class CRestaurantWnd : public CCtrlWindowSAuto, public CRestaurantFocusHost {
  DECLARE_TAGCLASS(CRestaurantWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4471;
  static constexpr int kPageButtons = 15;
  static constexpr int kTableControls = 9;
  static constexpr int kNoPage = -1;
  enum Layout : int { kLayoutNone = 0, kLayoutOwn = 1, kLayoutVisit = 2 };

  CRestaurantWnd();
  ~CRestaurantWnd() override;

  void OnSetShow(bool shown) override;
  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  bool ReachesTo(int x, int y) override;
  void Draw() override;
  void DrawTop() override;
  virtual void SetFocusPage(CRestaurantContainer* page);
  // The window's own face, drawn in the children's walk between the room and the buttons: the
  // skin, the dish buttons' state and the texts.
  void DrawFace();

  void OpenPage(int kind);
  void ClosePage();
  // Escape closes the topmost page, or the topmost window inside it, before the restaurant.
  bool CloseTopPage();
  // Puts the children in the order they lie on the screen (see the definition); the washing
  // window calls it whenever it is shown or hidden.
  void Restack();
  // A close asked for by a window of this one (notice 101 with its serial number): the open
  // page, the washing windows, or a window inside a page.
  void OnCloseNotice(LPARAM serial);
  void CloseWashEventWindow();

  // The registered class of a page kind; null for a kind without a page.
  static const char* PageClassName(int kind);
  // The text of the dirty-dish tip for a dirty-dish count at a restaurant level.
  static const char* DirtyDishTip(int dirtyDishes, int level);
  // The marquee's next offset and direction for the width of its text.
  static void StepMarquee(int textWidth, int& offset, int& direction);

  int GetLayout() const { return m_nLayout; }
  int GetPageKind() const { return m_nPageKind; }
  CRestaurantContainer* GetPage() const { return m_pPage; }
  CRestaurantWashWnd* GetWashWnd() const { return m_pWashWnd; }
  CRestaurantWashEventWnd* GetWashEventWnd() const { return m_pWashEventWnd; }
  CCtrlButtonS* GetPageButton(int i) const { return i >= 0 && i < kPageButtons ? m_pButtons[i] : nullptr; }
  CCtrlButtonS* GetUpgradeButton() const { return m_pUpgrade; }
  CCtrlButtonS* GetDirtyButton() const { return m_pDirty; }
  CCtrlButtonS* GetCleanButton() const { return m_pClean; }
  CRestaurantTableCtrl* GetTableCtrl(int i) const { return i >= 0 && i < kTableControls ? m_pTables[i] : nullptr; }
  CRestaurantBossCtrl* GetBoss() const { return m_pBoss; }
  const std::vector<CRestaurantChefCtrl*>& GetChefs() const { return m_chefs; }
  const std::vector<CRestaurantWaiterCtrl*>& GetWaiters() const { return m_waiters; }
  int GetMarqueeOffset() const { return m_nMarqueeOffset; }
  int GetMarqueeDirection() const { return m_nMarqueeDirection; }
  DWORD GetCountdownEnd() const { return m_dwCountdownEnd; }
  // The two markers the server points at the room with, and where they stand in the window.
  const CFrameAnim& GetMarkerA() const { return m_markerA; }
  const CFrameAnim& GetMarkerB() const { return m_markerB; }
  POINT GetMarkerAPos() const { return m_markerAPos; }
  POINT GetMarkerBPos() const { return m_markerBPos; }

  // Once per program run the experience page opens after the first restaurant data.
  static bool s_bExpPageShown;

 private:
  void BuildRoom();
  void LayoutButtons(bool own);
  void RebuildChefs();
  void RebuildWaiters();
  void AddDishButtons();
  void OnRestaurantData();
  void ToggleWashWnd();
  void OnPageButton(int index);
  void AskUpgrade();
  void GoToCastle();
  void SetMarker(CFrameAnim& marker, POINT& position, int x, int y);
  void SaveWorldSwitches();
  void RestoreWorldSwitches();
  bool HandleNotice(WPARAM notice, LPARAM value);
  void DrawTexts();
  void DrawMarquee();
  void TipFunds();
  void TipFame();
  void TipUpgrade();
  void TipClock();
  int PageButtonIndex(const CControl* control) const;

  std::array<CCtrlButtonS*, kPageButtons> m_pButtons{};
  CCtrlButtonS* m_pUpgrade = nullptr;
  CCtrlButtonS* m_pDirty = nullptr;
  CCtrlButtonS* m_pClean = nullptr;
  CRestaurantContainer* m_pPage = nullptr;
  CRestaurantWashWnd* m_pWashWnd = nullptr;
  std::vector<CRestaurantChefCtrl*> m_chefs;
  std::vector<CRestaurantWaiterCtrl*> m_waiters;
  CRestaurantBossCtrl* m_pBoss = nullptr;
  std::array<CRestaurantTableCtrl*, kTableControls> m_pTables{};
  CRestaurantWashEventWnd* m_pWashEventWnd = nullptr;
  CControl* m_pFace = nullptr;
  int m_nLayout = kLayoutNone;
  DWORD m_dwCountdownEnd = 0;
  int m_nPageKind = kNoPage;
  POINT m_markerAPos{};
  CFrameAnim m_markerA;
  POINT m_markerBPos{};
  CFrameAnim m_markerB;
  int m_nSavedWorldSwitch = 1;
  BYTE m_bOnClock = 0;
  int m_nMarqueeDirection = 1;
  int m_nMarqueeOffset = 0;
  BYTE m_bSwitchesSaved = 0;
};
