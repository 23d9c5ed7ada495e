// Pictures held in memory: DXT1 in its container and 24-bit BMP.
#include <cstddef>
#include <cstdint>

#include "render/TexImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TexImage16 image;
  DecodeDxt1(data, size, image);
  DecodeBmp24(data, size, image);
  return 0;
}
