/*
 * Works out positions for fly-out animations: points along an arc, a proportionally scaled
 * integer, and the screen place of a map object. Each function stands alone and keeps nothing
 * between calls.
 */
#include "world/ArcPoints.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "core/Trace.h"
#include "world/LabelDraw.h"
#include "world/MapArray.h"

void CalcArcPoints(int centreX, int centreY, int radius, int count, int step, POINT* out, bool reverse) {
  TRACE_SCOPE("CalcArcPoints");
  if (out == nullptr || count < 1) return;
  // The halving is done in whole degrees: 4 points 15 degrees apart give 90 - 45 / 2 = 68, so the
  // angles are 68, 83, 98 and 113.
  int first = 90 - step * (count - 1) / 2;
  if (first < 0) first += 360;
  for (int i = 0; i < count; ++i) {
    const double radians = (first + i * step) * std::numbers::pi / 180.0;
    POINT& point = out[reverse ? count - 1 - i : i];
    point.x = static_cast<LONG>(centreX + radius * std::cos(radians));
    point.y = static_cast<LONG>(centreY - radius * std::sin(radians));
  }
}

int ScaleValue(int& out, int a, int b, int c) {
  TRACE_SCOPE("ScaleValue");
  if (c == 0) return out = 0;
  // Dividing in floating point first keeps the fraction and avoids an int overflow: 7, 3, 2 gives
  // 3.5 * 3 = 10.5, cut to 10.
  const double value = std::trunc(static_cast<double>(a) / c * b);
  constexpr double kLowest = std::numeric_limits<int>::min();
  constexpr double kHighest = std::numeric_limits<int>::max();
  out = value <= kLowest ? std::numeric_limits<int>::min()
        : value >= kHighest ? std::numeric_limits<int>::max()
                            : static_cast<int>(value);
  return out;
}

POINT GetObjectScreenPos(DWORD id) {
  TRACE_SCOPE("GetObjectScreenPos");
  const CMapArray* registry = FindMapArray();
  const CSimpleCharacter* object = registry != nullptr ? registry->GetCharacter(id) : nullptr;
  if (object == nullptr) return POINT{0, 0};
  int x = 0;
  int y = 0;
  TileToScreen(object->m_nTileX, object->m_nTileY, 0, 0, x, y);
  return POINT{x, y};
}
