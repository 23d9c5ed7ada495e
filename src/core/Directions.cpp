/*
 * Turns the line between two points into a direction number by comparing its slope, in whole
 * thousandths, with tangent thresholds, so no angle is computed. Vertical and horizontal lines are
 * answered first, which keeps a zero dx out of the division; a table then picks the number by
 * side, height and band.
 */
#include "core/Directions.h"

#include <cmath>

namespace {

// The steepness |dy / dx| × 1000, truncated towards zero.
double Steepness(int x1, int y1, int x2, int y2) {
  const double dy = static_cast<double>(y2) - y1;
  const double dx = static_cast<double>(x1) - x2;
  return std::fabs(std::trunc(dy / dx * 1000.0));
}

// The band of a steepness among ascending thresholds: 0 below the first, and so on.
template <int N>
int Band(double steepness, const int (&thresholds)[N]) {
  int band = 0;
  while (band < N && steepness >= thresholds[band]) ++band;
  return band;
}

}  // namespace

int GetDirection8(int x1, int y1, int x2, int y2) {
  // True when the first point is level with or lower on the screen than the second, since y grows
  // downwards.
  const bool above = y2 <= y1;
  if (x1 == x2) return above ? 4 : 0;
  if (y1 == y2) return x1 < x2 ? 6 : 2;
  static constexpr int kThresholds[] = {414, 2414};  // tan 22.5° and tan 67.5°
  // Seen from (0, 0), the point (10, 5) has steepness 500, so band 1, and kLeft[1][1] gives 3,
  // down and right.
  const int band = Band(Steepness(x1, y1, x2, y2), kThresholds);
  static constexpr int kRight[2][3] = {{6, 7, 0}, {6, 5, 4}};  // [above][band], x1 < x2
  static constexpr int kLeft[2][3] = {{2, 1, 0}, {2, 3, 4}};   // [above][band], x1 > x2
  return x1 < x2 ? kRight[above][band] : kLeft[above][band];
}

int GetDirection16(int x1, int y1, int x2, int y2) {
  const bool above = y2 <= y1;
  if (x1 == x2) return above ? 8 : 0;
  if (y1 == y2) return x1 < x2 ? 12 : 4;
  static constexpr int kThresholds[] = {199, 668, 1496, 5027};  // tan 11.25°, 33.75°, 56.25°, 78.75°
  // The same (10, 5) falls between 199 and 668, band 1, and gives 5, between right (4) and the
  // diagonal (6).
  const int band = Band(Steepness(x1, y1, x2, y2), kThresholds);
  static constexpr int kRight[2][5] = {{12, 13, 14, 15, 0}, {12, 11, 10, 9, 8}};
  static constexpr int kLeft[2][5] = {{4, 3, 2, 1, 0}, {4, 5, 6, 7, 8}};
  return x1 < x2 ? kRight[above][band] : kLeft[above][band];
}

void DirectionToStep(int direction, int& dx, int& dy) {
  static constexpr int kSteps[8][2] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                       {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
  if (direction < 0 || direction > 7) {
    dx = 0;
    dy = 0;
    return;
  }
  dx = kSteps[direction][0];
  dy = kSteps[direction][1];
}
