/*
 * Turns the stored data of a tile into 16-bit pixels with four bits each for alpha, red, green and
 * blue. The flags choose the path: plain words, run-length coded words, or 7-byte colour blocks
 * that may themselves be run-length coded and may have a separate alpha block. TileDataIsExact
 * measures the same data without producing pixels, and ReadTilePixel finds one pixel without
 * unpacking the tile, so a change to a coding has to be made in each of them. The two run-length
 * codings differ at code 128: for words it is an empty literal run, for bytes it repeats a value
 * 128 times.
 */
#include "render/TexTile.h"

#include <algorithm>
#include <cstring>

#include "core/LittleEndian.h"
#include "core/Trace.h"

// The first fit wins, so the order of the tests matters: 40 by 10 gives 3 although it would also
// fit 6, and 100 by 200 falls through the 128 group to 0. A side above 256 gives -1.
int TexSizeClass(int w, int h) {
  if (w <= 32 && h <= 32) return 4;
  if (w <= 64) {
    if (h <= 64) return 3;
    if (h <= 256) return 2;
  }
  if (w <= 128) {
    if (h <= 16) return 6;
    if (h <= 128) return 1;
  }
  if (w <= 256) {
    if (h <= 16) return 5;
    if (h <= 256) return 0;
  }
  return -1;
}

// Rounds up to a multiple of 8, or of 16 when the size modulo 256 is 128 or more: 100 becomes 104,
// 130 becomes 144 and 300 becomes 304.
WORD PadRecordSize(WORD size) {
  const unsigned step = (size % 256 >= 128) ? 16 : 8;
  return static_cast<WORD>((size + step - 1) / step * step);
}

namespace {

// The run-length walk behind DecodeRle16; answers false on overflow or a cut run, so that an
// input that legitimately decodes to nothing can be told from a damaged one.
bool WalkRle16(BYTE* out, size_t capacity, const BYTE* in, size_t length, size_t unit, size_t& written) {
  size_t read = 0;
  written = 0;
  while (read < length) {
    const BYTE code = in[read++];
    if (code >= 128) {
      // With a unit of 2, the bytes 03 34 12 82 78 56 BC 9A write 0x1234 three times, then 0x5678
      // and 0x9ABC, 10 bytes in all. Both limits are tested by subtraction, which cannot wrap
      // because read and written never pass length and capacity.
      const size_t bytes = static_cast<size_t>(code - 128) * unit;
      if (bytes > length - read || bytes > capacity - written) return false;
      std::memcpy(out + written, in + read, bytes);
      read += bytes;
      written += bytes;
    } else {
      if (unit > length - read || static_cast<size_t>(code) * unit > capacity - written) return false;
      for (BYTE i = 0; i < code; ++i) {
        std::memcpy(out + written, in + read, unit);
        written += unit;
      }
      // The unit is stepped over even for code 0, which writes nothing.
      read += unit;
    }
  }
  return true;
}

}  // namespace

// Zero stands for damaged input as well as for input that decodes to nothing; units written before
// the damage was found remain in the output.
size_t DecodeRle16(BYTE* out, size_t capacity, const BYTE* in, size_t length, size_t unit) {
  TRACE_SCOPE("DecodeRle16");
  size_t written = 0;
  return WalkRle16(out, capacity, in, length, unit, written) ? written : 0;
}

// Unlike WalkRle16 this one tolerates bad input: runs are cut to the room and bytes left, and the
// result is the count really written. Callers compare it with the size they expect.
size_t DecodeByteRle(BYTE* out, size_t capacity, const BYTE* in, size_t length) {
  TRACE_SCOPE("DecodeByteRle");
  size_t read = 0;
  size_t written = 0;
  while (read < length && written < capacity) {
    const BYTE code = in[read++];
    if (code <= 128) {
      if (read >= length) break;
      const size_t count = std::min<size_t>(code, capacity - written);
      std::memset(out + written, in[read++], count);
      written += count;
    } else {
      const size_t count = std::min({static_cast<size_t>(code - 128), capacity - written, length - read});
      std::memcpy(out + written, in + read, count);
      read += count;
      written += count;
    }
  }
  return written;
}

