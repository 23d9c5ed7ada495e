#include "world/Light.h"

#include <algorithm>

#include "core/Trace.h"

CLight* g_pLight = nullptr;

bool CLight::Init(int width, int height, int cell) {
  TRACE_SCOPE("CLight::Init");
  m_nCell = std::max(cell, 1);
  m_nColumns = std::clamp((width + m_nCell) / 8 + 1, 1, kMaxColumns);
  m_nRows = std::clamp((height + m_nCell) / 4 + 1, 1, kMaxRows);
  m_cells.assign(static_cast<size_t>(m_nColumns) * static_cast<size_t>(m_nRows), 0);
  m_regions.clear();
  m_bWholeMap = false;
  return true;
}

void CLight::Enable(bool on) {
  TRACE_SCOPE("CLight::Enable");
  m_bEnable = on ? 1 : 0;
  if (!on) FillCells(0, 0, m_nColumns, m_nRows, m_dwAmbient);
}

void CLight::SetAmbient(DWORD colour) {
  TRACE_SCOPE("CLight::SetAmbient");
  m_dwAmbient = colour;
  Invalidate(nullptr);
}

void CLight::Invalidate(const RECT* rect) {
  TRACE_SCOPE("CLight::Invalidate");
  if (m_bWholeMap) return;
  if (rect == nullptr || static_cast<int>(m_regions.size()) + 1 >= kMaxRegions) {
    m_regions.clear();
    m_bWholeMap = true;
    return;
  }
  const LONG cell = m_nCell;
  m_regions.push_back({rect->left / cell, rect->top / cell, (rect->right + cell - 1) / cell,
                       (rect->bottom + cell - 1) / cell});
}

void CLight::Render() {
  TRACE_SCOPE("CLight::Render");
  if (m_bEnable == 0 || (!m_bWholeMap && m_regions.empty())) return;
  // No light source lies on the map yet, so every recomputed cell is at the ambient level.
  if (m_bWholeMap) {
    FillCells(0, 0, m_nColumns, m_nRows, m_dwAmbient);
  } else {
    for (const RECT& region : m_regions) FillCells(region.left, region.top, region.right, region.bottom, m_dwAmbient);
  }
  m_regions.clear();
  m_bWholeMap = false;
}

DWORD CLight::GetCell(int column, int row) const {
  if (column < 0 || row < 0 || column >= m_nColumns || row >= m_nRows) return 0;
  return m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_nColumns) + static_cast<size_t>(column)];
}

void CLight::FillCells(int left, int top, int right, int bottom, DWORD level) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, m_nColumns);
  bottom = std::min(bottom, m_nRows);
  for (int row = top; row < bottom; ++row) {
    for (int column = left; column < right; ++column)
      m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_nColumns) + static_cast<size_t>(column)] = level;
  }
}
