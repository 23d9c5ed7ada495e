// Map files for the path and walker tests: a format-1 map whose cells are free or blocked as
// a picture of rows says ('#' blocked, anything else free), or an open map of a size.
#pragma once

#include <string>
#include <vector>

#include "support/TempDir.h"
#include "world/MapCellGrid.h"

inline std::string MapFileFromRows(const std::vector<std::string>& rows) {
  const DWORD height = static_cast<DWORD>(rows.size());
  const DWORD width = rows.empty() ? 0 : static_cast<DWORD>(rows[0].size());
  const DWORD words[4] = {16, 1, width, height};
  std::string file(reinterpret_cast<const char*>(words), sizeof(words));
  for (const std::string& row : rows) {
    for (char c : row) {
      MapCell cell{};
      cell.byFlags = c == '#' ? 2 : 0;
      file.append(reinterpret_cast<const char*>(&cell), sizeof(cell));
    }
  }
  return file;
}

inline std::string OpenMapFile(int width, int height) {
  return MapFileFromRows(std::vector<std::string>(height, std::string(width, '.')));
}

// Writes the map as "Data/Map/<name>.nmp" of the install and makes it the grid's current map.
inline bool LoadTestMap(const TempInstall& install, CMapCellGrid& grid, const std::string& name,
                        const std::string& file) {
  install.Write("Data/Map/" + name + ".nmp", file);
  return grid.LoadMap(name.c_str());
}
