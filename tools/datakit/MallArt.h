// The item mall's art: the frames of the classic and newer mall windows and their dialogs, the
// shelf backgrounds, and the buttons the mall's shelves and tabs use.
#pragma once

#include "Packages.h"

namespace datakit {

void AddMallArt(CSglWriter& package);

}  // namespace datakit
