// How far two colours stand apart for the eye: the contrast of their relative brightnesses,
// 1 (the same) to 21 (black on white). Text reads from about 4.5 up.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/Types.h"

namespace colourcontrast {

inline constexpr double kReadable = 4.5;

// The relative brightness of an ARGB colour as the eye weighs its channels.
inline double Luminance(DWORD colour) {
  constexpr double kWeights[3] = {0.2126, 0.7152, 0.0722};
  constexpr int kShifts[3] = {16, 8, 0};
  double sum = 0;
  for (int i = 0; i < 3; ++i) {
    const double c = static_cast<double>(colour >> kShifts[i] & 0xFF) / 255.0;
    sum += kWeights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}

inline double Contrast(DWORD a, DWORD b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace colourcontrast
