// What the NPC and quest windows share: a window command of the root window, delivered at once
// (nothing while there is no root window).
#pragma once

#include "platform/Types.h"

namespace questwnd {

void RootCommand(int id, WPARAM first, LPARAM second);

}  // namespace questwnd
