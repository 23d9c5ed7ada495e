// The base of every restaurant page and of several restaurant controls (tables, figures, good
// cards): a plain container with a skin texture per page, a close button whose close arrives
// one frame later at the restaurant main window (notice 101 with the page's serial number),
// every pointer move inside it taken as its presses are, dragging with the left button inside
// the parent, groups of pages that move together, a focus rule tied to the restaurant main
// window, and two bar-drawing helpers.
//
// How a restaurant window closes, by where it stands:
// - A page of the main window, the washing window and its event window: their close button
//   (OnCloseButton) queues notice 101 with the window's serial number (the chef choice queues
//   it itself once a chef is chosen); a frame later the main window looks the serial up and
//   closes the page (ClosePage), the washing window or the event window, forgetting its pointer
//   to it. The main window also closes its page by itself when another page opens or notice 123
//   comes.
// - A window inside a page (the strengthening settings and help, the rank words, the kitchen's
//   quick buy): notice 101 as above, which the main window hands to the window's own
//   OnCloseSelfControl; that asks the page holding it through OnCloseChildControl, which the
//   page overrides to forget its pointer and delete the window (the base only deletes it). A
//   window that must go at once, inside its own click, calls OnCloseSelfControl directly (the
//   quick buy's cancel); the toolkit then hides it and deletes it after the click.
// - The staff page's sub-windows (recruit, information, re-training, and the equipment window
//   while it stands in the staff page) and the employee upgrade window do not use notice 101:
//   they post their holder's own command (3134 with the sub-window, or the upgrade notice), on
//   which the holder closes them.
// Notice 101 names its window by serial number, not by address: a notice that arrives after
// its window closed by another path finds nothing, even when a new window was made at the old
// one's address in the same frame.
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
  // Escape: the topmost shown window with a close button inside this one closes, or this one
  // when it has none; false when this one has no close button or is hidden.
  bool CloseTopmost();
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

  // The number given to this container when it was made; no other container of the run gets it
  // until 2^32 more have been made. Never 0.
  DWORD GetSerial() const { return m_dwSerial; }
  // The open container of a serial number among the descendants of a container; null when none
  // is (closed, or waiting to be deleted after its own click).
  static CRestaurantContainer* FindSerial(const CControlContainer& within, DWORD serial);

  // The restaurant main window while it exists: its constructor sets it, its destructor clears it.
  static CRestaurantFocusHost* s_pRestaurantWnd;

 protected:
  int m_nAnchorX = 0;
  int m_nAnchorY = 0;
  int m_nCurPage = 0;
  int m_nPageCount = 0;

 private:
  static DWORD NextSerial();

  const DWORD m_dwSerial;
  std::map<int, WORD> m_pageSkins;
  CCtrlButtonS* m_pCloseButton = nullptr;
  std::vector<CRestaurantContainer*> m_tabTargets;
  CRestaurantContainer* m_pTabHolder = nullptr;
};
