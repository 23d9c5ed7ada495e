// Picture files in the formats the image loaders read besides BMP and DDS: JPEG and PNG,
// made from A8R8G8B8 pixels row by row. Decoder tests and the fuzz seed corpus use them.
#pragma once

#include <cstdint>
#include <vector>

namespace datakit {

// A JPEG file (alpha dropped) at the highest quality and without chroma subsampling, so that
// smooth areas come back within a few levels.
std::vector<std::uint8_t> EncodeJpeg(const std::vector<std::uint32_t>& pixels, int width, int height);

// A PNG file with alpha; empty when the pixels cannot be written.
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint32_t>& pixels, int width, int height);

}  // namespace datakit
