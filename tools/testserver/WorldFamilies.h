// The families of the sample world, one file each; World.cpp's list puts them in load order.
#pragma once

#include <memory>

#include "World.h"

namespace testserver {

// A file of fixed replies only (movement.world: every walk and run granted).
std::unique_ptr<IWorldFamily> MakeFixedFamily(const char* file);
// player.world: who the client plays.
std::unique_ptr<IWorldFamily> MakePlayerFamily(WorldPlayer& player);
// chat.world: channel lines echoed with the player's name, and a second player who answers.
std::unique_ptr<IWorldFamily> MakeChatFamily(const WorldPlayer& player);

}  // namespace testserver
