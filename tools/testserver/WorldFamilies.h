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
// skills.world: the player's skill book and keys, and the damage of each skill.
std::unique_ptr<IWorldFamily> MakeSkillsFamily(WorldState& state);
// combat.world: monsters hit by blows and skills, killed for experience and gold, and back
// after their respawn delay.
std::unique_ptr<IWorldFamily> MakeCombatFamily(WorldState& state);
// pets.world: the player's pets in their slots; one released beside him follows him, or recalled.
std::unique_ptr<IWorldFamily> MakePetsFamily(WorldState& state);
// quests.world: the quests the NPCs hand out; the quest log's list of the taken ones.
std::unique_ptr<IWorldFamily> MakeQuestsFamily(WorldState& state);
// npc.world: the NPCs who stand in the square, their dialogue pages, shops and sale forms.
std::unique_ptr<IWorldFamily> MakeNpcFamily(WorldState& state);
// restaurant.world: the player's restaurant, its staff and kitchen; dishes cooked by the clock.
std::unique_ptr<IWorldFamily> MakeRestaurantFamily(WorldState& state);
// house.world: the player's house, its cottage on the map and the furniture it holds.
std::unique_ptr<IWorldFamily> MakeHouseFamily(WorldState& state);
// garden.world: the player's garden, its plots and the plants sown, grown and harvested there.
std::unique_ptr<IWorldFamily> MakeGardenFamily(WorldState& state);
// social.world: the other players, the player's friends, his team and his guild.
std::unique_ptr<IWorldFamily> MakeSocialFamily(WorldState& state);
// trade.world: face to face trade with the second player, who accepts, offers and follows.
std::unique_ptr<IWorldFamily> MakeTradeFamily(WorldState& state);
// shop.world: the players' shops, listed, viewed and bought from in gold.
std::unique_ptr<IWorldFamily> MakeShopFamily(WorldState& state);
// market.world: the material market's goods, by kind, listed a page at a time and searched by name.
std::unique_ptr<IWorldFamily> MakeMarketFamily(WorldState& state);
// arena.world: the arena master's single list; a challenge enters the arena for a fight by the clock.
std::unique_ptr<IWorldFamily> MakeArenaFamily(WorldState& state);
// events.world: the quiz contest, announced by bulletins, signed up for by a menu link.
std::unique_ptr<IWorldFamily> MakeEventsFamily(WorldState& state);
// grid.world: the hundred grid, dug for prizes with vouchers from the bag.
std::unique_ptr<IWorldFamily> MakeGridFamily(WorldState& state);
// crafting.world: the recipes of the crafting frames; goods offered are made into a product.
std::unique_ptr<IWorldFamily> MakeCraftingFamily(WorldState& state);
// wardrobe.world: the player's wardrobe, its menu of types and the clothes it keeps.
std::unique_ptr<IWorldFamily> MakeWardrobeFamily(WorldState& state);
// cards.world: the card openings' ranking of yesterday, and the rewards of its first three.
std::unique_ptr<IWorldFamily> MakeCardsFamily(WorldState& state);

}  // namespace testserver
