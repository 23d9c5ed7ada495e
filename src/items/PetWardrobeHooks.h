// What the pet, inspection and wardrobe windows ask of subsystems that fill their part at
// start-up: the house scene and its access state. An
// unfilled hook answers "nothing there" (not in a house, the own house, no owner name) and does
// nothing else.
#pragma once

#include <string>

#include "core/Hook.h"
#include "platform/Types.h"

struct PetWardrobeHooksTable {
  // Housing: inside a house; the current house is another player's (access state 0 or 3);
  // the owner name of the current house record.
  Hook<bool()> inHouse{"CHouseScene::IsInHouse"};
  Hook<bool()> inOtherHouse{"CHouseMiscMgr::IsOtherHouse"};
  Hook<std::string()> houseOwnerName{"CHouseMiscMgr::GetOwnerName"};
  // Draws the furniture picture of a value fitted into a rectangle.
  Hook<void(int value, int left, int top, int right, int bottom)> drawHouseElementIcon{"DrawHouseElementIcon"};
};
PetWardrobeHooksTable& PetWardrobeHooks();
