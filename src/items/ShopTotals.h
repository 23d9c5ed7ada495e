// The running total that a shop window keeps for the buying checks of its goods icons.
#pragma once

#include "platform/Types.h"

class CControl;

// The money already committed to the window's basket: for the NPC trade window only goods
// from the NPC goods list count, for a stall view only goods from the stall; 0 for no window
// or another kind.
DWORD ShopCommittedMoney(CControl* window, int srcPack);
