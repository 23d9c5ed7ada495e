// Goods the world sells to the player, shared by every family with a shelf (the item mall, the
// NPC shops): the shelf records the client lists and the purchase itself, paid in gold and
// landing in the bag, all or nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "World.h"

namespace testserver {

struct WantedGood {
  long item = 0;
  int count = 1;
};

// What a shelf holds of each good: the client takes one off at each pick (or the count asked for)
// and a shop never runs out.
inline constexpr WORD kShelfStock = 99;

// Why a purchase is refused (the value of 651).
enum class PurchaseRefusal : std::int32_t { kNoGold = 0, kSoldOut = 1, kNoRoom = 2 };

// The shelf records of the items (their templates' name, looks, mode and price), `stock` each.
std::string ShelfRecords(const CWorldGoods& goods, const std::vector<long>& items, WORD stock);

// Pays for the goods (650 with the gold left) and puts them in the bag (200 for each good
// placed); a count beyond a slot's stack fills several slots. A gift is paid and leaves the
// bag as it is. Refused (651) when the gold does not reach or the bag lacks the room.
void SellToPlayer(WorldState& state, const std::vector<WantedGood>& wanted, bool gift, IWorldOutput& out);
void RefusePurchase(PurchaseRefusal reason, IWorldOutput& out);

}  // namespace testserver
