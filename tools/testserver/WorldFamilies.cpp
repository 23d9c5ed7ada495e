/*
 * Builds the ordered list of families that make up the sample world, handing the same WorldState
 * to all but the fixed-reply one. What one family changes there the others can see, and the state
 * must outlive the returned list, since families such as the garden keep references into it.
 */
#include "WorldFamilies.h"

namespace testserver {

std::vector<std::unique_ptr<IWorldFamily>> MakeWorldFamilies(WorldState& state) {
  std::vector<std::unique_ptr<IWorldFamily>> families;
  families.push_back(MakePlayerFamily(state));
  families.push_back(MakeItemsFamily(state));
  // Takes no state: its Load fails on any record and its Handle returns false. It keeps the bare
  // pointer, which a string literal keeps valid.
  families.push_back(MakeFixedFamily("movement.world"));
  // The wardrobe before the bag: moves between the two are the wardrobe's.
  families.push_back(MakeWardrobeFamily(state));
  families.push_back(MakeBagFamily(state));
  families.push_back(MakeCraftingFamily(state));
  families.push_back(MakeMallFamily(state));
  families.push_back(MakeChatFamily(state));
  families.push_back(MakeSkillsFamily(state));
  families.push_back(MakeCombatFamily(state));
  families.push_back(MakePetsFamily(state));
  families.push_back(MakeQuestsFamily(state));
  families.push_back(MakeNpcFamily(state));
  families.push_back(MakeRestaurantFamily(state));
  families.push_back(MakeHouseFamily(state));
  families.push_back(MakeGardenFamily(state));
  families.push_back(MakeSocialFamily(state));
  families.push_back(MakeTradeFamily(state));
  families.push_back(MakeShopFamily(state));
  families.push_back(MakeMarketFamily(state));
  families.push_back(MakeArenaFamily(state));
  families.push_back(MakeEventsFamily(state));
  families.push_back(MakeGridFamily(state));
  families.push_back(MakeCardsFamily(state));
  return families;
}

}  // namespace testserver
