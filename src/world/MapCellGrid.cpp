/*
 * Keeps two maps at a time in two cell stores and decides on each load which store a new map may
 * fill. LoadMap checks the name, then answers from the current map or by swapping with the
 * previous one, and only after that opens a file, whose header picks the store and whose cells
 * ReadCells decodes. Tile lookups go through GetCell, which depends on the store, width and height
 * that LoadMap sets. The minimap rasters are loaded by calls of their own and swap in the same
 * way.
 */
#include "world/MapCellGrid.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/Audio.h"
#include "core/FatalError.h"
#include "core/Process.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MainWnd.h"
#include "platform/Files.h"
#include "render/GraphicD3Dn.h"
#include "render/Packages.h"
#include "render/Stream.h"
#include "render/TexManage.h"
#include "render/Texture.h"
#include "world/Weather.h"

CMapCellGrid* g_pMapCellGrid = nullptr;
DWORD g_dwMusicOverrideId = 0;

namespace {

constexpr int kMinRasterSide = 10;
constexpr int kMaxRasterSide = 3000;
constexpr int kLoadingPicture = 2603;
constexpr int kSmallMapChanged = 814;

// Reads a format-3 run of cells from [data, end); false when it ends before the last cell.
bool ReadPackedCells(const BYTE* data, const BYTE* end, MapCell* cells, int count) {
  // Checks the bytes left before copying and moves data on, so each optional field starts where
  // the last one ended.
  auto take = [&](void* out, std::size_t size) {
    if (static_cast<std::size_t>(end - data) < size) return false;
    std::memcpy(out, data, size);
    data += size;
    return true;
  };
  for (int i = 0; i < count; ++i) {
    MapCell& cell = cells[i];
    // A cell is one flag byte followed by just the fields whose bits are set. The bytes 06 05 00
    // 09 00 give overlay tile 5 and ground tile 9; a lone 00 leaves the cell as it was cleared.
    BYTE flags = 0;
    if (!take(&flags, 1)) return false;
    if (flags & 0x01) cell.byFlags = 2;
    if ((flags & 0x02) && !take(&cell.wOverlayTile, 2)) return false;
    if ((flags & 0x04) && !take(&cell.wGroundTile, 2)) return false;
    if ((flags & 0x08) && !take(&cell.dwObject, 4)) return false;
    if ((flags & 0x10) && !take(&cell.byExtraA, 1)) return false;
    if ((flags & 0x20) && !take(&cell.byExtraB, 1)) return false;
    if ((flags & 0x40) && !take(&flags, 1)) return false;
    // The byte is dropped but has to be consumed, or the next cell would start one byte early.
    BYTE skipped = 0;
    if ((flags & 0x80) && !take(&skipped, 1)) return false;
  }
  return true;
}

// A read error ends the loop just as the end of the file does; ReadPackedCells then notices the
// cells that lack data.
std::vector<BYTE> ReadRest(std::FILE* file) {
  std::vector<BYTE> data;
  BYTE buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) data.insert(data.end(), buffer, buffer + got);
  return data;
}

}  // namespace

CMapCellGrid::CMapCellGrid() {
  TRACE_SCOPE("CMapCellGrid::CMapCellGrid");
  m_pLarge = AllocateCleared(kLargeCellCount);
  m_pSmall = AllocateCleared(kSmallCellCount);
}

CMapCellGrid::~CMapCellGrid() = default;

CMapCellGrid::CellStore CMapCellGrid::AllocateCleared(int count) {
  CellStore cells(static_cast<MapCell*>(std::calloc(static_cast<std::size_t>(count), sizeof(MapCell))));
  if (!cells) FatalError(nullptr, kFatalOutOfMemory);
  return cells;
}

int CMapCellGrid::GetMapNumber() const { return std::atoi(m_szMapName); }

// The null for None is what makes GetCell, and with it IsBlocked, work while no map is held.
MapCell* CMapCellGrid::StoreCells(Store store) const {
  switch (store) {
    case Store::Small:
      return m_pSmall.get();
    case Store::Large:
      return m_pLarge.get();
    default:
      return nullptr;
  }
}

bool CMapCellGrid::IsSafeMapName(const char* name) {
  return IsSafeFileNamePart(name, static_cast<std::size_t>(kMapNameBytes));
}

