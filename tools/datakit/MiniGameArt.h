// The pictures of the mini-game windows: the treasure grid, the hundred grid, the lucky wheel,
// the card game, number guessing and the quiz: their skins, covers, marks, the light, the
// field and prize pictures, each a plain shape the tests can tell apart.
#pragma once

#include "Packages.h"

namespace datakit {

// The lucky wheel's ground (picture 7775) and the ground it shows while a prize is won (7776).
inline constexpr WORD kWheelGround = 0xF235;
inline constexpr WORD kWheelPrizeGround = 0xF553;

void AddMiniGameArt(CSglWriter& package);

}  // namespace datakit