namespace {

// One third of the way from a to b on 4-bit components, rounded the way the stored data
// was made: on components scaled by 16, ((2a + b) * 21846 >> 16) + 8, then back to 4 bits.
unsigned Blend3(unsigned a, unsigned b) {
  // 21846 / 65536 is about a third and the 8 rounds to the nearest step. For a = 15 and b = 0: 480
  // * 21846 >> 16 is 160, plus 8 is 168, giving 10; the other way round gives 5.
  const unsigned scaled = (((2 * (a << 4) + (b << 4)) * 21846u) >> 16) + 8;
  return (scaled >> 4) & 0xF;
}

// Alpha starts at 15 because ApplyAlphaBlock only clears bits and could not raise a lower value.
WORD PackColor(unsigned r, unsigned g, unsigned b) {
  return static_cast<WORD>(0xF000 | (r << 8) | (g << 4) | b);
}

// The first three bytes hold blue, green and red, the first colour in the high nibble and the
// second in the low one. Then comes a byte for each row, two bits a pixel with the leftmost pixel
// lowest: 0xE4 picks palette entries 0, 1, 2, 3.
void DecodeBlock(const BYTE* block, WORD* out, int stride, int rows, int cols) {
  const unsigned b0 = block[0] >> 4, b1 = block[0] & 0xF;
  const unsigned g0 = block[1] >> 4, g1 = block[1] & 0xF;
  const unsigned r0 = block[2] >> 4, r1 = block[2] & 0xF;
  const WORD palette[4] = {
      PackColor(r0, g0, b0),
      PackColor(r1, g1, b1),
      PackColor(Blend3(r0, r1), Blend3(g0, g1), Blend3(b0, b1)),
      PackColor(Blend3(r1, r0), Blend3(g1, g0), Blend3(b1, b0)),
  };
  for (int y = 0; y < rows; ++y) {
    const BYTE bits = block[3 + y];
    for (int x = 0; x < cols; ++x) out[y * stride + x] = palette[(bits >> (2 * x)) & 3];
  }
}

}  // namespace

// Takes whole blocks across but also a cut row of blocks at the bottom: 8 by 6 pixels use 2 by 2
// blocks, of which the lower two give two rows each. BlockBytesNeeded must round the same way.
// When the data ends early, the remaining pixels keep what they held.
void DecodeBlocks(WORD* out, int w, int h, const BYTE* in, size_t length) {
  TRACE_SCOPE("DecodeBlocks");
  const int blocksPerRow = w / 4;
  size_t read = 0;
  for (int by = 0; by < h; by += 4) {
    for (int bx = 0; bx < blocksPerRow; ++bx) {
      if (length - read < kBlockBytes) return;
      DecodeBlock(in + read, out + by * w + bx * 4, w, std::min(4, h - by), 4);
      read += kBlockBytes;
    }
  }
}

void ApplyAlphaBlock(WORD* pixels, size_t count, const BYTE* in, size_t length) {
  TRACE_SCOPE("ApplyAlphaBlock");
  size_t pixel = 0;
  const auto applyPair = [&](BYTE value) {
    // The high nibble belongs to the first pixel of the pair; with an odd count the last low
    // nibble is dropped.
    if (pixel < count) pixels[pixel] &= static_cast<WORD>(0x0FFF | ((value >> 4) << 12));
    if (pixel + 1 < count) pixels[pixel + 1] &= static_cast<WORD>(0x0FFF | ((value & 0xF) << 12));
    pixel += 2;
  };
  size_t read = 0;
  while (read < length && pixel < count) {
    const BYTE code = in[read++];
    if (code <= 128) {
      if (read >= length) return;
      const BYTE value = in[read++];
      for (BYTE i = 0; i < code && pixel < count; ++i) applyPair(value);
    } else {
      for (int i = 0; i < code - 128 && read < length && pixel < count; ++i) applyPair(in[read++]);
    }
  }
}

// Follows the code rules of WalkRle16 for 2-byte units without writing, so it needs no capacity. A
// cut run gives -1.
long CountRle16Pixels(const BYTE* in, size_t length) {
  TRACE_SCOPE("CountRle16Pixels");
  size_t read = 0;
  long pixels = 0;
  while (read < length) {
    const BYTE code = in[read++];
    const size_t bytes = code >= 128 ? static_cast<size_t>(code - 128) * 2 : 2;
    if (bytes > length - read) return -1;
    read += bytes;
    pixels += code >= 128 ? code - 128 : code;
  }
  return pixels;
}

