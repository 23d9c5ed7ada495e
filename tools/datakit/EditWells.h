// The wells behind the edits that windows place straight on their skins' bodies: each skin
// that a window with such edits loads gets, where the window puts an edit, a sunken ground
// that differs from the body round it and on which the edit's text reads, so that a player
// sees where to type before typing.
#pragma once

#include "Packages.h"

namespace datakit {

// Draws the wells of the edits that the windows of `skin` (the skin number as the window
// names it) place on it into its open picture; a skin without such edits is left as it is.
void PutEditWells(int skin, KitImage& open);

}  // namespace datakit
