// The base of every restaurant page and of several restaurant controls (tables, figures, good
// cards): a plain container with a skin texture per page, a close button whose close arrives
// one frame later at the restaurant main window (notice 101 with the page), dragging with the
// left button inside the parent, groups of pages that move together, a focus rule tied to the
// restaurant main window, and two bar-drawing helpers.
#pragma once

#include <map>
#include <vector>

#include "platform/Types.h"
#include "ui/ControlContainer.h"

class CCtrlButtonS;

class CRestaurantContainer;

// What the restaurant main window holds for its pages: the page that has its focus.
class CRestaurantFocusHost {
 public:
  CRestaurantContainer* m_pFocusPage = nullptr;
};

class CRestaurantContainer : public CControlContainer, public CRestaurantFocusHost {
  DECLARE_TAGCLASS(CRestaurantContainer);

 public:
  static constexpr int kCloseNotice = 101;

  CRestaurantContainer();
  ~CRestaurantContainer() override;

  bool SetFocus() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;

  virtual void SetBotton(CControl* control, bool shown, bool enabled);
  virtual CCtrlButtonS* SetCloseButton(int x, int y, int texture);
  virtual void OnCloseButton();
  virtual void OnCloseSelfControl();
  virtual void OnCloseChildControl(CControl* child);

  // The page's skin: a page keeps the first texture it was given; the control takes its size.
  void SetPageSkin(WORD texture, int page);
  void SwitchToPage(int page);
  void RemoveBodyChildControl();
  void MoveScreen(int x, int y);
  void MoveToParentCenter();
  void MoveDelta(int dx, int dy);
  void SetTabHolder(CRestaurantContainer* holder);
  bool RemoveTabTarget(CRestaurantContainer* target);
  bool AddTabTarget(CRestaurantContainer* target);
  void DrawBar(int x, int y, int width, DWORD colour);
  void DrawProgressBar(int x, int y, int width, int height, float fraction);

  int GetCurPage() const { return m_nCurPage; }
  int GetPageCount() const { return m_nPageCount; }
  CCtrlButtonS* GetCloseButton() const { return m_pCloseButton; }
  CRestaurantContainer* GetTabHolder() const { return m_pTabHolder; }
  const std::vector<CRestaurantContainer*>& GetTabTargets() const { return m_tabTargets; }

  // The restaurant main window while it exists: its constructor sets it, its destructor clears it.
  static CRestaurantFocusHost* s_pRestaurantWnd;

 protected:
  int m_nAnchorX = 0;
  int m_nAnchorY = 0;
  int m_nCurPage = 0;
  int m_nPageCount = 0;

 private:
  std::map<int, WORD> m_pageSkins;
  CCtrlButtonS* m_pCloseButton = nullptr;
  std::vector<CRestaurantContainer*> m_tabTargets;
  CRestaurantContainer* m_pTabHolder = nullptr;
};
