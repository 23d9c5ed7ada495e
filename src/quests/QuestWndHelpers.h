// What the NPC and quest windows share: a window command of the root window, delivered at once
// (nothing while there is no root window).
#pragma once

#include "platform/Types.h"
#include "ui/MainWin.h"

namespace questwnd {

}  // namespace questwnd
