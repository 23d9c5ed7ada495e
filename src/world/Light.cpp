/*
 * Works out light colours for a grid of cells over the screen from an ambient colour and a table
 * of light sources. Ambient changes and AddDirtyRect just record what is stale; Render then
 * recomputes the key cells there, and GetLightAt fills the cells between them on demand through
 * CellAt and Interpolate, which call each other until they reach a finished or key cell. The
 * computed flags link the two halves: Render clears them, and a cleared cell is worked out again
 * when read. Resize has to come first, since the grid is empty until then. AddLight and FreeLight
 * mark nothing dirty, so the caller must report the changed area itself.
 */
#include "world/Light.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Trace.h"

CLight* g_pLight = nullptr;

namespace {

constexpr int kTableSize = 65536;

// Built on the first call and kept. Roots are rounded down, and the largest, for 65535, is 255,
// which still fits a byte.
const std::array<BYTE, kTableSize>& SqrtTable() {
  static const std::array<BYTE, kTableSize> table = [] {
    std::array<BYTE, kTableSize> t{};
    for (int v = 0; v < kTableSize; ++v) t[v] = static_cast<BYTE>(std::sqrt(static_cast<double>(v)));
    return t;
  }();
  return table;
}

int Channel(DWORD colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

// Each channel of a and b weighted wa and wb out of wa + wb.
DWORD Blend(DWORD a, int wa, DWORD b, int wb) {
  DWORD out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // Weights of 3 and 1 on channel values 200 and 100 give 700 / 4 = 175. The weights must not
    // add up to 0.
    const int value = (Channel(a, shift) * wa + Channel(b, shift) * wb) / (wa + wb);
    out |= static_cast<DWORD>(value) << shift;
  }
  return out;
}

// The distance of (x, y) from the segment (x1, y1)-(x2, y2).
int SegmentDistance(int x, int y, int x1, int y1, int x2, int y2) {
  // The products of coordinate differences are formed in 64 bits, where an int could overflow.
  const int64_t sx = x2 - x1, sy = y2 - y1;
  const int64_t px = x - x1, py = y - y1;
  // The projection on the segment, scaled by its squared length: 0 is the first end and length2
  // the second, which avoids a division.
  const int64_t along = px * sx + py * sy;
  const int64_t length2 = sx * sx + sy * sy;
  // A segment of no length is treated as a point, which also keeps the division below from meeting
  // a zero length.
  if (length2 == 0 || along <= 0) return CLight::TableSqrt(px * px + py * py);
  if (along >= length2) {
    const int64_t qx = x - x2, qy = y - y2;
    return CLight::TableSqrt(qx * qx + qy * qy);
  }
  // For (0, 0)-(10, 0) and the point (5, 3) the cross product is 30, and 30 / 10 gives the
  // distance 3.
  const int64_t cross = std::llabs(px * sy - py * sx);
  return static_cast<int>(cross / std::max(1, CLight::TableSqrt(length2)));
}

}  // namespace

CLight::CLight() { FillAll(kWhite, 0); }

int CLight::TableSqrt(int64_t value) {
  if (value <= 0) return 0;
  // Each quartering of the value halves its root; values past the table are quartered until
  // they fit, so that no size of input reads outside it.
  int scale = 1;
  while (value >= kTableSize) {
    value /= 4;
    scale *= 2;
  }
  // 1000000 is quartered twice to 62500, whose root 250 times 4 gives 1000. Past the table,
  // results are multiples of the scale and so a little coarser.
  return SqrtTable()[static_cast<size_t>(value)] * scale;
}

void CLight::Resize(int width, int height, int step) {
  TRACE_SCOPE("CLight::Resize");
  // A step other than 8 is taken as 16.
  m_nKeyStep = step == 8 ? 8 : 16;
  // One key step and one cell are added beyond the screen edge: a width of 800 at step 16 gives
  // 816 / 8 + 1 = 103 columns. The clamp keeps the grid inside the fixed arrays.
  m_nColumns = std::clamp((width + m_nKeyStep) / kCellWidth + 1, 1, kMaxColumns);
  m_nRows = std::clamp((height + m_nKeyStep) / kCellHeight + 1, 1, kMaxRows);
  m_nOriginX = 0;
  m_nOriginY = 0;
  FillAll(0, 0);
  // Recorded rectangles are in key cells of the former step and would mean other places now, so
  // they are dropped.
  m_nDirtyCount = 0;
  m_bAllDirty = 0;
}

