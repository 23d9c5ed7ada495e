// The in-game windows' one way to the root window: a command delivered at once, nothing while
// there is no root.
#pragma once

#include "ui/MainWin.h"

inline void HudRootMsg(int code, WPARAM first, LPARAM second) {
  if (g_pControl != nullptr) g_pControl->Msg(code, first, second);
}
