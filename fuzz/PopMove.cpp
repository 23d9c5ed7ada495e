// The destinations of the server's teleport list (message 1154's body).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "quests/JumpItemWnd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto destinations = CJumpItemWnd::ParseDestinations(reinterpret_cast<const char*>(data), size);
  if (destinations.size() > size / CJumpItemWnd::kRecordBytes) std::abort();
  for (const CJumpItemWnd::Destination& destination : destinations)
    if (destination.name.size() > 15) std::abort();
  return 0;
}
