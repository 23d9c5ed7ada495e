// What the item icons, moves and windows ask of managers and windows that are not part of the
// program yet: the shops and trade (subsystem 10), housing (13), the restaurant (15) and the
// tables. One slot per operation, named after it; the subsystem that builds the object fills
// its slots at start-up. An empty slot answers "nothing there" (no shop number, no house to
// re-map...), so that the items work on their own.
#pragma once

#include <functional>

#include "core/Hook.h"
#include "platform/Types.h"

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
  Hook<DWORD()> exchangeMenuObjectId{"items.exchangeMenuObjectId"};  // the NPC whose exchange menu is open
  // Housing (subsystem 13).
  Hook<void()> updateMappedItems{"items.updateMappedItems"};                // CHouseMiscMgr::UpdateMappedItems
  Hook<void(const CGoodRecord& good)> setFurnitureUpgradeTarget{"items.setFurnitureUpgradeTarget"};
  Hook<void()> openSeriesBook{"items.openSeriesBook"};                   // CSeriesContentMgr::OpenBook
  // Restaurant (subsystem 15).
  Hook<DWORD()> currentEmployeeId{"items.currentEmployeeId"};
  Hook<DWORD(const CGoodRecord& good)> kitchenwareColor{"items.kitchenwareColor"};  // GetGradeColor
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
