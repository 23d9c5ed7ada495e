// What the exchange and server-form handlers share about the NPC talk record (TalkRecord(),
// gamedata/GameData.h).
#pragma once

#include <string>

#include "platform/Types.h"

namespace protocol {

// The good of the exchange slot into the first free bag record; the slot, its value and its
// busy flag are cleared. False (and nothing changed) for an empty slot or a full bag.
bool ReturnSlotItem();
// Appends one {u32 id, u16 amount} entry per good of the basket (pack 13; the amount is the
// count, 1 for a count of 0 and for what is not goods) and returns how many.
WORD AppendBasket(std::string& body);

}  // namespace protocol
