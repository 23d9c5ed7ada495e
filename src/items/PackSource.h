// Where a pack whose storage belongs to another manager lives (the NPC goods list, the market
// page, the wardrobe shelves, the house props, the buy lists, the hundred grid, the restaurant
// stores): its first record and its size; a list that can lose an entry by id (pack 18)
// also names that operation (id 0 empties it).
#pragma once

#include <functional>

#include "platform/Types.h"

class CGoodRecord;

struct PackSource {
  std::function<CGoodRecord*()> head;
  std::function<int()> size;
  std::function<void(DWORD id)> removeFromList;
};
