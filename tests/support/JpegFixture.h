// Writing JPEG files for decoder tests: A8R8G8B8 pixels (alpha dropped) at the highest
// quality and without chroma subsampling, so that smooth areas come back within a few levels.
#pragma once

#include <cstdint>
#include <vector>

std::vector<std::uint8_t> EncodeJpeg(const std::vector<std::uint32_t>& pixels, int width, int height);
