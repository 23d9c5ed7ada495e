// The player search's reply body and the merit ranking an NPC box copies: any bytes are read
// within their length.
#include <cstddef>
#include <cstdint>

#include "social/PlayerSearchMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CPLayerSearchMgr manager;
  manager.ParseSearchResult(data, size);
  manager.SetMeritRanking(data, size);
  for (int row = -1; row <= CPLayerSearchMgr::kRankRows; ++row) manager.GetRankName(row);
  return 0;
}