// Passes the stored map name, so LoadMap must set m_szMapName before it calls this.
void CMapCellGrid::PlayMapMusic(int value) {
  TRACE_SCOPE("CMapCellGrid::PlayMapMusic");
  if (GetAudioInterface() == nullptr) return;
  CallAudioSlot<SonexMusicSwitchFn>(kSonexMusicSwitch, value);
  CallAudioSlot<SonexPlayMapMusicFn>(kSonexPlayMapMusic, 0, static_cast<const char*>(m_szMapName));
}

// Clearing the name keeps LoadMap from swapping back to cells that are about to be overwritten.
// The cells themselves are not touched.
void CMapCellGrid::ForgetPrevious() {
  m_previous = Store::None;
  m_nPrevWidth = m_nPrevHeight = 0;
  m_szPrevName[0] = 0;
}

// Fills 490,000 of the large store's 491,401 cells. The previous map may lie in that store, so it
// is forgotten first.
void CMapCellGrid::MakeFallback() {
  ForgetPrevious();
  m_current = Store::Large;
  m_nWidth = m_nHeight = kFallbackSide;
  MapCell* cells = m_pLarge.get();
  std::memset(cells, 0, sizeof(MapCell) * kFallbackSide * kFallbackSide);
  // A border three cells wide is blocked: whole rows at the top and bottom, three cells at
  // each end of the rows between.
  constexpr int kBorder = 3;
  MapCell blocked{};
  blocked.byFlags = 2;
  for (int y = 0; y < kFallbackSide; ++y) {
    MapCell* row = cells + y * kFallbackSide;
    // With a side of 700, rows 0-2 and 697-699 are blocked throughout, which leaves tiles 3-696
    // open on both axes.
    if (y < kBorder || y >= kFallbackSide - kBorder) {
      std::fill(row, row + kFallbackSide, blocked);
    } else {
      std::fill(row, row + kBorder, blocked);
      std::fill(row + kFallbackSide - kBorder, row + kFallbackSide, blocked);
    }
  }
  m_bLoaded = 1;
}

void CMapCellGrid::ShowLoadingPicture() {
  TRACE_SCOPE("CMapCellGrid::ShowLoadingPicture");
  if (g_pGraphic == nullptr) return;
  // A frame that skips drawing would not show the picture, so it is ended and a drawing one begun.
  if (g_pGraphic->IsSkipDraw()) {
    g_pGraphic->EndFrame(g_hMainWnd, nullptr);
    g_pGraphic->SetSkipDraw(false);
    g_pGraphic->BeginFrame(g_hMainWnd, 0);
  }
  ITexture* picture = g_pTexManage != nullptr ? g_pTexManage->GetTexImm(0, kInterfacePackage, kLoadingPicture, 0) : nullptr;
  if (picture != nullptr) {
    g_pGraphic->SetDrawMode(2);
    g_pGraphic->DrawTex((g_pGraphic->GetScreenWidth() - picture->GetWidth()) / 2,
                        (g_pGraphic->GetScreenHeight() - picture->GetHeight()) / 2, picture, 0xFFFFFFFF);
    g_pGraphic->SetDrawMode(0);
  }
  g_pGraphic->EndFrame(g_hMainWnd, nullptr);
  // A new frame is left open with drawing skipped, so the caller still has a frame to end.
  g_pGraphic->SetSkipDraw(true);
  g_pGraphic->BeginFrame(g_hMainWnd, 0);
}

// Needs m_current, m_nWidth and m_nHeight already set. The clearing matters because the store may
// hold an older map and format 3 writes only the fields present.
bool CMapCellGrid::ReadCells(std::FILE* file, DWORD format) {
  const int count = m_nWidth * m_nHeight;
  MapCell* cells = StoreCells(m_current);
  std::fill(cells, cells + count, MapCell{});
  if (format == 1) return std::fread(cells, sizeof(MapCell), static_cast<std::size_t>(count), file) == static_cast<std::size_t>(count);
  if (format != 3) return false;
  const std::vector<BYTE> data = ReadRest(file);
  return ReadPackedCells(data.data(), data.data() + data.size(), cells, count);
}