namespace {

size_t TilePixels(const TexTile& tile) { return static_cast<size_t>(tile.width) * tile.height; }

size_t BlockBytesNeeded(const TexTile& tile) {
  return static_cast<size_t>(tile.width / 4) * ((tile.height + 3) / 4) * kBlockBytes;
}

}  // namespace

bool DecodeTilePixels(BYTE flags, const TexTile& tile, WORD* out) {
  TRACE_SCOPE("DecodeTilePixels");
  const size_t pixels = TilePixels(tile);
  // Cleared first, so that pixels the data does not reach stay fully transparent.
  std::fill(out, out + pixels, WORD{0});
  if (!tile.data) return true;
  if (flags & TEXF_BLOCK) {
    if (flags & TEXF_RLE) {
      std::vector<BYTE> blocks(BlockBytesNeeded(tile));
      const size_t got = DecodeByteRle(blocks.data(), blocks.size(), tile.data, tile.dataSize);
      DecodeBlocks(out, tile.width, tile.height, blocks.data(), got);
    } else {
      DecodeBlocks(out, tile.width, tile.height, tile.data, tile.dataSize);
    }
    if ((flags & TEXF_ALPHA) && tile.alpha) ApplyAlphaBlock(out, pixels, tile.alpha, tile.alphaSize);
    return true;
  }
  if (flags & TEXF_RLE) {
    size_t written = 0;
    // The only path that can answer false. Data that ends cleanly before the tile is full still
    // counts as success.
    return WalkRle16(reinterpret_cast<BYTE*>(out), pixels * 2, tile.data, tile.dataSize, 2, written);
  }
  // Copies whole pixels only, and no more than the tile holds or the data supplies.
  std::memcpy(out, tile.data, std::min<size_t>(tile.dataSize / 2, pixels) * 2);
  return true;
}

bool TileDataIsExact(BYTE flags, const TexTile& tile) {
  TRACE_SCOPE("TileDataIsExact");
  const size_t pixels = TilePixels(tile);
  if (flags & TEXF_BLOCK) {
    if (flags & TEXF_RLE) {
      std::vector<BYTE> blocks(BlockBytesNeeded(tile));
      if (DecodeByteRle(blocks.data(), blocks.size(), tile.data, tile.dataSize) != blocks.size()) return false;
    } else if (tile.dataSize < BlockBytesNeeded(tile)) {
      return false;
    }
  } else if (flags & TEXF_RLE) {
    // The -1 for a cut run can never equal a pixel count, so damaged data fails the same
    // comparison.
    if (CountRle16Pixels(tile.data, tile.dataSize) != static_cast<long>(pixels)) return false;
  } else if (tile.dataSize != pixels * 2) {
    return false;
  }
  return true;
}

// Answers false for block tiles, for an index outside the tile and for data that ends before the
// pixel. On false, the caller's pixel is left unchanged.
bool ReadTilePixel(BYTE flags, const TexTile& tile, size_t index, WORD& pixel) {
  TRACE_SCOPE("ReadTilePixel");
  if (!tile.data || (flags & TEXF_BLOCK) || index >= TilePixels(tile)) return false;
  const auto unitAt = [&](size_t offset) {
    return ReadLE16(tile.data + offset);
  };
  if (!(flags & TEXF_RLE)) {
    if (index * 2 + 2 > tile.dataSize) return false;
    pixel = unitAt(index * 2);
    return true;
  }
  size_t read = 0;
  // Counts the pixels described by the codes already passed. For index 4 in a run of three
  // followed by two literals, covered is 3 at the second code, so the pixel lies (4 - 3) * 2 bytes
  // into the literals.
  size_t covered = 0;
  while (read < tile.dataSize) {
    const BYTE code = tile.data[read++];
    if (code >= 128) {
      const size_t count = code - 128;
      if (count * 2 > tile.dataSize - read) return false;
      if (index < covered + count) {
        pixel = unitAt(read + (index - covered) * 2);
        return true;
      }
      read += count * 2;
      covered += count;
    } else {
      if (2 > tile.dataSize - read) return false;
      if (index < covered + code) {
        pixel = unitAt(read);
        return true;
      }
      read += 2;
      covered += code;
    }
  }
  return false;
}
