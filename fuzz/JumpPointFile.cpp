// The jump-point file: the input is the file as stored (every byte inverted); the graph is
// built from it and searched between the maps it names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "world/JumpPointGraph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  JumpPointGraph graph;
  graph.LoadBytes(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<WalkLeg> legs;
  for (const auto& from : graph.GetMaps())
    for (const auto& to : graph.GetMaps()) graph.FindRoute(from.map, 0, 0, to.map, 0, 0, legs);
  return 0;
}
