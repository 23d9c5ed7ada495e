// A compressed message body as the server sends it: any bytes, inflated into a fixed buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/Compress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<unsigned char> out(kDefaultCompressBufferSize);
  unsigned long length = 0;  // the default destination size
  UncompressBuffer(out.data(), &length, data, static_cast<unsigned long>(size));
  return 0;
}
