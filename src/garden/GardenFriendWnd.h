// The garden visit lists beside the garden window: friends, club friends and strangers, each
// entry marked when its garden has love land for the viewer or ripe crops, and a name edit to
// visit any player. A double-click on a name or a typed name of four bytes or more visits
// that garden and closes the list. The tab is remembered for the next opening.
#pragma once

#include <vector>

#include "ui/VisitListView.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlRadioGroup;
class CCtrlScroll;

class CGardenFriendWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGardenFriendWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 293;
  static constexpr int kListArrived = 43;
  static constexpr int kNameBytes = 40;
  static constexpr int kShortestName = 4;
  static constexpr int kGuideKey = 19;

  void OnCreate() override;
  void OnDraw() override;
  void OnSetFocus() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  void SelectTab(int tab);
  void RequestList();
  void ClearList();
  void UpdateScroll();
  void SyncScroll();
  void VisitByName();
  bool VisitSelected();
  void OnGardenNewbie();

  const CVisitListView& GetList() const { return m_list; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }
  CCtrlEdit* GetEdit() const { return m_pEdit; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }
  CCtrlButtonS* GetVisit() const { return m_pVisit; }

  static int s_nTab;

 private:
  std::vector<CVisitListView::Row> Rows() const;
  int Count() const;
  void Visit(const std::string& name);
  void ShowScroll(int range);

  CCtrlScroll* m_pScroll = nullptr;
  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlButtonS* m_pVisit = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
  CVisitListView m_list;
};
