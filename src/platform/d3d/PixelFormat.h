// Pixel formats of the software Direct3D device: which formats surfaces may have, how wide a
// pixel is, and the conversions between a stored pixel and 8-bit ARGB that every read and
// write of the rasterizer goes through.
#pragma once

#include <cstdint>

#include "platform/d3d/D3D8.h"

namespace platform::d3d {

// The formats a surface or texture may have (A8R8G8B8, X8R8G8B8, R5G6B5, A1R5G5B5,
// A4R4G4B4).
bool IsSurfaceFormat(D3DFORMAT format);
bool IsSixteenBitFormat(D3DFORMAT format);
// Bytes per pixel of a surface format, 0 for any other format.
int BytesPerPixel(D3DFORMAT format);

// Exact rounding of x / 255 for 0 <= x <= 255 * 255.
constexpr std::uint32_t Div255(std::uint32_t x) {
  x += 0x80;
  return (x + (x >> 8)) >> 8;
}

// Two 8-bit lanes at once (bits 0-7 and 16-23), each lane up to 255 * 255.
constexpr std::uint32_t Div255Lanes(std::uint32_t x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// 8-bit ARGB of every value of a 16-bit format (65,536 entries), built on first use.
const std::uint32_t* ExpandTable(D3DFORMAT format);

// The stored pixel at `p` as 8-bit ARGB (formats without alpha read as opaque).
std::uint32_t ReadPixel(D3DFORMAT format, const BYTE* p);

// Stores 8-bit ARGB at `p`. Narrow channels are rounded to nearest; `ditherBias` (0 to 254,
// 127 = plain rounding) moves the rounding point for ordered dithering. X8R8G8B8 stores its
// unused byte as 0xFF.
void WritePixel(D3DFORMAT format, BYTE* p, std::uint32_t argb, std::uint32_t ditherBias = 127);

// The ordered-dither bias for a pixel (a 4 x 4 Bayer matrix spread over 0 to 254).
std::uint32_t DitherBias(int x, int y);

}  // namespace platform::d3d
