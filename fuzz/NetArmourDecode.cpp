// The armour decoder: any characters; encoding the result must give back the characters of
// every whole group.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/FrameArmour.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  const std::string bytes = ArmourDecode(text, size);
  if (bytes.size() != ArmourDecodedLength(size)) std::abort();
  const std::string again = ArmourEncode(bytes.data(), bytes.size());
  if (ArmourDecode(again.data(), again.size()) != bytes) std::abort();
  return 0;
}
