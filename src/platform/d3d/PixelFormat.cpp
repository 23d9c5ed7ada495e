/*
 * Converts between stored pixels and 8-bit ARGB. Reading widens narrow channels to the full 0 to
 * 255 range, either directly or through tables built once for the 16-bit formats; writing narrows
 * them with a bias that DitherBias can vary by position. BytesPerPixel holds the list of supported
 * formats, and the two format tests are derived from it.
 */
#include "platform/d3d/PixelFormat.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace platform::d3d {
namespace {

// Repeats the high bits in the low ones, so that 0 stays 0 and the largest value becomes 255.
// Five-bit 16 gives 128 | 4 = 132, and 31 gives 248 | 7 = 255.
constexpr std::uint32_t Widen(std::uint32_t value, int bits) {
  switch (bits) {
    case 1: return value ? 255u : 0u;
    case 4: return value * 17u;
    case 5: return (value << 3) | (value >> 2);
    case 6: return (value << 2) | (value >> 4);
    default: return value;
  }
}

// The bias sets where rounding turns over. For 128 in 5 bits, 128 * 31 = 3968: bias 127 gives 4095
// / 255 = 16, while bias 0 gives 15. Up to a bias of 254, input 255 still gives the top value, so
// a channel cannot spill into its neighbour.
std::uint32_t Narrow(std::uint32_t value, int bits, std::uint32_t bias) {
  const std::uint32_t top = (1u << bits) - 1;
  return (value * top + bias) / 255;
}

std::uint16_t Load16(const BYTE* p) {
  std::uint16_t v;
  // Copied bytewise because `p` need not be aligned for a 16-bit read.
  std::memcpy(&v, p, 2);
  return v;
}

// `v` must fit in 16 bits, as the topmost field of the formats with alpha is shifted down without
// a mask.
std::uint32_t Expand16(D3DFORMAT format, std::uint32_t v) {
  switch (format) {
    case D3DFMT_R5G6B5:
      return 0xFF000000u | (Widen((v >> 11) & 31, 5) << 16) | (Widen((v >> 5) & 63, 6) << 8) | Widen(v & 31, 5);
    case D3DFMT_A1R5G5B5:
      return (Widen(v >> 15, 1) << 24) | (Widen((v >> 10) & 31, 5) << 16) | (Widen((v >> 5) & 31, 5) << 8) |
             Widen(v & 31, 5);
    case D3DFMT_A4R4G4B4:
      return (Widen(v >> 12, 4) << 24) | (Widen((v >> 8) & 15, 4) << 16) | (Widen((v >> 4) & 15, 4) << 8) |
             Widen(v & 15, 4);
    default:
      return 0;
  }
}

}  // namespace

bool IsSurfaceFormat(D3DFORMAT format) { return BytesPerPixel(format) != 0; }

bool IsSixteenBitFormat(D3DFORMAT format) { return BytesPerPixel(format) == 2; }

int BytesPerPixel(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
      return 4;
    case D3DFMT_R5G6B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
      return 2;
    default:
      return 0;
  }
}

const std::uint32_t* ExpandTable(D3DFORMAT format) {
  static std::once_flag once;
  static std::vector<std::uint32_t> tables[3];
  // Concurrent first callers wait until the tables are complete. They are not resized afterwards,
  // so the returned pointers stay valid.
  std::call_once(once, [] {
    const D3DFORMAT formats[3] = {D3DFMT_R5G6B5, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4};
    for (int t = 0; t < 3; ++t) {
      tables[t].resize(65536);
      for (std::uint32_t v = 0; v < 65536; ++v) tables[t][v] = Expand16(formats[t], v);
    }
  });
  switch (format) {
    case D3DFMT_R5G6B5: return tables[0].data();
    case D3DFMT_A1R5G5B5: return tables[1].data();
    case D3DFMT_A4R4G4B4: return tables[2].data();
    default: return nullptr;
  }
}

std::uint32_t ReadPixel(D3DFORMAT format, const BYTE* p) {
  switch (format) {
    case D3DFMT_A8R8G8B8: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    case D3DFMT_X8R8G8B8: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      return v | 0xFF000000u;
    }
    default:
      // Reads two bytes whatever the format; one that Expand16 does not know comes back as 0.
      return Expand16(format, Load16(p));
  }
}

void WritePixel(D3DFORMAT format, BYTE* p, std::uint32_t argb, std::uint32_t ditherBias) {
  const std::uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  std::uint16_t v = 0;
  switch (format) {
    case D3DFMT_A8R8G8B8:
      std::memcpy(p, &argb, 4);
      return;
    case D3DFMT_X8R8G8B8: {
      const std::uint32_t x = argb | 0xFF000000u;
      std::memcpy(p, &x, 4);
      return;
    }
    case D3DFMT_R5G6B5:
      v = static_cast<std::uint16_t>((Narrow(r, 5, ditherBias) << 11) | (Narrow(g, 6, ditherBias) << 5) |
                                     Narrow(b, 5, ditherBias));
      break;
    case D3DFMT_A1R5G5B5:
      // One bit of alpha is a plain threshold at 128, untouched by the dither bias.
      v = static_cast<std::uint16_t>(((a >= 128 ? 1u : 0u) << 15) | (Narrow(r, 5, ditherBias) << 10) |
                                     (Narrow(g, 5, ditherBias) << 5) | Narrow(b, 5, ditherBias));
      break;
    case D3DFMT_A4R4G4B4:
      // Alpha uses the fixed bias 127, so dithering varies the colours but not the transparency.
      v = static_cast<std::uint16_t>((Narrow(a, 4, 127) << 12) | (Narrow(r, 4, ditherBias) << 8) |
                                     (Narrow(g, 4, ditherBias) << 4) | Narrow(b, 4, ditherBias));
      break;
    default:
      return;
  }
  std::memcpy(p, &v, 2);
}

std::uint32_t DitherBias(int x, int y) {
  static constexpr std::uint8_t kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Spreads the ranks 0 to 15 over 0 to 254 with rounding: rank 0 gives 7 / 15 = 0, rank 8 gives
  // 2039 / 15 = 135 and rank 15 gives 3817 / 15 = 254.
  return (kBayer[y & 3][x & 3] * 254u + 7u) / 15u;
}

}  // namespace platform::d3d
