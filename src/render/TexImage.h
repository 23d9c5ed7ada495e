// Image decoders that turn pictures held in memory into 16-bit A4R4G4B4 pixels for textures:
// DXT1 pictures sent by the server, 24-bit BMP images, and the ordered dither that reduces
// 8-bit channels to 4 bits before they are packed. All readers check the picture's claimed
// size against the bytes they were given before touching any pixel.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Types.h"

// A decoded picture: width * height pixels, row by row.
struct TexImage16 {
  int width = 0;
  int height = 0;
  std::vector<WORD> pixels;
};

// Largest side of a picture that becomes a single tile.
constexpr int kMaxSingleTileSide = 256;

// Packs 8-bit blue, green and red into an opaque A4R4G4B4 pixel.
constexpr WORD PackBgr444(BYTE blue, BYTE green, BYTE red) {
  return static_cast<WORD>(0xF000 | ((red >> 4) << 8) | ((green >> 4) << 4) | (blue >> 4));
}

// DXT1 picture: a DDS container ("DDS ", a 124-byte header with the height at byte 12, the
// width at byte 16 and the four-character code "DXT1" at byte 84) followed by 8-byte blocks
// of 4 by 4 pixels. Both sides must be 1 to 256. Fully transparent block pixels get alpha 0,
// all others alpha 15.
bool DecodeDxt1(const BYTE* data, size_t length, TexImage16& out);

// Uncompressed 24-bit BMP: pixel data at the offset the file header states, blue, green, red,
// rows from the bottom (from the top when the height is negative), each row padded to 4 bytes.
// Both sides must be 1 to 256.
bool DecodeBmp24(const BYTE* data, size_t length, TexImage16& out);

// Ordered dither of three 8-bit channels a pixel down to 4 bits a channel, in place. The
// results are multiples of 16 (the low nibble cleared).
void DitherTo444(BYTE* pixels, int width, int height);
