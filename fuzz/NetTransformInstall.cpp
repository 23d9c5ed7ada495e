// The transform install message (65534): any bytes; an installed transform must invert.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "net/DynTransform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CDynTransform transform;
  // A refused message, or an accepted one that leaves no decoder, ends the run here.
  if (!transform.OnDynEnDeMsg(data, size) || transform.Decoder() == nullptr) return 0;
  // Encode and Decode work in place on this copy, so data stays unchanged for the final
  // comparison.
  std::vector<BYTE> message(data, data + size);
  transform.Decoder()->Encode(message.data(), message.size());
  transform.Decoder()->Decode(message.data(), message.size());
  if (!std::equal(message.begin(), message.end(), data)) std::abort();
  return 0;
}
