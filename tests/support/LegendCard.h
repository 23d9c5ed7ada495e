// A legend card and its key in the own bag, and the card chosen for the card board, as the
// card-use choice leaves them before it opens the board.
#pragma once

#include "events/TreasureBoxMgr.h"
#include "support/BagGood.h"

inline void HoldLegendCardAndKey() {
  PutInBag(0, 70, 174, 1);  // the card
  PutInBag(1, 71, 175, 1);  // its key
  g_TreasureBoxMgr.SetCardType(1, 70);
}
