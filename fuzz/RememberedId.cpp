// The remembered-account record "tempid.bak": any bytes decode to a name that encodes back to
// a record which decodes to the same name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "login/RememberedId.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name = DecodeRememberedId(data, size);
  if (name.size() > kRememberedIdNameBytes) std::abort();
  if (name.empty()) return 0;
  const auto record = EncodeRememberedId(name);
  if (!record || record->size() != kRememberedIdBytes) std::abort();
  if (DecodeRememberedId(reinterpret_cast<const BYTE*>(record->data()), record->size()) != name) std::abort();
  return 0;
}
