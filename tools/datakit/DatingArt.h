// The dating centre's ten pages (skins 127-136) with their buttons, and the Christmas blessing
// board (skin 170): frames with the pages' panels, step bars, result rows and the board's
// columns and text area, drawn by the kit.
#pragma once

#include "Packages.h"

namespace datakit {

void AddDatingArt(CSglWriter& package);

}  // namespace datakit
