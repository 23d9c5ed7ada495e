// Texture-pack records from any source: both layouts, plain and strict, then every tile
// decoded the way an upload and a hit test would.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/TexPackRecord.h"

namespace {

void DecodeAll(const TexFrameSet& set) {
  std::vector<WORD> pixels;
  for (const TexFrame& frame : set.frames) {
    for (const TexTile& tile : frame.tiles) {
      pixels.resize(static_cast<size_t>(tile.width) * tile.height);
      DecodeTilePixels(set.flags, tile, pixels.data());
      WORD pixel = 0;
      ReadTilePixel(set.flags, tile, pixels.size() / 2, pixel);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  IsValidCachedImage(data, size);
  for (TexRecordLayout layout : {TexRecordLayout::Package, TexRecordLayout::Memory}) {
    for (bool strict : {false, true}) {
      TexParseOptions options;
      options.layout = layout;
      options.strict = strict;
      CMemoryRecordSource source(data, size);
      TexFrameSet set;
      if (ParseTexPackRecord(source, options, set) == TexRecordStatus::Ok) DecodeAll(set);
    }
  }
  return 0;
}
