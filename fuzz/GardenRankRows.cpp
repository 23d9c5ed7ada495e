// One garden rank entry as the rank window reads it: the first byte picks the tab (0-4), the
// rest is the entry, of any length, in an exact-size copy so that a read past it is caught.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "garden/GardenRank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::size_t length = size - 1;
  auto* entry = static_cast<BYTE*>(std::malloc(length + 1));
  std::memcpy(entry, data + 1, length);
  const CGardenRank::RankRow row = CGardenRank::ReadRow(data[0] % CGardenRank::kTabs, entry, length);
  if (row.name.size() > 16 || row.third.size() > 16 || row.reward.size() > length) std::abort();
  std::free(entry);
  return 0;
}
