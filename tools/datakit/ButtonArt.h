// Buttons of the game windows that no window set's art draws: the choice list's arrows, the
// tutorial's, the mall's tabs, the pig and guessing games' buttons and the like, each sized for
// the place its window gives it.
#pragma once

#include "Packages.h"

namespace datakit {

void AddButtonArt(CSglWriter& package);

}  // namespace datakit
