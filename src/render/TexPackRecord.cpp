#include "render/TexPackRecord.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/Trace.h"

bool CMemoryRecordSource::Read(void* destination, size_t size) {
  if (size > length_ - position_) return false;
  if (size) std::memcpy(destination, data_ + position_, size);
  position_ += size;
  return true;
}

void TexFrameSet::ReleaseFrame(TexFrame& frame) {
  TRACE_SCOPE("TexFrameSet::ReleaseFrame");
  if (frame.videoCache) frame.videoCache->ReleaseVideoFrame(&frame);
  for (TexTile& tile : frame.tiles) {
    memSize -= std::min(memSize, tile.dataSize + tile.alphaSize);
    if (!external) {
      delete[] tile.data;
      delete[] tile.alpha;
    }
  }
  frame.tiles.clear();
  frame.tiles.shrink_to_fit();
}

void TexFrameSet::Release() {
  TRACE_SCOPE("TexFrameSet::Release");
  for (TexFrame& frame : frames) ReleaseFrame(frame);
  frames.clear();
  flags = 0;
  external = false;
  frameCount = 0;
  frameDelay = 0;
  memSize = 0;
}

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
  if (frame.tilesAcross > kMaxTilesPerSide || frame.tilesDown > kMaxTilesPerSide) return TexRecordStatus::Damaged;
  frame.tiles.resize(static_cast<size_t>(frame.tilesAcross) * frame.tilesDown);
  for (TexTile& tile : frame.tiles) {
    const TexRecordStatus status = ParseTile(tile);
    if (status != TexRecordStatus::Ok) return status;
  }
  return TexRecordStatus::Ok;
}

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
  tile.width = static_cast<WORD>(widthLess1 + 1);
  tile.height = static_cast<WORD>(heightLess1 + 1);
  tile.sizeClass = TexSizeClass(tile.width, tile.height);
  DWORD size = static_cast<DWORD>(tile.width) * tile.height * 2;
  if ((out_.flags & (TEXF_RLE | TEXF_BLOCK)) && !Get(size)) return TexRecordStatus::Damaged;
  if (size > kMaxTileDataSize) return TexRecordStatus::Damaged;
  tile.dataSize = size;
  out_.memSize += size;
  TexRecordStatus status = ReadBlock(size, tile.data);
  if (status == TexRecordStatus::Ok && (out_.flags & TEXF_ALPHA)) status = ReadAlpha(tile);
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
  try {
    status = CRecordParser(source, options, out).Parse();
  } catch (const std::bad_alloc&) {
    status = TexRecordStatus::OutOfMemory;
  }
  if (status != TexRecordStatus::Ok) out.Release();
  return status;
}

namespace {

// Bounds-checked little-endian cursor over a cache file.
class CByteCursor {
 public:
  CByteCursor(const BYTE* data, size_t length) : data_(data), length_(length) {}
  template <typename T>
  bool Get(T& value) {
    if (sizeof(T) > length_ - position_) return false;
    std::memcpy(&value, data_ + position_, sizeof(T));
    position_ += sizeof(T);
    return true;
  }
  // Hands out the next `size` bytes.
  bool Take(size_t size, const BYTE*& bytes) {
    if (size > length_ - position_) return false;
    bytes = data_ + position_;
    position_ += size;
    return true;
  }

 private:
  const BYTE* data_;
  size_t length_;
  size_t position_ = 0;
};

// Pixels described by a run-length coded 4-bit alpha block: a code c >= 0x80 is followed by
// c - 0x80 literal bytes of two pixels each, a smaller code by one byte for 2c pixels.
long CountAlphaPixels(const BYTE* in, size_t length) {
  size_t read = 0;
  long pixels = 0;
  while (read < length) {
    const BYTE code = in[read++];
    const size_t bytes = code >= 0x80 ? code - 0x80u : 1u;
    if (bytes > length - read) return -1;
    read += bytes;
    pixels += code >= 0x80 ? 2 * (code - 0x80) : 2 * code;
  }
  return pixels;
}

bool ValidCachedTile(CByteCursor& cursor, BYTE flags) {
  BYTE widthLess1 = 0;
  BYTE heightLess1 = 0;
  if (!cursor.Get(widthLess1) || !cursor.Get(heightLess1)) return false;
  const long pixels = static_cast<long>(widthLess1 + 1) * (heightLess1 + 1);
  const BYTE* bytes = nullptr;
  if (flags & (TEXF_RLE | TEXF_BLOCK)) {
    DWORD size = 0;
    if (!cursor.Get(size) || size > kMaxTileDataSize || !cursor.Take(size, bytes)) return false;
    if (flags & TEXF_RLE) {
      if (CountRle16Pixels(bytes, size) != pixels) return false;
    } else if (pixels * 7 % 16 != 0 || size != static_cast<DWORD>(pixels * 7 / 16)) {
      return false;
    }
  } else if (!cursor.Take(static_cast<size_t>(pixels) * 2, bytes)) {
    return false;
  }
  if ((flags & TEXF_BLOCK) && (flags & TEXF_ALPHA)) {
    DWORD alphaSize = 0;
    if (!cursor.Get(alphaSize) || alphaSize > kMaxTileAlphaSize || !cursor.Take(alphaSize, bytes)) return false;
    if (CountAlphaPixels(bytes, alphaSize) != pixels) return false;
  }
  return true;
}

bool ValidCachedFrame(CByteCursor& cursor, BYTE flags) {
  WORD width = 0, height = 0;
  SHORT x = 0, y = 0;
  BYTE across = 0, down = 0;
  if (!cursor.Get(width) || !cursor.Get(height) || !cursor.Get(x) || !cursor.Get(y) || !cursor.Get(across) ||
      !cursor.Get(down)) {
    return false;
  }
  if (width < 1 || width > 2048 || height < 1 || height > 2048) return false;
  if (x < -1024 || x > 1024 || y < -1024 || y > 1024) return false;
  if (across < 1 || across > 8 || down < 1 || down > 8) return false;
  for (int i = 0; i < across * down; ++i) {
    if (!ValidCachedTile(cursor, flags)) return false;
  }
  return true;
}

}  // namespace

bool IsValidCachedImage(const BYTE* data, size_t length) {
  TRACE_SCOPE("IsValidCachedImage");
  if (!data || length < 16) return false;
  CByteCursor cursor(data, length);
  BYTE version = 0, flags = 0;
  WORD frames = 0, ticks = 0;
  cursor.Get(version);
  cursor.Get(flags);
  cursor.Get(frames);
  cursor.Get(ticks);
  if (version != 3 || !(flags & 0x03)) return false;
  if (frames < 1 || frames > 512 || ticks > 512) return false;
  for (WORD i = 0; i < frames; ++i) {
    if (!ValidCachedFrame(cursor, flags)) return false;
  }
  return true;
}
