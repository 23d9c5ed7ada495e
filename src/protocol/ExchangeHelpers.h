// The NPC talk record as the exchange and server-form handlers reach it.
#pragma once

class CExchangeMenu;

namespace protocol {

// The game data's first exchange record (a spare one while there is no game data).
CExchangeMenu& TalkRecord();
// The good of the exchange slot into the first free bag record; the slot, its value and its
// busy flag are cleared. False (and nothing changed) for an empty slot or a full bag.
bool ReturnSlotItem();

}  // namespace protocol
