// What the pet, inspection and wardrobe windows ask of subsystems that fill their part at
// start-up: the item mall. An unfilled hook does nothing.
#pragma once

#include "core/Hook.h"

struct PetWardrobeHooksTable {
  // The item mall's point-coupon page.
  Hook<void()> openMall{"CTradeHelper::OpenMall"};
};
PetWardrobeHooksTable& PetWardrobeHooks();
