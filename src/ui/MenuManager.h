// Context menus are built in two steps: the owner (an item icon, a member list, a chat name)
// publishes the menu's items through a CMenuManager, then asks the root window to open the
// popup menu window (command 526 with 1), which reads the published items, shows them and
// clears them. One menu is published at a time: beginning a new menu withdraws the previous
// one. The direction and the focus option are read from g_MenuManager; the menu stands at the
// pointer of its root window unless the owner placed it elsewhere (PlaceAt) after BeginMenu.
//
// The published items are kept in storage of their own rather than in the shared scratch
// text buffer, so that a text written to that buffer cannot turn into a menu.
//
// CCaptionTable holds the shop texts by index: the two payment currencies and the two
// messages shown when the player cannot pay.
#pragma once

#include <vector>

#include "platform/Types.h"

struct MenuItem {
  static constexpr int kTextSize = 20;
  int command = 0;
  int value = 0;
  void* object = nullptr;
  char text[kTextSize] = {};  // zero-terminated GBK
  const char* tip = nullptr;  // may be null
};

class CMenuManager {
 public:
  // Most items a menu can hold; further items are refused.
  static constexpr int kMaxItems = 256;

  CMenuManager() = default;

  void BeginMenu();
  // Copies the item into the menu being built; false when no menu is being built or it is full.
  bool AddItem(const MenuItem& item);
  void EndMenu();
  // Puts the menu being built at a screen point (its bottom there when it opens upwards)
  // instead of at the pointer.
  void PlaceAt(int x, int y);
  // Withdraws the published menu and resets the options; 0 when it cleared, else the count of
  // the menu being built.
  int Clear();

  // The published menu, process-wide: -1 while a menu is being built.
  static int GetItemCount();
  static bool GetItem(int index, MenuItem& item);

  int m_nCount = -1;  // items of the menu being built; -1 when none is being built
  int m_nX = 0;
  int m_nY = 0;
  BYTE m_bPlaced = 0;  // the owner chose the point: (m_nX, m_nY)
  BYTE m_bAbove = 0;
  BYTE m_bTakeFocus = 1;
  int m_nOption = 0;
};

// The menu manager the owners publish through and the menu window reads.
extern CMenuManager g_MenuManager;