// Fills the whole arrays, including cells outside the current grid.
void CLight::FillAll(DWORD colour, BYTE computed) {
  std::fill(std::begin(m_cells), std::end(m_cells), colour);
  std::fill(std::begin(m_computed), std::end(m_computed), computed);
}

void CLight::Enable(bool on) {
  TRACE_SCOPE("CLight::Enable");
  if (m_bEnableLocked) return;
  m_bEnable = on ? 1 : 0;
  // Key cells get the ambient colour too, so cells interpolated from them later come out as
  // ambient again.
  if (!on) FillAll(m_dwAmbient, 0);
}

void CLight::PushEnable(bool on, bool force) {
  TRACE_SCOPE("CLight::PushEnable");
  if (m_bEnableLocked && !force) return;
  m_bEnableLocked = force ? 1 : 0;
  // Just the first push saves the switch; a nested push would otherwise save the value set by the
  // one before it.
  if (!m_bEnableSaved) {
    m_bSavedEnable = m_bEnable;
    m_bEnableSaved = 1;
  }
  m_bEnable = on ? 1 : 0;
  if (!on) FillAll(m_dwAmbient, 0);
}

void CLight::PopEnable(bool force) {
  TRACE_SCOPE("CLight::PopEnable");
  // A pop before the first push does nothing, and an unforced one cannot end a forced push.
  if ((m_bEnableLocked && !force) || !m_bEnableSaved) return;
  m_bEnable = m_bSavedEnable;
  m_bEnableLocked = 0;
  if (!m_bEnable) FillAll(m_dwAmbient, 0);
}

void CLight::SetAmbient(DWORD colour) {
  TRACE_SCOPE("CLight::SetAmbient");
  if (m_bAmbientLocked) return;
  m_dwAmbient = colour;
  // The ambient colour is the starting value of each key cell's sum, so the whole grid is stale.
  AddDirtyRect(nullptr);
}

void CLight::PushAmbient(DWORD colour, bool force) {
  TRACE_SCOPE("CLight::PushAmbient");
  if (m_bAmbientLocked && !force) return;
  m_bAmbientLocked = force ? 1 : 0;
  if (!m_bAmbientSaved) {
    m_dwSavedAmbient = m_dwAmbient;
    m_bAmbientSaved = 1;
  }
  m_dwAmbient = colour;
  AddDirtyRect(nullptr);
}

void CLight::PopAmbient(bool force) {
  TRACE_SCOPE("CLight::PopAmbient");
  if ((m_bAmbientLocked && !force) || !m_bAmbientSaved) return;
  m_dwAmbient = m_dwSavedAmbient;
  m_bAmbientLocked = 0;
  AddDirtyRect(nullptr);
}

void CLight::AddDirtyRect(const RECT* rect) {
  TRACE_SCOPE("CLight::AddDirtyRect");
  m_bDirty = 1;
  // Rounded up, so that a partly filled last key column counts: at step 16, 103 cell columns make
  // 52 key columns.
  const int keyColumns = (m_nColumns + m_nKeyStep / kCellWidth - 1) / (m_nKeyStep / kCellWidth);
  const int keyRows = (m_nRows + m_nKeyStep / kCellHeight - 1) / (m_nKeyStep / kCellHeight);
  if (rect == nullptr) {
    m_dirty[0] = {0, 0, keyColumns, keyRows};
    m_nDirtyCount = 1;
    return;
  }
  if (m_bAllDirty) return;
  const int step = m_nKeyStep;
  // Screen pixels become key cells with an exclusive far edge: at step 16 and origin 0, a left of
  // 20 and a right of 50 give columns 1 up to but not including 4.
  m_dirty[m_nDirtyCount] = {std::max(0, static_cast<int>((rect->left - m_nOriginX) / step)),
                            std::max(0, static_cast<int>((rect->top - m_nOriginY) / step)),
                            std::min(keyColumns, static_cast<int>((rect->right - m_nOriginX) / step + 1)),
                            std::min(keyRows, static_cast<int>((rect->bottom - m_nOriginY) / step + 1))};
  // A full list collapses into one rectangle over the whole grid, so the next index stays inside
  // the array.
  if (++m_nDirtyCount >= kMaxDirtyRects) {
    m_bAllDirty = 1;
    m_dirty[0] = {0, 0, keyColumns, keyRows};
    m_nDirtyCount = 1;
  }
}

