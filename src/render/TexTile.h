// Frames and tiles of a texture, and the pure decoders of the tile encodings.
//
// A frame is cut into tiles of at most 256 by 256 pixels. A tile keeps its pixels in the
// encoding it was stored in (plain A4R4G4B4, 16-bit run-length, 4x4 colour blocks, the
// blocks run-length coded by bytes, each optionally with a 4-bit alpha block) and is only
// decoded when it is uploaded or hit-tested. Every decoder here is bounded by the sizes it
// is given: damaged data yields an error or a partial tile, never a read or write outside
// the buffers.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Types.h"

class IDirect3DTexture8;

// Texture flag bits.
constexpr BYTE TEXF_NOUPLOAD = 0x01;  // never uploaded to the video-memory cache
constexpr BYTE TEXF_INMEMORY = 0x02;  // made from pixels in memory
constexpr BYTE TEXF_RLE = 0x10;       // tile data is run-length coded
constexpr BYTE TEXF_BLOCK = 0x20;     // tile data is 4x4 colour blocks
constexpr BYTE TEXF_ALPHA = 0x40;     // every tile carries an alpha block

constexpr DWORD kMaxTileDataSize = 0x40000;
constexpr DWORD kMaxTileAlphaSize = 0x10000;
constexpr int kMaxTileSide = 256;
constexpr int kMaxTilesPerSide = 16;
constexpr size_t kBlockBytes = 7;

struct TexTile {
  int sizeClass = -1;  // TexSizeClass of the tile, -1 when larger than 256 in either direction
  DWORD dataSize = 0;
  DWORD alphaSize = 0;
  IDirect3DTexture8* videoTexture = nullptr;  // the cache texture while uploaded
  BYTE* data = nullptr;
  BYTE* alpha = nullptr;
  // The tile's own size as stored; decoders never step outside it, whatever the frame says.
  WORD width = 0;
  WORD height = 0;
};

struct TexFrame;

// The video-memory cache a resident frame is linked into; a frame is given back to it before
// its tiles are freed.
class ITexVideoCache {
 public:
  virtual void ReleaseVideoFrame(TexFrame* frame) = 0;

 protected:
  ~ITexVideoCache() = default;
};

struct TexFrame {
  WORD imageWidth = 0;
  WORD imageHeight = 0;
  WORD paddedWidth = 0;
  WORD paddedHeight = 0;
  BYTE tilesAcross = 0;
  BYTE tilesDown = 0;
  SHORT offsetX = 0;
  SHORT offsetY = 0;
  std::vector<TexTile> tiles;  // tilesAcross * tilesDown, row by row
  LONG listNumber = -1;        // video-cache list, -1 while not resident
  TexFrame* next = nullptr;
  TexFrame* prev = nullptr;
  ITexVideoCache* videoCache = nullptr;  // the cache holding the frame while resident
};

// The video-memory class of a tile of w by h pixels (0 to 6), or -1 when none fits.
int TexSizeClass(int w, int h);

// Padded size of a frame loaded from a record: up to a multiple of 16 when size mod 256 is
// 128 or more, else up to a multiple of 8.
WORD PadRecordSize(WORD size);

// Run-length decoding in units of `unit` bytes: a code c >= 128 is followed by c - 128 units
// copied as they stand, any other code by one unit standing for c units. Answers the bytes
// written, or 0 when the output would pass `capacity` or the input ends inside a run.
size_t DecodeRle16(BYTE* out, size_t capacity, const BYTE* in, size_t length, size_t unit);

// Byte run-length decoding of block data: a code c <= 128 repeats the next byte c times, a code
// c >= 129 is followed by c - 128 literal bytes. Stops when the input ends or the output is
// full; answers the bytes written.
size_t DecodeByteRle(BYTE* out, size_t capacity, const BYTE* in, size_t length);

// Decodes 4x4 blocks of 7 bytes into a w by h tile (w / 4 blocks a row). Stops when the data
// is used up or the rows are filled; pixels not covered stay as they were.
void DecodeBlocks(WORD* out, int w, int h, const BYTE* in, size_t length);

// Ands run-length coded 4-bit alpha into the alpha nibbles of `count` pixels.
void ApplyAlphaBlock(WORD* pixels, size_t count, const BYTE* in, size_t length);

// Number of pixels a 16-bit run-length stream describes, or -1 when it is cut inside a run.
long CountRle16Pixels(const BYTE* in, size_t length);

// Decodes a tile of the given encoding flags into tile.width * tile.height pixels, row by row.
// Pixels the data does not cover are 0. Answers false for run-length data that overflows the
// tile or ends inside a run.
bool DecodeTilePixels(BYTE flags, const TexTile& tile, WORD* out);

// Checks a tile's stored data strictly: plain data of exactly width * height pixels,
// run-length data describing exactly that many pixels, block data of at least the blocks
// the tile needs; and an alpha block that stays within the pixels.
bool TileDataIsExact(BYTE flags, const TexTile& tile);

// The pixel at `index` (row-major within the tile) of a plain or run-length tile, read without
// decoding the whole tile. Answers false when the index is outside the data.
bool ReadTilePixel(BYTE flags, const TexTile& tile, size_t index, WORD& pixel);
