#include "WorldFamilies.h"

namespace testserver {

std::vector<std::unique_ptr<IWorldFamily>> MakeWorldFamilies(WorldState& state) {
  std::vector<std::unique_ptr<IWorldFamily>> families;
  families.push_back(MakePlayerFamily(state));
  families.push_back(MakeItemsFamily(state));
  families.push_back(MakeFixedFamily("movement.world"));
  families.push_back(MakeBagFamily(state));
  families.push_back(MakeMallFamily(state));
  families.push_back(MakeChatFamily(state));
  families.push_back(MakeArenaFamily(state));
  families.push_back(MakeEventsFamily(state));
  return families;
}

}  // namespace testserver