int CLight::AddLight(const LightSource& source) {
  TRACE_SCOPE("CLight::AddLight");
  if (source.kind < 1 || source.kind > 3) return -1;
  for (int i = 0; i < kMaxLights; ++i) {
    if (m_lights[i].kind != 0) continue;
    LightSource& light = m_lights[i] = source;
    // The wider of the two fades is used for the box: an inner radius of 20 with fades of 30 and
    // 10 reaches 50 pixels.
    const int reach = std::max(0, light.inner) + std::max({0, light.outer[0], light.outer[1]});
    if (light.kind == 2) {
      // The sign of A x + B y + C tells the sides apart. For a segment from (0, 0) to (10, 0), B
      // is -10, so points with a larger y are on the negative side.
      light.lineA = light.y2 - light.y1;
      light.lineB = light.x1 - light.x2;
      light.lineC = light.x2 * light.y1 - light.x1 * light.y2;
      light.lineD = std::max(1, TableSqrt(int64_t{light.lineA} * light.lineA + int64_t{light.lineB} * light.lineB));
      light.box = {std::min(light.x1, light.x2) - reach, std::min(light.y1, light.y2) - reach,
                   std::max(light.x1, light.x2) + reach, std::max(light.y1, light.y2) + reach};
    } else if (light.kind == 3) {
      light.box = {light.x1 - light.x2 - reach, light.y1 - light.y2 - reach, light.x1 + light.x2 + reach,
                   light.y1 + light.y2 + reach};
    } else {
      light.box = {light.x1 - reach, light.y1 - reach, light.x1 + reach, light.y1 + reach};
    }
    return i;
  }
  return -1;
}

void CLight::FreeLight(int index) {
  // A default source has kind 0, which marks the slot free; an index out of range is ignored.
  if (index >= 0 && index < kMaxLights) m_lights[index] = LightSource{};
}

int CLight::LightDistance(int x, int y, const LightSource& light) {
  switch (light.kind) {
    case 1: {
      const int64_t dx = x - light.x1, dy = y - light.y1;
      return TableSqrt(dx * dx + dy * dy);
    }
    case 2:
      return SegmentDistance(x, y, light.x1, light.y1, light.x2, light.y2);
    case 3: {
      // The stadium is a segment thickened by the smaller half length: a = 50 and b = 20 give a
      // segment reaching 30 either way less a radius of 20, so the centre has distance -20 and the
      // tips 0.
      const int a = light.x2, b = light.y2;
      if (a > b)
        return SegmentDistance(x, y, light.x1 - (a - b), light.y1, light.x1 + (a - b), light.y1) - b;
      return SegmentDistance(x, y, light.x1, light.y1 - (b - a), light.x1, light.y1 + (b - a)) - a;
    }
    default:
      return kFar;
  }
}

DWORD CLight::ComputeKeyCell(int column, int row, const int* lights, int lightCount) const {
  const int x = m_nOriginX + column * kCellWidth;
  const int y = m_nOriginY + row * kCellHeight;
  int channels[3] = {Channel(m_dwAmbient, 16), Channel(m_dwAmbient, 8), Channel(m_dwAmbient, 0)};
  for (int i = 0; i < lightCount; ++i) {
    const LightSource& light = m_lights[lights[i]];
    // The box is a cheap test that spares the distance calculation for lights that cannot reach
    // this cell.
    if (x < light.box.left || x > light.box.right || y < light.box.top || y > light.box.bottom) continue;
    const int d = LightDistance(x, y, light);
    const bool negative =
        light.kind == 2 && int64_t{light.lineA} * x + int64_t{light.lineB} * y + light.lineC < 0;
    const int r = light.inner;
    const int outer = light.outer[negative ? 1 : 0];
    if (d >= r + outer) continue;
    // Weights are in 256ths: inner 20, fade 40 and distance 30 give 30 * 256 / 40 = 192, so a
    // channel of 200 adds 150.
    const int weight = d <= r || outer <= 0 ? 256 : (r + outer - d) * 256 / outer;
    channels[0] += Channel(light.colour, 16) * weight >> 8;
    channels[1] += Channel(light.colour, 8) * weight >> 8;
    channels[2] += Channel(light.colour, 0) * weight >> 8;
  }
  // Sums are capped here, after the last light, so that no channel spills into the next. The alpha
  // is the ambient one.
  return (m_dwAmbient & 0xFF000000) | static_cast<DWORD>(std::min(channels[0], 255)) << 16 |
         static_cast<DWORD>(std::min(channels[1], 255)) << 8 | static_cast<DWORD>(std::min(channels[2], 255));
}

