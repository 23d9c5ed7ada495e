// Decoding of BMP, JPEG and PNG files held in memory and encoding of 24-bit BMP files, for
// the D3DX texture and screenshot calls. Every decoder checks the file's lengths before it
// reads and refuses images larger than kMaxImageSide a side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/d3d/D3DX8.h"

namespace platform::d3d {

constexpr int kMaxImageSide = 4096;

struct DecodedImage {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  D3DXIMAGE_FILEFORMAT fileFormat = D3DXIFF_BMP;
  std::vector<std::uint32_t> pixels;  // A8R8G8B8, rows from the top
};

// False for an unknown, damaged or oversized image.
bool DecodeImage(const std::uint8_t* data, std::size_t size, DecodedImage* image);

// A 24-bit bottom-up BMP file of `pixels` (A8R8G8B8, alpha dropped).
std::vector<std::uint8_t> EncodeBmp(const std::uint32_t* pixels, int width, int height);

}  // namespace platform::d3d
