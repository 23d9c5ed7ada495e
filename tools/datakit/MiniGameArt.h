// The pictures of the mini-game windows: the treasure grid, the hundred grid, the lucky wheel,
// the card game, number guessing and the quiz: their skins, covers, marks, the light, the
// field and prize pictures, each a plain shape the tests can tell apart.
#pragma once

#include "Packages.h"

namespace datakit {

void AddMiniGameArt(CSglWriter& package);

}  // namespace datakit
