// The item mall's art: the frames of the classic and newer mall windows and their dialogs, the
// shelf backgrounds, the buttons the mall's shelves and tabs use, and the skins and buttons of
// the web charge window and the web mall's holder.
#pragma once

#include "Packages.h"

namespace datakit {

void AddMallArt(CSglWriter& package);

}  // namespace datakit
