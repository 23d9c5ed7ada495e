// The popup context menu window: built by the root window when an owner has published a menu
// through the menu manager, it reads the published items, stacks one standard button per
// item, places itself inside the root window at the root's pointer, or at the point the owner
// published, and clears the published menu. A click on an item sends the item's command to the root window and closes the menu.
// There is at most one menu window; the process keeps a pointer to it.
#pragma once

#include <vector>

#include "ui/ControlContainer.h"
#include "ui/MenuManager.h"

class CCtrlButtonS;

class CCtrlMenuWndQ : public CControlContainer {
  DECLARE_TAGCLASS(CCtrlMenuWndQ);

 public:
  // A type of its own: 197 is the trade button's confirmed look, narrower than a row.
  static constexpr int kItemButtonType = 95;

  CCtrlMenuWndQ();
  ~CCtrlMenuWndQ() override;

  void OnCreate() override;
  bool OnMouseMove(int, int) override { return true; }
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;

  using CControlContainer::Create;
  virtual bool Create(CControl* parent);

  // Puts the menu at a point (its bottom there when it opens upwards), inside the root window.
  void PlaceAt(int x, int y);
  // Moves the menu so that its screen position becomes (x, y).
  void MoveScreen(int x, int y);

  std::vector<MenuItem> m_items;
  std::vector<CCtrlButtonS*> m_buttons;
  int m_nItemCount = 0;
  BYTE m_bAbove = 0;
  BYTE m_bTakeFocus = 1;
};

// The open menu window, or null.
CCtrlMenuWndQ* GetCurMenuWnd();
// Asks the open menu's parent to close it (526 with 0); false without an open menu.
bool CloseMenuWnd();
// Lets the root window open, find and close menu windows through the toolkit services.
void InstallPopupMenuServices();