bool CMapCellGrid::LoadMap(const char* name) {
  TRACE_SCOPE("CMapCellGrid::LoadMap");
  // Runs ahead of the name check, so a refused name resets it too.
  if (g_pSelfData != nullptr) g_pSelfData->m_nConnectPending = 0;
  // The name comes from the server and becomes a file path.
  if (!IsSafeMapName(name)) return false;
  if (std::strcmp(name, m_szMapName) == 0) {
    PlayMapMusic(0);
    return true;
  }
  // The running tides mark cells of the map that is left: they end while it is current.
  if (g_pWeather != nullptr) g_pWeather->GetTideList().EndAll();
  if (g_pGraphic != nullptr) g_pGraphic->ClearScreen(nullptr, 0xFF000000);
  m_bTexPreRead = 0;
  m_bHasMinimap = 0;
  if (g_pStream != nullptr) {
    // The entry is opened only to learn whether the map has a minimap; LoadSmallMap reads the
    // pixels.
    if (StreamHandle* entry = g_pStream->Open(kMinimapPackage, std::atoi(name))) {
      m_bHasMinimap = 1;
      g_pStream->Close(entry);
    }
  }
  // Only the labels, sizes and names change places; no cell is moved.
  if (std::strcmp(name, m_szPrevName) == 0) {
    std::swap(m_current, m_previous);
    std::swap(m_nWidth, m_nPrevWidth);
    std::swap(m_nHeight, m_nPrevHeight);
    std::swap(m_szMapName, m_szPrevName);
    // The limit is the one that picks a store below: 100 x 100 already counts as large. Going
    // between 80 x 80 and 700 x 700 sets the flag, between two small maps it does not.
    const bool currentLarge = m_nWidth * m_nHeight >= kSmallCellCount;
    const bool previousLarge = m_nPrevWidth * m_nPrevHeight >= kSmallCellCount;
    if (currentLarge != previousLarge) m_bTexPreRead = 1;
    PlayMapMusic(0);
    m_bLoaded = 1;
    return true;
  }
  // The map being left keeps its cells where they are. After a failed read there is no current
  // map, and the older previous one stays.
  if (m_current != Store::None) {
    m_previous = m_current;
    m_nPrevWidth = m_nWidth;
    m_nPrevHeight = m_nHeight;
    std::memcpy(m_szPrevName, m_szMapName, sizeof(m_szPrevName));
  }
  m_current = Store::None;
  m_nWidth = m_nHeight = 0;
  m_bLoaded = 0;
  // Zeroing all 16 bytes first supplies the terminator, since the copy takes only the name's own
  // bytes.
  std::memset(m_szMapName, 0, sizeof(m_szMapName));
  std::memcpy(m_szMapName, name, std::strlen(name));
  PlayMapMusic(0);

  char path[64];
  std::snprintf(path, sizeof(path), "%sData/Map/%s.nmp", kBasePath, name);
  std::FILE* file = platform::OpenFile(path, "rb");
  if (file == nullptr) {
    MakeFallback();
    return false;
  }
  ++m_nFileReads;
  MapFileHeader header{};
  const bool headed = std::fread(&header, sizeof(header), 1, file) == 1;
  // The sides alone do not decide: 1200 x 409 is 490,800 cells and fits the large store, 1200 x
  // 410 is 492,000 and does not.
  const long long cells = static_cast<long long>(header.width) * header.height;
  if (!headed || header.width < kMinSide || header.width > kMaxSide || header.height < kMinSide ||
      header.height > kMaxSide || cells > kLargeCellCount) {
    std::fclose(file);
    FatalError("错误的地图尺寸！", 0);
  }
  // The header says where the cells begin; they need not follow its 16 bytes directly.
  std::fseek(file, static_cast<long>(header.dataOffset), SEEK_SET);
  ShowLoadingPicture();

  m_nWidth = static_cast<int>(header.width);
  m_nHeight = static_cast<int>(header.height);
  // A small map takes the store the previous map does not occupy: Large if that one is in Small,
  // otherwise Small.
  if (cells < kSmallCellCount) {
    m_current = m_previous == Store::Small ? Store::Large : Store::Small;
  } else {
    // A big map needs the large store. A big previous map cannot move to the small one and is
    // forgotten, while an 80 x 80 one has its 6,400 cells copied there and can still be swapped
    // back.
    if (m_nPrevWidth * m_nPrevHeight >= kSmallCellCount) ForgetPrevious();
    if (m_previous == Store::Large) {
      std::copy(m_pLarge.get(), m_pLarge.get() + m_nPrevWidth * m_nPrevHeight, m_pSmall.get());
      m_previous = Store::Small;
    }
    m_current = Store::Large;
  }
  // A file that ends before its last cell is refused rather than read past its end.
  const bool read = ReadCells(file, header.format);
  std::fclose(file);
  // With no store current, GetCell gives null and every tile counts as blocked.
  if (!read) {
    m_current = Store::None;
    m_nWidth = m_nHeight = 0;
    return false;
  }
  m_bLoaded = 1;
  return true;
}

