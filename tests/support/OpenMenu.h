// The popup menu as the player sees it: the root window builds the menu window from the items
// an owner published and the window takes them over, so a test reads the items there.
#pragma once

#include <vector>

#include "ui/MenuWndQ.h"

namespace menutest {

// The items of the open menu window; none when no menu window is open.
inline std::vector<MenuItem> OpenMenuItems() {
  const CCtrlMenuWndQ* menu = GetCurMenuWnd();
  return menu != nullptr ? menu->m_items : std::vector<MenuItem>{};
}

}  // namespace menutest
