// The texture-pack record: the stored form of a texture (frames of tiles with their encoded
// pixels), as it stands in a resource package entry, in a mapped server image and in an image
// cache file. The parser reads the record field by field from a byte source and checks every
// count and size before it allocates or reads; it reports what went wrong and leaves the
// decision (fatal damaged-file error for the game's own packages, plain rejection for images
// that came from the server) to its caller.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Types.h"
#include "render/TexTile.h"

constexpr WORD kMaxRecordFrames = 1024;

// Where the parser reads from: a stream of the resource reader or a buffer in memory.
class ITexRecordSource {
 public:
  virtual ~ITexRecordSource() = default;
  // Reads exactly `size` bytes; false when fewer are left.
  virtual bool Read(void* destination, size_t size) = 0;
};

class CMemoryRecordSource : public ITexRecordSource {
 public:
  CMemoryRecordSource(const BYTE* data, size_t length) : data_(data), length_(length) {}
  bool Read(void* destination, size_t size) override;

 private:
  const BYTE* data_;
  size_t length_;
  size_t position_ = 0;
};

// Allocator for tile data (the texture manager's pool allocator); null means the heap.
using TexAllocator = void* (*)(size_t size);

enum class TexRecordLayout {
  Package,  // a package entry or an image from the server: header byte ignored, one alpha block a tile
  Memory,   // a record in memory or an image cache file: version byte at least 3, two alpha
            // blocks of which the first is skipped
};

enum class TexRecordStatus {
  Ok,
  Rejected,     // a record in memory that is too short or of an old version
  Damaged,      // a count or size outside its limits, or the data ends early
  OutOfMemory,  // an allocation failed
};

// The frames of a texture with their tile data.
struct TexFrameSet {
  BYTE flags = 0;
  bool external = false;  // tile data belongs to the allocator and is never freed here
  WORD frameCount = 0;
  WORD frameDelay = 0;
  DWORD memSize = 0;
  std::vector<TexFrame> frames;

  TexFrameSet() = default;
  ~TexFrameSet() { Release(); }
  TexFrameSet(const TexFrameSet&) = delete;
  TexFrameSet& operator=(const TexFrameSet&) = delete;

  // Gives a resident frame back to its video cache, frees its tile data (unless external)
  // and its tiles, and takes their sizes off the memory size.
  void ReleaseFrame(TexFrame& frame);
  // Releases every frame and forgets them all.
  void Release();
  // Allocates one tile buffer the way the set's tile data is held.
  BYTE* AllocateTileData(size_t size, TexAllocator allocator) const;
};

struct TexParseOptions {
  TexRecordLayout layout = TexRecordLayout::Package;
  TexAllocator allocator = nullptr;
  // Also require every tile's data to describe exactly its pixels (images from outside).
  bool strict = false;
};

// Parses one record into `out` (released first). On any status but Ok, `out` is left empty.
TexRecordStatus ParseTexPackRecord(ITexRecordSource& source, const TexParseOptions& options, TexFrameSet& out);

// The checks an image cache file must pass before it is taken as a mapped file: it parses
// strictly as a record in memory of version 3 that is not uploaded or was made in memory, and
// keeps to the cache's limits (1-512 frames of at most 2048 x 2048 pixels in 1-8 x 1-8 tiles,
// offsets within 1024, at most 512 ticks a frame, block data of exactly 7/16 byte a pixel,
// alpha for exactly the tile's pixels).
bool IsValidCachedImage(const BYTE* data, size_t length);
