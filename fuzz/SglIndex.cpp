// A ".sgl" package file: its index, then the records its first entries point at.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "render/Stream.h"
#include "render/TexPackRecord.h"

// Opens a copy of the input as an in-memory file for ReadSglIndex and, if that succeeds, parses a
// record at up to 16 of the offsets, leaving out the last one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> copy(data, data + size);
  std::FILE* file = fmemopen(copy.data(), copy.size(), "rb");
  if (!file) return 0;
  std::vector<DWORD> offsets;
  if (ReadSglIndex(file, offsets) == SglIndexStatus::Ok) {
    for (size_t entry = 0; entry + 1 < offsets.size() && entry < 16; ++entry) {
      const DWORD offset = offsets[entry];
      // Past this check size - offset is at least 1, so the source is never empty.
      if (offset == 0 || offset >= size) continue;
      CMemoryRecordSource source(data + offset, size - offset);
      TexFrameSet set;
      ParseTexPackRecord(source, TexParseOptions{}, set);
    }
  }
  std::fclose(file);
  return 0;
}
