/*
 * Turns raw image bytes into 16-bit pixels with four bits per colour channel, and dithers 24-bit
 * pixels for the same depth. Both decoders check signature, format, sides and data length before
 * they write to the output, so a refused image leaves it as it was. DXT1 data is expanded block by
 * block and bitmap data row by row, and both pack through PackBgr444.
 */
#include "render/TexImage.h"

#include <algorithm>
#include <cstring>

#include "core/LittleEndian.h"
#include "core/Trace.h"

namespace {

bool SideFits(long side) { return side >= 1 && side <= kMaxSingleTileSide; }

constexpr size_t kDdsHeaderBytes = 128;

struct Rgb8 {
  unsigned r, g, b;
};

// Repeats the top bits in the low ones so that the full range is reached: 31 gives 248 + 7 = 255,
// and 0 stays 0.
Rgb8 Expand565(WORD c) {
  const unsigned r = (c >> 11) & 0x1F, g = (c >> 5) & 0x3F, b = c & 0x1F;
  return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

Rgb8 Mix(const Rgb8& a, unsigned wa, const Rgb8& b, unsigned wb) {
  const unsigned sum = wa + wb;
  return {(a.r * wa + b.r * wb) / sum, (a.g * wa + b.g * wb) / sum, (a.b * wa + b.b * wb) / sum};
}

WORD To4444(const Rgb8& c) {
  return PackBgr444(static_cast<BYTE>(c.b), static_cast<BYTE>(c.g), static_cast<BYTE>(c.r));
}

// The order of the two raw colour words picks the mode: c0 above c1 gives two blends at thirds,
// otherwise one midpoint and a transparent entry. Indices take two bits each from the lowest up,
// so x 2, y 1 reads bits 12 and 13. `rows` and `cols` cut blocks that reach over the image edge.
void DecodeDxt1Block(const BYTE* block, WORD* out, int stride, int rows, int cols) {
  const WORD c0 = ReadLE16(block), c1 = ReadLE16(block + 2);
  const Rgb8 e0 = Expand565(c0), e1 = Expand565(c1);
  WORD palette[4] = {To4444(e0), To4444(e1), 0, 0};
  if (c0 > c1) {
    palette[2] = To4444(Mix(e0, 2, e1, 1));
    palette[3] = To4444(Mix(e0, 1, e1, 2));
  } else {
    palette[2] = To4444(Mix(e0, 1, e1, 1));
    palette[3] = 0;  // transparent
  }
  const DWORD indices = ReadLE32(block + 4);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) out[y * stride + x] = palette[(indices >> (2 * (y * 4 + x))) & 3];
  }
}

}  // namespace

bool DecodeDxt1(const BYTE* data, size_t length, TexImage16& out) {
  TRACE_SCOPE("DecodeDxt1");
  if (!data || length < kDdsHeaderBytes || std::memcmp(data, "DDS ", 4) != 0) return false;
  if (ReadLE32(data + 4) != 124 || std::memcmp(data + 84, "DXT1", 4) != 0) return false;
  const DWORD height = ReadLE32(data + 12);
  const DWORD width = ReadLE32(data + 16);
  if (!SideFits(width) || !SideFits(height)) return false;
  const int blocksAcross = static_cast<int>((width + 3) / 4);
  const int blocksDown = static_cast<int>((height + 3) / 4);
  // Partial blocks are stored whole: 6 by 5 pixels take 2 by 2 blocks, 32 bytes. Data after them
  // is ignored.
  const size_t needed = static_cast<size_t>(blocksAcross) * blocksDown * 8;
  if (length - kDdsHeaderBytes < needed) return false;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.pixels.assign(static_cast<size_t>(width) * height, 0);
  const BYTE* block = data + kDdsHeaderBytes;
  for (int by = 0; by < blocksDown; ++by) {
    for (int bx = 0; bx < blocksAcross; ++bx, block += 8) {
      const int x = bx * 4, y = by * 4;
      DecodeDxt1Block(block, out.pixels.data() + y * out.width + x, out.width, std::min(4, out.height - y),
                      std::min(4, out.width - x));
    }
  }
  return true;
}

bool DecodeBmp24(const BYTE* data, size_t length, TexImage16& out) {
  TRACE_SCOPE("DecodeBmp24");
  if (!data || length < 54 || data[0] != 'B' || data[1] != 'M') return false;
  const DWORD pixelOffset = ReadLE32(data + 10);
  const LONG width = static_cast<LONG>(ReadLE32(data + 18));
  const LONG rawHeight = static_cast<LONG>(ReadLE32(data + 22));
  if (ReadLE32(data + 14) < 40 || ReadLE16(data + 28) != 24 || ReadLE32(data + 30) != 0) return false;
  const bool topDown = rawHeight < 0;
  const long height = topDown ? -static_cast<long>(rawHeight) : rawHeight;
  if (!SideFits(width) || !SideFits(height)) return false;
  // Rows are padded to a multiple of 4 bytes: width 5 has 15 bytes of pixels and a stride of 16.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  if (pixelOffset > length || length - pixelOffset < stride * static_cast<size_t>(height)) return false;
  out.width = width;
  out.height = static_cast<int>(height);
  out.pixels.resize(static_cast<size_t>(width) * height);
  for (long row = 0; row < height; ++row) {
    const long sourceRow = topDown ? row : height - 1 - row;
    const BYTE* p = data + pixelOffset + stride * static_cast<size_t>(sourceRow);
    WORD* dest = out.pixels.data() + row * width;
    for (LONG x = 0; x < width; ++x, p += 3) dest[x] = PackBgr444(p[0], p[1], p[2]);
  }
  return true;
}

// Works in place on tightly packed 3-byte pixels, moving each channel to a neighbouring multiple
// of 17 by a threshold that depends on the column, not the row. A value of 100 lies 15 above 85,
// so e is 225: column 0 (threshold 0) rounds up to 102, stored as 96, and column 1 (threshold 235)
// rounds down to 85, stored as 80.
void DitherTo444(BYTE* pixels, int width, int height) {
  TRACE_SCOPE("DitherTo444");
  static constexpr int kThreshold[16] = {0, 235, 59, 219, 15, 231, 55, 215, 2, 232, 56, 217, 12, 229, 52, 213};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      BYTE* p = pixels + (static_cast<size_t>(y) * width + x) * 3;
      for (int c = 0; c < 3; ++c) {
        const int v = p[c];
        int result = 255;
        if (v != 255) {
          const int q = v / 17;
          const int e = (v % 17) * 256 / 17;
          result = e > kThreshold[x % 16] ? std::min((q + 1) * 17, 255) : q * 17;
        }
        p[c] = static_cast<BYTE>(result & 0xF0);
      }
    }
  }
}
