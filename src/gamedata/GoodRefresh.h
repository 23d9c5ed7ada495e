// What an item record refreshes on higher floors when it changes: the marble and revive-coin
// counts, the own character's prize-ticket and point totals and the house editor's furniture
// views. Their owners set these hooks when they are created; a hook that is
// not set is skipped, so the item record works on its own in tools and tests.
#pragma once

#include "core/Hook.h"
#include "platform/Types.h"

class CGoodRecord;

struct GoodRefreshHooks {
  Hook<void()> updateHoodleNum{"goodRefresh.updateHoodleNum"};        // marble count
  Hook<void()> countItemsOfKind268{"goodRefresh.countItemsOfKind268"};    // revive coins (StdMode 268, Shape 29)
  Hook<void(DWORD value, int type)> setOwnValue{"goodRefresh.setOwnValue"};  // own character's counter by type
  Hook<void()> updateHousePackMap{"goodRefresh.updateHousePackMap"};     // house editor's package map
  Hook<void()> updateMappedFurniture{"goodRefresh.updateMappedFurniture"};  // lists of mapped furniture items
  Hook<void(const CGoodRecord& record)> setFurnitureUpgradeTarget{"goodRefresh.setFurnitureUpgradeTarget"};
};

// The one set of hooks of the process.
GoodRefreshHooks& GoodRefresh();

// Own-character counter types that the bag totals are stored under.
constexpr int kOwnValuePrizeTickets = 8;
constexpr int kOwnValuePoints = 16;
