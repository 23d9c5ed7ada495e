// The cell grid of the current map: one 12-byte cell per tile in one of two stores allocated
// once for the whole run (a large one for big maps, a small one for the rest). The grid keeps
// the previous map too, so that going back to it reads no file, and it holds the minimap
// raster of the current map and a preview raster of another map for the windows that show
// one. Map names are the map's number as text and come from the server: a name that could
// leave the map folder is refused. UI thread only.
#pragma once

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Types.h"

class ITexture;

#pragma pack(push, 1)
struct MapCell {
  WORD wOverlayTile;  // image of package 51, 0 none
  WORD wGroundTile;   // image of package 50, 0 none; an effect cell's first image
  DWORD dwObject;     // below 0x1000000 a texture key; top byte 1 ground effect, 2 light spot
  BYTE byFlags;       // bit 1: blocked
  BYTE byExtraA;
  BYTE byExtraB;      // bit 4: flat object
  BYTE byReserved;
};
#pragma pack(pop)
static_assert(sizeof(MapCell) == 12);

// A map file's head: four little-endian u32.
#pragma pack(push, 1)
struct MapFileHeader {
  DWORD dataOffset;
  DWORD format;  // 1 or 3
  DWORD width;
  DWORD height;
};
#pragma pack(pop)
static_assert(sizeof(MapFileHeader) == 16);

// A 16-bit raster of the minimap package.
struct MapRaster {
  WORD width = 0;
  WORD height = 0;
  WORD id = 0;
  std::vector<WORD> pixels;
};

class CMapCellGrid {
 public:
  static constexpr int kLargeSide = 701;
  static constexpr int kLargeCellCount = kLargeSide * kLargeSide;
  static constexpr int kSmallCellCount = 10000;
  static constexpr int kMapNameBytes = 16;
  static constexpr int kMinSide = 3;
  static constexpr int kMaxSide = 1200;
  static constexpr int kFallbackSide = 700;
  static constexpr int kMinimapPackage = 1;

  // Allocates and clears both stores; a failed allocation is the fatal out-of-memory error.
  CMapCellGrid();
  virtual ~CMapCellGrid();
  CMapCellGrid(const CMapCellGrid&) = delete;
  CMapCellGrid& operator=(const CMapCellGrid&) = delete;

  // Makes the map current: the previous map by a swap, else from "../Data/Map/<name>.nmp";
  // a missing file gives the 700 x 700 fallback (false, but loaded). A size outside 3-1200 or
  // above the large store ends the process with "错误的地图尺寸！".
  bool LoadMap(const char* name);
  void PlayMapMusic(int value);
  bool IsBlocked(int x, int y) const;
  BYTE* SetBlocked(int x, int y);
  MapCell* GetCell(int x, int y);
  const MapCell* GetCell(int x, int y) const;
  static bool ReadMapSize(int id, int& width, int& height);
  bool LoadSmallMap(int id);
  bool LoadPreviewMap(int id);
  void FreePreviewMap();
  void FreeSmallMaps();
  bool HasSmallMap() const { return m_bHasMinimap != 0; }
  // The zoomed map opens on a map whose small map is wider than 200 or higher than 150 pixels:
  // a smaller one shows whole in the minimap's frame.
  bool HasZoomMap() const { return HasSmallMap() && (m_smallMap.width > 200 || m_smallMap.height > 150); }

  const char* GetMapName() const { return m_szMapName; }
  const char* GetPrevMapName() const { return m_szPrevName; }
  // The map number: the decimal value of the current map's name (0 while none is loaded).
  int GetMapNumber() const;
  bool IsLoaded() const { return m_bLoaded != 0; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  bool IsTexPreRead() const { return m_bTexPreRead != 0; }
  void SetTexPreRead(bool on) { m_bTexPreRead = on ? 1 : 0; }
  const MapRaster& GetSmallMap() const { return m_smallMap; }
  const MapRaster& GetPreviewMap() const { return m_previewMap; }
  // Files opened by LoadMap, for tests of the previous-map swap.
  int GetFileReads() const { return m_nFileReads; }

  // Whether a server's map name may name a map file: 1-15 bytes, no path separator, no ".."
  // and no control byte (read GBK-aware: trail bytes are not separators).
  static bool IsSafeMapName(const char* name);

 private:
  enum class Store { None, Small, Large };

  MapCell* StoreCells(Store store) const;
  void ForgetPrevious();
  void MakeFallback();
  bool ReadCells(std::FILE* file, DWORD format);
  void ShowLoadingPicture();

  // The stores come from calloc: the system hands large blocks over already zeroed, so the
  // cells of a fresh grid are not written twice.
  struct FreeCells {
    void operator()(MapCell* cells) const { std::free(cells); }
  };
  using CellStore = std::unique_ptr<MapCell[], FreeCells>;
  // A zeroed store; a failed allocation is the fatal out-of-memory error.
  static CellStore AllocateCleared(int count);
  CellStore m_pLarge;
  CellStore m_pSmall;
  Store m_current = Store::None;
  Store m_previous = Store::None;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nPrevWidth = 0;
  int m_nPrevHeight = 0;
  char m_szMapName[kMapNameBytes] = {};
  char m_szPrevName[kMapNameBytes] = {};
  BYTE m_bLoaded = 0;
  BYTE m_bTexPreRead = 0;
  BYTE m_bHasMinimap = 0;
  MapRaster m_smallMap;
  MapRaster m_prevSmallMap;
  MapRaster m_previewMap;
  int m_nFileReads = 0;
};

// Reads a raster entry {u16 ignored, u16 width, u16 height, pixels} of the minimap package;
// false for a missing entry, a side outside 10-3000 or an entry that ends before its pixels.
bool ReadMapRaster(int id, MapRaster& raster);

// The character whose coming into view replaced the map's music (0: none); when it leaves the
// view the map's own music plays again.
extern DWORD g_dwMusicOverrideId;

// The one map grid, created among the managers at start-up; null while absent.
extern CMapCellGrid* g_pMapCellGrid;
