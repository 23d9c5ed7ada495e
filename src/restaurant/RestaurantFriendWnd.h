// The restaurant's visit lists: friends, club friends and strangers with a marker on restaurants
// that have dirty dishes, and a name edit to visit any player. A double-click on a name or a
// typed name of four bytes or more visits that restaurant and closes the list.
#pragma once

#include "restaurant/RestaurantContainer.h"
#include "ui/VisitListView.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlRadioGroup;
class CCtrlScroll;

class CRestaurantFriendWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantFriendWnd);

 public:
  static constexpr int kNameBytes = 40;
  // The page's skin: 20086 is the garden friends window's skin (293), so the page draws 9984,
  // which no other picture of the interface takes.
  static constexpr int kSkin = 9984;
  static constexpr int kShortestName = 4;

  CRestaurantFriendWnd() = default;

  void OnCreate() override;
  void OnDraw() override;
  void OnSetFocus() override;
  bool OnMouseMove(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void SelectTab(int tab);
  void UpdateScroll();
  void SyncScroll();
  bool VisitSelected();
  void VisitByName();
  void OnRestaurantNewbie();

  const CVisitListView& GetList() const { return m_list; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }
  CCtrlEdit* GetEdit() const { return m_pEdit; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }
  CCtrlButtonS* GetVisitButton() const { return m_pVisit; }

  static int s_nTab;

 private:
  std::vector<CVisitListView::Row> Rows() const;
  void ShowLineTip();

  CCtrlScroll* m_pScroll = nullptr;
  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlButtonS* m_pVisit = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
  CVisitListView m_list;
};
