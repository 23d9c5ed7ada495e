// The scene light: whether the night lighting is on, the ambient level the renderer's light
// map starts from each frame, and the grid of light cells over the screen with the regions
// waiting to be recomputed. The renderer's light pass reads the switch and the ambient
// colour; the world sets them from the settings, the time of day and the house scene.
#pragma once

#include <vector>

#include "platform/Types.h"

class CLight {
 public:
  static constexpr int kMaxColumns = 132;
  static constexpr int kMaxRows = 173;
  static constexpr int kMaxRegions = 128;

  CLight() = default;

  // Sizes the cell grid for a screen of width by height with cells of `cell` pixels and
  // clears it.
  bool Init(int width, int height, int cell);
  // Switches the light map on or off; off leaves every cell at the ambient level.
  void Enable(bool on);
  // The ambient level (ARGB; -1, white, leaves the scene as it is); the whole map is
  // recomputed at the next render.
  void SetAmbient(DWORD colour);
  // Marks a screen rectangle (null: the whole map) for recomputation.
  void Invalidate(const RECT* rect);
  // Recomputes the marked cells while the light map is on.
  void Render();

  int GetColumns() const { return m_nColumns; }
  int GetRows() const { return m_nRows; }
  DWORD GetCell(int column, int row) const;
  bool IsWholeMapMarked() const { return m_bWholeMap; }
  int GetMarkedRegionCount() const { return static_cast<int>(m_regions.size()); }

  BYTE m_bEnable = 0;              // first field: non-zero while lights are on
  DWORD m_dwAmbient = 0xFFFFFFFF;  // ambient colour

 private:
  void FillCells(int left, int top, int right, int bottom, DWORD level);

  int m_nColumns = 0;
  int m_nRows = 0;
  int m_nCell = 16;
  std::vector<DWORD> m_cells;   // row by row
  std::vector<RECT> m_regions;  // marked regions, in cells
  bool m_bWholeMap = false;
};

// The one light object; null while absent.
extern CLight* g_pLight;