// Tiles outside the map are blocked, so callers need no range check of their own.
bool CMapCellGrid::IsBlocked(int x, int y) const {
  const MapCell* cell = GetCell(x, y);
  return cell == nullptr || (cell->byFlags & 2) != 0;
}

// The address points into the store, so it stands for this tile only until another map is loaded
// there.
BYTE* CMapCellGrid::SetBlocked(int x, int y) {
  MapCell* cell = GetCell(x, y);
  if (cell == nullptr) return nullptr;
  cell->byFlags |= 2;
  return &cell->byFlags;
}

MapCell* CMapCellGrid::GetCell(int x, int y) {
  return const_cast<MapCell*>(static_cast<const CMapCellGrid*>(this)->GetCell(x, y));
}

const MapCell* CMapCellGrid::GetCell(int x, int y) const {
  const MapCell* cells = StoreCells(m_current);
  if (cells == nullptr || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return nullptr;
  // Cells lie row by row: at width 700, tile (5, 2) is cell 1405.
  return &cells[y * m_nWidth + x];
}

// On failure width and height keep the caller's values; on success they are the header's, without
// LoadMap's range check.
bool CMapCellGrid::ReadMapSize(int id, int& width, int& height) {
  TRACE_SCOPE("CMapCellGrid::ReadMapSize");
  char path[64];
  std::snprintf(path, sizeof(path), "%sData/Map/%d.nmp", kBasePath, id);
  std::FILE* file = platform::OpenFile(path, "rb");
  if (file == nullptr) return false;
  MapFileHeader header{};
  const bool read = std::fread(&header, sizeof(header), 1, file) == 1;
  std::fclose(file);
  if (!read) return false;
  width = static_cast<int>(header.width);
  height = static_cast<int>(header.height);
  return true;
}

// The id is set last, so a failed read leaves an empty raster with id 0 that the loaders below do
// not take for a loaded one.
bool ReadMapRaster(int id, MapRaster& raster) {
  TRACE_SCOPE("ReadMapRaster");
  raster = MapRaster{};
  if (g_pStream == nullptr) return false;
  StreamHandle* entry = g_pStream->Open(CMapCellGrid::kMinimapPackage, id);
  if (entry == nullptr) return false;
  WORD head[3] = {};
  bool ok = g_pStream->Read(head, sizeof(WORD), 3, entry) == 3 && head[1] >= kMinRasterSide &&
            head[1] <= kMaxRasterSide && head[2] >= kMinRasterSide && head[2] <= kMaxRasterSide;
  if (ok) {
    const std::size_t count = static_cast<std::size_t>(head[1]) * head[2];
    raster.pixels.resize(count);
    ok = g_pStream->Read(raster.pixels.data(), sizeof(WORD), count, entry) == count;
  }
  g_pStream->Close(entry);
  if (!ok) {
    raster = MapRaster{};
    return false;
  }
  raster.width = head[1];
  raster.height = head[2];
  raster.id = static_cast<WORD>(id);
  return true;
}

bool CMapCellGrid::LoadSmallMap(int id) {
  TRACE_SCOPE("CMapCellGrid::LoadSmallMap");
  // Id 0 stands for no small map and needs no pixels to count as loaded.
  if (id == m_smallMap.id && (id == 0 || !m_smallMap.pixels.empty())) return true;
  if (g_pMainWnd != nullptr) g_pMainWnd->Msg(kSmallMapChanged, 0, 0);
  if (id == 0) {
    m_smallMap = MapRaster{};
    return true;
  }
  if (id == m_prevSmallMap.id && !m_prevSmallMap.pixels.empty()) {
    std::swap(m_smallMap, m_prevSmallMap);
    return true;
  }
  // The old raster becomes the previous one even if the read fails; the current one is then empty,
  // and the next call tries again.
  m_prevSmallMap = std::move(m_smallMap);
  return ReadMapRaster(id, m_smallMap);
}

// Unlike the small map, the preview keeps no predecessor, so a new id discards the old raster.
bool CMapCellGrid::LoadPreviewMap(int id) {
  TRACE_SCOPE("CMapCellGrid::LoadPreviewMap");
  if (id == m_previewMap.id && !m_previewMap.pixels.empty()) return true;
  return ReadMapRaster(id, m_previewMap);
}

void CMapCellGrid::FreePreviewMap() { m_previewMap = MapRaster{}; }

void CMapCellGrid::FreeSmallMaps() {
  m_smallMap = MapRaster{};
  m_prevSmallMap = MapRaster{};
}
