#include "WorldFamilies.h"

namespace testserver {

std::vector<std::unique_ptr<IWorldFamily>> MakeWorldFamilies(WorldPlayer& player) {
  std::vector<std::unique_ptr<IWorldFamily>> families;
  families.push_back(MakePlayerFamily(player));
  families.push_back(MakeFixedFamily("movement.world"));
  families.push_back(MakeChatFamily(player));
  return families;
}

}  // namespace testserver
