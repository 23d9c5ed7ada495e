// The NPC list per map.
#include <vector>

#include "FuzzTable.h"
#include "gamedata/NpcListMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTable<CNpcListMgr>(data, size, [](CNpcListMgr& mgr) {
    // The vector is reused for every map, so entries left from the previous one would break the
    // size check below.
    std::vector<CNpcNode> npcs;
    for (const auto& [map, node] : mgr.GetMaps()) {
      mgr.GetMapName(map);
      if (!mgr.GetNpc(map, npcs) || npcs.size() != node.m_npcs.size()) __builtin_trap();
    }
  });
  return 0;
}
