// The families of the sample world, one file each; World.cpp's list puts them in load order.
#pragma once

#include <memory>

#include "World.h"

namespace testserver {

// A file of fixed replies only (movement.world: every walk and run granted).
std::unique_ptr<IWorldFamily> MakeFixedFamily(const char* file);
// player.world: who the client plays.
std::unique_ptr<IWorldFamily> MakePlayerFamily(WorldState& state);
// items.world: the item templates every other file names.
std::unique_ptr<IWorldFamily> MakeItemsFamily(WorldState& state);
// bag.world: what the player carries and wears; goods moved between bag and equipment.
std::unique_ptr<IWorldFamily> MakeBagFamily(WorldState& state);
// mall.world: the item mall's kinds and shelves; purchases paid in gold land in the bag.
std::unique_ptr<IWorldFamily> MakeMallFamily(WorldState& state);
// chat.world: channel lines echoed with the player's name, and a second player who answers.
std::unique_ptr<IWorldFamily> MakeChatFamily(WorldState& state);
// arena.world: the arena master's single list; a challenge enters the arena for a fight by the clock.
std::unique_ptr<IWorldFamily> MakeArenaFamily(WorldState& state);
// events.world: the quiz contest, announced by bulletins, signed up for by a menu link.
std::unique_ptr<IWorldFamily> MakeEventsFamily(WorldState& state);

}  // namespace testserver
