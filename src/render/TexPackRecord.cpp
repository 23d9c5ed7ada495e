/*
 * Reads a stored texture record into a TexFrameSet, frees such a set again, and judges whether an
 * image cache file is acceptable. CRecordParser walks header, frames and tiles in stored order and
 * writes straight into the caller's set, so buffers already read belong to the set even when a
 * later field fails. The first status other than Ok travels up unchanged to ParseTexPackRecord,
 * which then empties the set. IsValidCachedImage runs the same parser in strict mode and applies
 * narrower limits to the result.
 */
#include "render/TexPackRecord.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/Trace.h"

bool CMemoryRecordSource::Read(void* destination, size_t size) {
  // Comparing with what is left, not with position_ + size, cannot overflow. A refused read leaves
  // the position where it was.
  if (size > length_ - position_) return false;
  if (size) std::memcpy(destination, data_ + position_, size);
  position_ += size;
  return true;
}

// Empties one frame but keeps its entry in the set, so the indexes of the other frames stay valid.
void TexFrameSet::ReleaseFrame(TexFrame& frame) {
  TRACE_SCOPE("TexFrameSet::ReleaseFrame");
  if (frame.videoCache) frame.videoCache->ReleaseVideoFrame(&frame);
  for (TexTile& tile : frame.tiles) {
    // memSize is unsigned; the minimum keeps it from wrapping below zero.
    memSize -= std::min(memSize, tile.dataSize + tile.alphaSize);
    if (!external) {
      delete[] tile.data;
      delete[] tile.alpha;
    }
  }
  frame.tiles.clear();
  // clear() alone would keep the vector's storage, so the shrink asks for that to be given back as
  // well.
  frame.tiles.shrink_to_fit();
}

void TexFrameSet::Release() {
  TRACE_SCOPE("TexFrameSet::Release");
  // Has to come before external is reset: ReleaseFrame reads it, and with the flag already false
  // it would call delete[] on memory that belongs to the allocator.
  for (TexFrame& frame : frames) ReleaseFrame(frame);
  frames.clear();
  flags = 0;
  external = false;
  frameCount = 0;
  frameDelay = 0;
  memSize = 0;
}

// Reports failure as null on the heap path instead of throwing, which ReadBlock turns into
// OutOfMemory. A size of zero still yields a real buffer, so an empty block is not taken for a
// failed allocation.
BYTE* TexFrameSet::AllocateTileData(size_t size, TexAllocator allocator) const {
  if (allocator) return static_cast<BYTE*>(allocator(size));
  return new (std::nothrow) BYTE[size ? size : 1];
}

namespace {

class CRecordParser {
 public:
  CRecordParser(ITexRecordSource& source, const TexParseOptions& options, TexFrameSet& out)
      : source_(source), options_(options), out_(out) {}

  TexRecordStatus Parse();

 private:
  // Copies the stored bytes directly over the variable, so the size of each field's type and the
  // machine's byte order are part of the record format. Changing a field's type shifts everything
  // read after it.
  template <typename T>
  bool Get(T& value) {
    return source_.Read(&value, sizeof(value));
  }
  TexRecordStatus ParseFrame(TexFrame& frame);
  TexRecordStatus ParseTile(TexTile& tile);
  TexRecordStatus ReadBlock(DWORD size, BYTE*& destination);
  TexRecordStatus ReadAlpha(TexTile& tile);

