// What the mall's shelves do with their buy and gift buttons, shared by the classic shelf and
// the newer mall's shelves, and the small helpers both mall windows use.
#pragma once

#include "platform/Types.h"

class CControl;
class CGoodRecord;
class CTradeHelper;

// The most of a good the player can still pay for: the shelf count, lowered to what the
// balance in the good's currency buys after the basket's total in that currency.
int MallAffordable(const CTradeHelper& mall, const CGoodRecord& good);

// Which goods a shelf offers in a chosen quantity: none, those not priced in points, or those
// priced in neither points nor coupons.
enum class MallSplit { kNever, kNotPoints, kNotPointsNorCoupons };

// A buy (mode 0) or gift (mode 1) click on shelf slot `slot` of pack 18: a full basket says
// so; a good that can be split under the rule opens the quantity window for the basket; any
// other good goes in once.
void MallShelfBuy(CTradeHelper& mall, CGoodRecord* good, int slot, int mode, MallSplit rule);

// Shows a control and lets it take input, or hides and disables it; nothing for none.
void ShowMallControl(CControl* control, bool on);
// Text field n of the own character; empty without the player's data.
const char* MallSelfText(int field);
