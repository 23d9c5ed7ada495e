// What the item, pet, NPC exchange and server-form handlers share: the refreshes that follow a
// change of the goods, the search for a good by id, the copy of a body into the shared text
// buffer, the arena test and the one-button alert of the message-box queue.
#pragma once

#include <cstddef>

#include "platform/Types.h"

class CGoodRecord;

namespace protocol {

// Refreshes after goods change, combined as bits.
enum GoodsRefresh : unsigned {
  kRefreshNpcGoods = 1,   // the NPC talk goods state
  kRefreshMarbles = 2,    // the marble count
  kRefreshRebirth = 4,    // the rebirth data
  kRefreshMapped = 8,     // the house's mapped items
  kRefreshPig = 16,       // the pig data
  kRefreshKind268 = 32,   // the count of goods of kind 268
  kRefreshTradeWaiting = 64,  // goods a failed trade held back take free bag records
};
void RefreshAfterGoods(unsigned what);

// The good with an id in a pack type (pack 1 searched over the whole bag), or null.
CGoodRecord* FindGoodById(int packType, DWORD id);

// Whether a message of this length holds a whole item record from the offset.
bool HasWireRecord(int length, int offset);

// Copies bytes into the shared text buffer with a terminating zero, cut to its size; returns
// the buffer (null while it does not exist).
char* CopyToScratch(const char* bytes, std::size_t length);

// The arena states of the own character's PK-state byte (20-23).
inline bool IsArenaState(int pkState) { return pkState >= 20 && pkState <= 23; }

}  // namespace protocol
