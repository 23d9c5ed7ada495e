// What the item icons, moves and windows ask of managers and windows that are not part of the
// program yet: the shops and trade (subsystem 10), housing (13), the restaurant (15), the
// enhancement windows and the tables. One slot per operation, named after it; the subsystem
// that builds the object fills its slots at start-up. An empty slot answers "nothing there"
// (no shop number, nothing committed, no house to re-map...), so that the items work on their
// own.
#pragma once

#include <functional>

#include "core/Hook.h"
#include "platform/Types.h"

class CControl;
class CGoodRecord;

// Where a pack whose storage belongs to another manager lives (the NPC goods list, the market
// page, the wardrobe shelves, the house props, the buy lists, the hundred grid, the restaurant
// stores): its first record and its size; a list that can lose an entry by id (pack 18)
// also names that operation (id 0 empties it).
struct PackSource {
  std::function<CGoodRecord*()> head;
  std::function<int()> size;
  std::function<void(DWORD id)> removeFromList;
};

struct ItemServices {
  // Shops and trade (subsystem 10).
  // The sums a shop window already committed for goods from pack 18 or 19 and the weight
  // already chosen (SmartBuyItem, the split limit); the window is the icon's parent.
  Hook<DWORD(CControl* window, int srcPack)> committedMoney{"items.committedMoney"};
  Hook<int(CControl* window)> chosenWeight{"items.chosenWeight"};
  Hook<void(int slot)> pushcartToShelf{"items.pushcartToShelf"};          // CTradeHelper::PushcartToShelf
  Hook<void(DWORD goodId)> shelfToPushcart{"items.shelfToPushcart"};      // CTradeHelperNew::ShelfToPushcart
  // Adds a part put into the mall basket to its gold sum (money types below 2) or its second
  // sum (type 2) and refreshes the basket's totals (CTradeHelper::UpdatePushcart).
  Hook<void(DWORD total, int moneyType)> addToPushcart{"items.addToPushcart"};
  // Enhancement windows (8.141): the decoration kind of a good (0 none, 1 bore, 2 inlay) and
  // whether the decoration window takes a good for a slot.
  Hook<int(const CGoodRecord& good)> decorationKind{"items.decorationKind"};
  Hook<bool(const CGoodRecord& good, int slot)> decoWndIsUsable{"items.decoWndIsUsable"};
  // Skills: queues the use of a good as a magic (CMagicDataMgr::PushMagicAttack).
  Hook<void(int magic, DWORD goodId)> pushMagicAttack{"items.pushMagicAttack"};
};

ItemServices& GetItemServices();

// Calls a slot, or answers the given default when nobody filled it.
template <typename R, typename... Args, typename... Given>
R CallItemSlot(const Hook<R(Args...)>& slot, const char* /*name*/, R fallback, Given&&... args) {
  return slot.CallOr(std::move(fallback), std::forward<Given>(args)...);
}
template <typename... Args, typename... Given>
void CallItemSlot(const Hook<void(Args...)>& slot, const char* /*name*/, Given&&... args) {
  slot(std::forward<Given>(args)...);
}
