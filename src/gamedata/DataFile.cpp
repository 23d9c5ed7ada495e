/*
 * Reads in chunks of up to 64 KB without asking for the file's size, growing the buffer before
 * each read and trimming it to what arrived.
 */
#include "gamedata/DataFile.h"

#include <cstdio>

#include "core/Trace.h"
#include "platform/Files.h"

std::optional<std::vector<BYTE>> ReadDataFile(const char* path, std::size_t limit) {
  TRACE_SCOPE("ReadDataFile");
  if (!path) return std::nullopt;
  std::FILE* file = platform::OpenFile(path, "rb");
  if (!file) return std::nullopt;
  std::vector<BYTE> data;
  constexpr std::size_t kChunk = 65536;
  while (data.size() < limit) {
    const std::size_t used = data.size();
    // With a limit of 100000 the first pass asks for 65536 bytes and the second for 34464.
    const std::size_t want = limit - used < kChunk ? limit - used : kChunk;
    data.resize(used + want);
    const std::size_t got = std::fread(data.data() + used, 1, want, file);
    data.resize(used + got);
    // A short read means the end or a read error; either way the bytes so far are returned.
    if (got < want) break;
  }
  std::fclose(file);
  return data;
}