  ITexRecordSource& source_;
  const TexParseOptions& options_;
  TexFrameSet& out_;
};

TexRecordStatus CRecordParser::Parse() {
  BYTE header = 0;
  WORD frameCount = 0;
  if (!Get(header) || !Get(out_.flags) || !Get(frameCount) || !Get(out_.frameDelay)) {
    return options_.layout == TexRecordLayout::Memory ? TexRecordStatus::Rejected : TexRecordStatus::Damaged;
  }
  if (options_.layout == TexRecordLayout::Memory && header < 3) return TexRecordStatus::Rejected;
  if (frameCount > kMaxRecordFrames) return TexRecordStatus::Damaged;
  // Set before the first tile is allocated, so that a release after a failure halfway treats the
  // buffers correctly.
  out_.external = options_.allocator != nullptr;
  out_.frames.resize(frameCount);
  out_.frameCount = frameCount;
  for (TexFrame& frame : out_.frames) {
    const TexRecordStatus status = ParseFrame(frame);
    if (status != TexRecordStatus::Ok) return status;
  }
  return TexRecordStatus::Ok;
}

TexRecordStatus CRecordParser::ParseFrame(TexFrame& frame) {
  if (!Get(frame.imageWidth) || !Get(frame.imageHeight) || !Get(frame.offsetX) || !Get(frame.offsetY) ||
      !Get(frame.tilesAcross) || !Get(frame.tilesDown)) {
    return TexRecordStatus::Damaged;
  }
  frame.listNumber = -1;
  frame.paddedWidth = PadRecordSize(frame.imageWidth);
  frame.paddedHeight = PadRecordSize(frame.imageHeight);
  // The limits come before the resize, so a damaged count cannot ask for a huge tile array.
  if (frame.tilesAcross > kMaxTilesPerSide || frame.tilesDown > kMaxTilesPerSide) return TexRecordStatus::Damaged;
  frame.tiles.resize(static_cast<size_t>(frame.tilesAcross) * frame.tilesDown);
  for (TexTile& tile : frame.tiles) {
    const TexRecordStatus status = ParseTile(tile);
    if (status != TexRecordStatus::Ok) return status;
  }
  return TexRecordStatus::Ok;
}

// The destination is the tile's own pointer and is set before the bytes are read. When the data
// ends early the buffer is therefore already in the set, and releasing the set deals with it.
TexRecordStatus CRecordParser::ReadBlock(DWORD size, BYTE*& destination) {
  destination = out_.AllocateTileData(size, options_.allocator);
  if (!destination) return TexRecordStatus::OutOfMemory;
  return source_.Read(destination, size) ? TexRecordStatus::Ok : TexRecordStatus::Damaged;
}

TexRecordStatus CRecordParser::ReadAlpha(TexTile& tile) {
  DWORD size = 0;
  if (options_.layout == TexRecordLayout::Memory) {
    // The first block of a record in memory is not used; step over it.
    if (!Get(size) || size > kMaxTileAlphaSize) return TexRecordStatus::Damaged;
    // A temporary vector, not a tile buffer: the skipped block neither counts towards memSize nor
    // uses up the caller's allocator.
    std::vector<BYTE> skipped(size);
    if (!source_.Read(skipped.data(), size)) return TexRecordStatus::Damaged;
  }
  if (!Get(size) || size > kMaxTileAlphaSize) return TexRecordStatus::Damaged;
  tile.alphaSize = size;
  out_.memSize += size;
  return ReadBlock(size, tile.alpha);
}

TexRecordStatus CRecordParser::ParseTile(TexTile& tile) {
  BYTE widthLess1 = 0;
  BYTE heightLess1 = 0;
  if (!Get(widthLess1) || !Get(heightLess1)) return TexRecordStatus::Damaged;
  // Sides are stored less one, so that a byte covers 1 to 256: a stored 255 means 256 pixels.
  tile.width = static_cast<WORD>(widthLess1 + 1);
  tile.height = static_cast<WORD>(heightLess1 + 1);
  tile.sizeClass = TexSizeClass(tile.width, tile.height);
  // Plain tiles store no size; it follows from two bytes a pixel, 8192 for 64 by 64. For
  // run-length or block tiles the stored size replaces this value.
  DWORD size = static_cast<DWORD>(tile.width) * tile.height * 2;
  if ((out_.flags & (TEXF_RLE | TEXF_BLOCK)) && !Get(size)) return TexRecordStatus::Damaged;
  if (size > kMaxTileDataSize) return TexRecordStatus::Damaged;
  tile.dataSize = size;
  // Added together with dataSize, before the read can fail, so that ReleaseFrame later subtracts
  // the same amount.
  out_.memSize += size;
  TexRecordStatus status = ReadBlock(size, tile.data);
  if (status == TexRecordStatus::Ok && (out_.flags & TEXF_ALPHA)) status = ReadAlpha(tile);
  // Runs last because it decodes or measures the tile's data, which must have been read in full.
  if (status == TexRecordStatus::Ok && options_.strict && !TileDataIsExact(out_.flags, tile)) {
    status = TexRecordStatus::Damaged;
  }
  return status;
}

}  // namespace

TexRecordStatus ParseTexPackRecord(ITexRecordSource& source, const TexParseOptions& options, TexFrameSet& out) {
  TRACE_SCOPE("ParseTexPackRecord");
  out.Release();
  TexRecordStatus status;
  // The frame and tile arrays and the temporary vectors report lack of memory by throwing, unlike
  // the tile buffers; both ways end in the same status.
  try {
    status = CRecordParser(source, options, out).Parse();
  } catch (const std::bad_alloc&) {
    status = TexRecordStatus::OutOfMemory;
  }
  if (status != TexRecordStatus::Ok) out.Release();
  return status;
}

