// What an item record refreshes elsewhere when it changes: the own skill windows, the marble
// and revive-coin counts, the own character's prize-ticket and point totals and the house
// editor's furniture views. Their owners set these hooks when they are created; a hook that is
// not set is skipped, so the item record works on its own in tools and tests.
#pragma once

#include "platform/Types.h"

class CGoodRecord;

struct GoodRefreshHooks {
  void (*updateRelatives)() = nullptr;        // own skill windows
  void (*updateHoodleNum)() = nullptr;        // marble count
  void (*countItemsOfKind268)() = nullptr;    // revive coins (StdMode 268, Shape 29)
  void (*setOwnValue)(DWORD value, int type) = nullptr;  // own character's counter by type
  void (*updateHousePackMap)() = nullptr;     // house editor's package map
  void (*updateMappedFurniture)() = nullptr;  // lists of mapped furniture items
  void (*setFurnitureUpgradeTarget)(const CGoodRecord& record) = nullptr;
};

// The one set of hooks of the process.
GoodRefreshHooks& GoodRefresh();

// Own-character counter types that the bag totals are stored under.
constexpr int kOwnValuePrizeTickets = 8;
constexpr int kOwnValuePoints = 16;
