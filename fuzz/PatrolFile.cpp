// A patrol route file's text, read into patrol points.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "world/RouteFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<WalkDest> points;
  ParsePatrolRoute(std::string_view(reinterpret_cast<const char*>(data), size), points);
  return 0;
}
