// The scene light: an ambient colour, up to 128 light sources and a grid of light cells over
// the screen (8 x 4 pixels each). Only the key cells, every key step pixels, are computed
// when the map is dirty; the cells between them are interpolated on first use. The rain takes
// its colour from the cells and the renderer's light pass reads the switch and the ambient
// colour. The house scene overrides the switch and the ambient colour with a push that later
// calls cannot undo until it pops. Main thread only.
#pragma once

#include <cstdint>

#include "platform/Types.h"

// One light source. Kind 1 is a point (x1, y1); kind 2 a segment from (x1, y1) to (x2, y2);
// kind 3 a stadium around the centre (x1, y1) with the half lengths a = x2 across and b = y2
// down; kind 0 a free slot.
struct LightSource {
  int32_t kind = 0;
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
  int32_t inner = 0;     // full colour within this distance
  DWORD colour = 0;      // added to the ambient colour
  int32_t outer[2] = {}; // fading width beyond the inner radius; [1] on a segment's negative side
  RECT box{};            // where the light reaches, in screen pixels
  // The segment's line A x + B y + C = 0 and D = sqrt(A² + B²).
  int32_t lineA = 0;
  int32_t lineB = 0;
  int32_t lineC = 0;
  int32_t lineD = 1;
};

class CLight {
 public:
  static constexpr int kMaxColumns = 132;
  static constexpr int kMaxRows = 173;
  static constexpr int kColumnStride = 177;
  static constexpr int kMaxLights = 128;
  static constexpr int kMaxDirtyRects = 128;
  static constexpr int kCellWidth = 8;
  static constexpr int kCellHeight = 4;
  static constexpr DWORD kWhite = 0xFFFFFFFF;
  static constexpr int kFar = 99999;

  CLight();

  // Sizes the grid for a screen and a key step of 16 or 8 pixels; every cell is cleared.
  void Resize(int width, int height, int step);
  // Switches the light map on or off; off leaves every cell at the ambient colour. Ignored
  // while a scene holds the switch.
  void Enable(bool on);
  // A scene's switch: the value before the first push is kept for the pop; a forced push
  // locks the switch against plain calls and unforced pushes until a forced pop.
  void PushEnable(bool on, bool force);
  void PopEnable(bool force);
  // The ambient colour (ARGB); ignored while a scene holds it. The whole map becomes dirty.
  void SetAmbient(DWORD colour);
  void PushAmbient(DWORD colour, bool force);
  void PopAmbient(bool force);
  // A screen rectangle (null: the whole grid) to recompute at the next render.
  void AddDirtyRect(const RECT* rect);
  // Places a light source in a free slot (its box and line are derived here); -1 when all
  // 128 are in use or the kind is not 1-3. FreeLight gives the slot back.
  int AddLight(const LightSource& light);
  void FreeLight(int index);
  // Recomputes the key cells of the dirty rectangles while the map is on and dirty.
  void Render();
  // The colour at a screen point, from its cell.
  DWORD GetLightAt(int x, int y);
  // The distance of a point from a light's shape (negative inside a stadium).
  static int LightDistance(int x, int y, const LightSource& light);
  // The integer square root the light uses (256-entry steps of a byte table).
  static int TableSqrt(int64_t value);

  int GetColumns() const { return m_nColumns; }
  int GetRows() const { return m_nRows; }
  int GetKeyStep() const { return m_nKeyStep; }
  bool IsDirty() const { return m_bDirty != 0; }
  bool IsAllDirty() const { return m_bAllDirty != 0; }
  int GetDirtyRectCount() const { return m_nDirtyCount; }
  bool IsComputed(int column, int row) const { return m_computed[Index(column, row)] != 0; }
  DWORD GetCell(int column, int row) const { return m_cells[Index(column, row)]; }

  BYTE m_bEnable = 1;              // first field: the renderer's light pass runs while set
  DWORD m_dwAmbient = kWhite;      // read by the renderer's light pass

 private:
  static int Index(int column, int row) { return column * kColumnStride + row; }
  void FillAll(DWORD colour, BYTE computed);
  DWORD ComputeKeyCell(int column, int row, const int* lights, int lightCount) const;
  DWORD CellAt(int column, int row);
  DWORD Interpolate(int column, int row);
  bool IsKeyCell(int column, int row) const;

  int m_nKeyStep = 16;
  int m_nColumns = 0;
  int m_nRows = 0;
  int m_nOriginX = 0;
  int m_nOriginY = 0;
  DWORD m_cells[kMaxColumns * kColumnStride] = {};
  BYTE m_computed[kMaxColumns * kColumnStride] = {};
  BYTE m_bDirty = 0;
  LightSource m_lights[kMaxLights];
  int m_nDirtyCount = 0;
  RECT m_dirty[kMaxDirtyRects] = {};  // key cells: column 0, row 0, column 1, row 1
  BYTE m_bAllDirty = 0;
  DWORD m_dwSavedAmbient = kWhite;
  BYTE m_bAmbientLocked = 0;
  BYTE m_bAmbientSaved = 0;
  BYTE m_bSavedEnable = 0;
  BYTE m_bEnableLocked = 0;
  BYTE m_bEnableSaved = 0;
};

// The one light object; null while absent.
extern CLight* g_pLight;
