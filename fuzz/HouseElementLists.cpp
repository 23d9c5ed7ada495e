// Count-prefixed lists of a house element record read back to back from the input.
#include <cstddef>
#include <cstdint>

#include "world/HElement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HElement element;
  std::size_t at = 0;
  for (int i = 0; at < size; ++i) {
    HEList& list = i % 2 == 0 ? element.m_subEntries : element.m_basePoints;
    const std::size_t used = i % 2 == 0 ? ReadList8(list, data + at, size - at) : ReadList4(list, data + at, size - at);
    if (used == 0) break;
    if (used > size - at || list.items.size() + 4 != used) __builtin_trap();
    at += used;
  }
  element.HasSubEntries();
  GetFurnitureKindName(size > 0 ? data[0] : 0);
  return 0;
}
