// Block timer message bodies and the remaining-time texts of what they hold.
#include <cstddef>
#include <cstdint>

#include "gamedata/SelfDBlockData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  CSelfDBlockData blocks;
  blocks.SetData(data, size);
  for (int i = 0; i < blocks.GetCount(); ++i) {
    const BlockTimer* timer = blocks.GetTimer(i);
    blocks.FindBlock(timer->block);
    CSelfDBlockData::FormatRemaining(blocks.GetRemaining(*timer, blocks.GetArrivalTick() + timer->seconds));
  }
  return 0;
}