void CLight::Render() {
  TRACE_SCOPE("CLight::Render");
  if (!m_bEnable || !m_bDirty) return;
  int lights[kMaxLights];
  int lightCount = 0;
  for (int i = 0; i < kMaxLights; ++i) {
    if (m_lights[i].kind != 0) lights[lightCount++] = i;
  }
  // Without lights, or with a white ambient that lights cannot raise further, each cell is simply
  // the ambient colour.
  if (lightCount == 0 || (m_dwAmbient & 0x00FFFFFF) == 0x00FFFFFF) {
    FillAll(m_dwAmbient, 1);
  } else {
    const int cs = m_nKeyStep / kCellWidth;
    const int rs = m_nKeyStep / kCellHeight;
    // Flags are cleared for all rectangles before computing starts. Clearing within the second
    // loop would make key cells shared by overlapping rectangles be computed again.
    for (int i = 0; i < m_nDirtyCount; ++i) {
      const RECT& rect = m_dirty[i];
      for (int column = rect.left * cs; column < std::min<int>(rect.right * cs, m_nColumns); ++column) {
        for (int row = rect.top * rs; row < std::min<int>(rect.bottom * rs, m_nRows); ++row)
          m_computed[Index(column, row)] = 0;
      }
    }
    for (int i = 0; i < m_nDirtyCount; ++i) {
      const RECT& rect = m_dirty[i];
      for (int column = rect.left * cs; column < std::min<int>(rect.right * cs, m_nColumns); column += cs) {
        for (int row = rect.top * rs; row < std::min<int>(rect.bottom * rs, m_nRows); row += rs) {
          const int index = Index(column, row);
          if (m_computed[index]) continue;
          m_cells[index] = ComputeKeyCell(column, row, lights, lightCount);
          m_computed[index] = 1;
        }
      }
    }
  }
  m_bDirty = 0;
  m_bAllDirty = 0;
  m_nDirtyCount = 0;
}

bool CLight::IsKeyCell(int column, int row) const {
  return column % (m_nKeyStep / kCellWidth) == 0 && row % (m_nKeyStep / kCellHeight) == 0;
}

DWORD CLight::CellAt(int column, int row) {
  const int index = Index(column, row);
  // Key cells are returned even when not marked computed; this is what ends the recursion with
  // Interpolate.
  if (m_computed[index] || IsKeyCell(column, row)) return m_cells[index];
  const DWORD colour = Interpolate(column, row);
  m_cells[index] = colour;
  m_computed[index] = 1;
  return colour;
}

// Expects a cell that is not a key cell. At step 8 each column is a key column, so just the rows
// need blending.
DWORD CLight::Interpolate(int column, int row) {
  if (m_nKeyStep == 8) {
    // Key rows are the even ones: the average of the cells above and below.
    if (row + 1 >= m_nRows) return CellAt(column, row - 1);
    return Blend(CellAt(column, row - 1), 1, CellAt(column, row + 1), 1);
  }
  const int d = row % 4;
  if (d == 0) {
    // A key row between two key columns.
    if (column + 1 >= m_nColumns) return CellAt(column - 1, row);
    return Blend(CellAt(column - 1, row), 1, CellAt(column + 1, row), 1);
  }
  if (row + 4 - d >= m_nRows) return CellAt(column, row - d);
  // Weighted by nearness: row 5 takes 3 parts of row 4 and 1 part of row 8. In a column between
  // key columns, those two cells are first blended from their left and right neighbours.
  return Blend(CellAt(column, row - d), 4 - d, CellAt(column, row + 4 - d), d);
}

DWORD CLight::GetLightAt(int x, int y) {
  // Before Resize there is no cell to read, and the clamps below would have an upper bound of -1.
  if (m_nColumns == 0 || m_nRows == 0) return m_dwAmbient;
  // Points outside the grid take the colour of the nearest edge cell.
  const int column = std::clamp((x - m_nOriginX) / kCellWidth, 0, m_nColumns - 1);
  const int row = std::clamp((y - m_nOriginY) / kCellHeight, 0, m_nRows - 1);
  return CellAt(column, row);
}
