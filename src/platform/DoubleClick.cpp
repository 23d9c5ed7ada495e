/*
 * Compares each press with the one before it in window, button, time and place; the unsigned time
 * difference stays right when the clock wraps between them.
 */
#include "platform/DoubleClick.h"

#include <cstdlib>

namespace platform::win32 {

bool CDoubleClickCounter::Press(HWND window, BYTE button, std::uint32_t timeMs, int x, int y) {
  const bool second = pending_ && window == window_ && button == button_ &&
                      static_cast<std::uint32_t>(timeMs - timeMs_) <= kTimeMs && std::abs(x - x_) <= kRadius &&
                      std::abs(y - y_) <= kRadius;
  pending_ = !second;
  window_ = window;
  button_ = button;
  timeMs_ = timeMs;
  x_ = x;
  y_ = y;
  return second;
}

}  // namespace platform::win32
