// TLV record lists of message bodies: any bytes; every item must lie inside the buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "net/Tlv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<TlvView> items;
  TlvSplitBuffer(data, size, items);
  const char* begin = reinterpret_cast<const char*>(data);
  for (const TlvView& item : items) {
    if (item.length > 0 && (item.data < begin || item.data + item.length > begin + size)) std::abort();
  }
  return 0;
}
