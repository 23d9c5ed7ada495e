// The cell grid of the current map: one 12-byte cell per tile in one of two stores allocated
// once for the whole run (a large one for big maps, a small one for the rest), and the
// current map's name, whose decimal value is the map number. Map loading, the previous map and
// the minimap rasters come with the world view; until then the grid is empty and no map is
// loaded.
#pragma once

#include <memory>

#include "platform/Types.h"

#pragma pack(push, 1)
struct MapCell {
  WORD wOverlayTile;
  WORD wGroundTile;
  DWORD dwObject;
  BYTE byFlags;  // bit 1: blocked
  BYTE byExtraA;
  BYTE byExtraB;
  BYTE byReserved;
};
#pragma pack(pop)
static_assert(sizeof(MapCell) == 12);

class CMapCellGrid {
 public:
  static constexpr int kLargeSide = 701;
  static constexpr int kLargeCellCount = kLargeSide * kLargeSide;
  static constexpr int kSmallCellCount = 10000;
  static constexpr int kMapNameBytes = 16;

  // Allocates and clears both stores; a failed allocation is the fatal out-of-memory error.
  CMapCellGrid();
  virtual ~CMapCellGrid();
  CMapCellGrid(const CMapCellGrid&) = delete;
  CMapCellGrid& operator=(const CMapCellGrid&) = delete;

  const char* GetMapName() const { return m_szMapName; }
  // The map number: the decimal value of the current map's name (0 while none is loaded).
  int GetMapNumber() const;
  bool IsLoaded() const { return m_bLoaded != 0; }

 private:
  std::unique_ptr<MapCell[]> m_pLarge;
  std::unique_ptr<MapCell[]> m_pSmall;
  char m_szMapName[kMapNameBytes] = {};
  BYTE m_bLoaded = 0;
};

// The one map grid, created among the managers at start-up; null while absent.
extern CMapCellGrid* g_pMapCellGrid;
