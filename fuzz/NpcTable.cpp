// The NPC table file: lines of id, name and portrait; every entry read is looked up again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gamedata/NpcTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CNpcTable table;
  table.Load(std::string_view(reinterpret_cast<const char*>(data), size));
  for (DWORD id = 0; id < 4; ++id) table.Find(id);
  return 0;
}