namespace {

// Limits of an image cache file beyond those of the record itself.
constexpr BYTE kCachedImageVersion = 3;
constexpr WORD kMaxCachedFrames = 512;
constexpr WORD kMaxCachedFrameDelay = 512;
constexpr WORD kMaxCachedImageSide = 2048;
constexpr SHORT kMaxCachedOffset = 1024;
constexpr BYTE kMaxCachedTilesPerSide = 8;

// Pairs of pixels described by a run-length coded 4-bit alpha block, read the way
// ApplyAlphaBlock reads it: a code c <= 128 gives the next byte to c pairs, a larger code is
// followed by c - 128 literal bytes of one pair each. -1 when the block ends inside a run.
long CountAlphaPairs(const BYTE* in, size_t length) {
  size_t read = 0;
  long pairs = 0;
  while (read < length) {
    const BYTE code = in[read++];
    const size_t bytes = code <= 128 ? 1u : code - 128u;
    // Example: 03 FF 82 12 34 holds three pairs of FF and, as 0x82 is 130, two literal pairs: 5
    // pairs, enough for 10 pixels.
    if (bytes > length - read) return -1;
    read += bytes;
    pairs += code <= 128 ? code : code - 128;
  }
  return pairs;
}

// What the strict parse leaves open: block data of exactly 7/16 byte a pixel, and an alpha
// block for exactly the tile's pixels (an odd count rounded up to a whole pair).
bool ValidCachedTile(BYTE flags, const TexTile& tile) {
  // A block of 16 pixels takes 7 bytes, so a 16 by 16 tile needs 112. Tiles that are also
  // run-length coded skip this test, since their stored size is that of the coded form; the strict
  // parse has already unpacked them. A damaged alpha block counts as -1 and so never matches.
  const long pixels = static_cast<long>(tile.width) * tile.height;
  if ((flags & TEXF_BLOCK) && !(flags & TEXF_RLE) &&
      (pixels * 7 % 16 != 0 || tile.dataSize != static_cast<DWORD>(pixels * 7 / 16))) {
    return false;
  }
  return !(flags & TEXF_ALPHA) || CountAlphaPairs(tile.alpha, tile.alphaSize) == (pixels + 1) / 2;
}

bool ValidCachedFrame(BYTE flags, const TexFrame& frame) {
  if (frame.imageWidth < 1 || frame.imageWidth > kMaxCachedImageSide || frame.imageHeight < 1 ||
      frame.imageHeight > kMaxCachedImageSide) {
    return false;
  }
  if (std::abs(frame.offsetX) > kMaxCachedOffset || std::abs(frame.offsetY) > kMaxCachedOffset) return false;
  // A frame without tiles must be refused here, because the all_of below answers true for an empty
  // list.
  if (frame.tilesAcross < 1 || frame.tilesAcross > kMaxCachedTilesPerSide || frame.tilesDown < 1 ||
      frame.tilesDown > kMaxCachedTilesPerSide) {
    return false;
  }
  return std::all_of(frame.tiles.begin(), frame.tiles.end(),
                     [flags](const TexTile& tile) { return ValidCachedTile(flags, tile); });
}

}  // namespace

bool IsValidCachedImage(const BYTE* data, size_t length) {
  TRACE_SCOPE("IsValidCachedImage");
  // A cache file is a record in memory (version byte, two alpha blocks a tile), so it is read
  // by the parser that will load it; the cache's own limits are checked on what it read.
  if (!data || length < 16 || data[0] != kCachedImageVersion || !(data[1] & (TEXF_NOUPLOAD | TEXF_INMEMORY))) {
    return false;
  }
  TexParseOptions options;
  options.layout = TexRecordLayout::Memory;
  options.strict = true;
  CMemoryRecordSource source(data, length);
  // Holds heap copies just for the checks; its destructor frees them on every return.
  TexFrameSet set;
  if (ParseTexPackRecord(source, options, set) != TexRecordStatus::Ok) return false;
  // Zero frames are refused explicitly, since all_of would accept an empty set.
  if (set.frameCount < 1 || set.frameCount > kMaxCachedFrames || set.frameDelay > kMaxCachedFrameDelay) return false;
  return std::all_of(set.frames.begin(), set.frames.end(),
                     [&set](const TexFrame& frame) { return ValidCachedFrame(set.flags, frame); });
}
