// The volcano island's property stream (message 1744's body): TLV items of any type and length
// written into the island state, then every count-down and the altar's state read back.
#include <cstddef>
#include <cstdint>

#include "events/VolcanoIslandMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CVolcanoIslandMgr island;
  island.ParseProperty(reinterpret_cast<const char*>(data), size);
  // The server's times can be any int: the read-back is summed wide.
  volatile std::int64_t sink = std::int64_t{island.GetRemainSeconds(0)} + island.GetRemainSeconds(1) +
                               island.GetRemainSeconds(2);
  sink = sink + (island.IsAltarOpen() ? 1 : 0) + static_cast<std::int64_t>(island.m_rankRows.size());
  (void)sink;
  return 0;
}
