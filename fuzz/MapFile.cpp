// Map files of both formats through the map grid: the target writes the input as a map file
// (its first byte chooses format 1 or 3 for the header it puts in front) and loads it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "world/MapCellGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool prepared = [] {
    const auto root = std::filesystem::temp_directory_path() / "vorel-fuzz-map";
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "Data/Map");
    std::filesystem::current_path(root / "bin");
    return true;
  }();
  (void)prepared;
  if (size < 2) return 0;
  // Sizes 3-40 keep every input within the grid's limits; a bad size would end the process.
  const uint32_t header[4] = {16, (data[0] & 1) ? 3u : 1u, 3u + data[1] % 38, 3u + (data[1] / 38) % 38};
  std::FILE* file = std::fopen("../Data/Map/1.nmp", "wb");
  if (file == nullptr) return 0;
  std::fwrite(header, sizeof(header), 1, file);
  std::fwrite(data + 2, 1, size - 2, file);
  std::fclose(file);
  static CMapCellGrid grid;
  grid.LoadMap("1");
  grid.LoadMap("2");  // back to a fresh read next time
  return 0;
}
