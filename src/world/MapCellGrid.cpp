#include "world/MapCellGrid.h"

#include <cstdlib>
#include <new>

#include "core/FatalError.h"
#include "core/Trace.h"

CMapCellGrid* g_pMapCellGrid = nullptr;

namespace {

std::unique_ptr<MapCell[]> AllocateCleared(int count) {
  std::unique_ptr<MapCell[]> cells(new (std::nothrow) MapCell[count]());
  if (!cells) FatalError(nullptr, kFatalOutOfMemory);
  return cells;
}

}  // namespace

CMapCellGrid::CMapCellGrid() {
  TRACE_SCOPE("CMapCellGrid::CMapCellGrid");
  m_pLarge = AllocateCleared(kLargeCellCount);
  m_pSmall = AllocateCleared(kSmallCellCount);
}

CMapCellGrid::~CMapCellGrid() = default;

int CMapCellGrid::GetMapNumber() const { return std::atoi(m_szMapName); }
