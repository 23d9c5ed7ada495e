// Which presses of a mouse button are double clicks. They are counted by the times the display
// stamped on the presses, not by when the program reads them: a program that reads its input
// once a frame still sees two quick presses as a double click when a frame takes longer than
// the double-click time.
#pragma once

#include <cstdint>

#include "platform/Types.h"

namespace platform::win32 {

class CDoubleClickCounter {
 public:
  // The desktop's usual bounds: the second press comes within this time of the first, this far
  // from it at most in either direction (a rectangle of 4 x 4 pixels round the first press).
  // Keys of the soft keyboard stand 26 pixels apart: quick presses on two of them are two clicks.
  static constexpr std::uint32_t kTimeMs = 500;
  static constexpr int kRadius = 2;

  // A press of `button` in `window` at `timeMs` (a clock that may wrap) and window point (x, y);
  // true when it completes a double click. A press after a double click starts a new pair.
  bool Press(HWND window, BYTE button, std::uint32_t timeMs, int x, int y);

 private:
  bool pending_ = false;  // the last press may begin a double click
  HWND window_ = nullptr;
  BYTE button_ = 0;
  std::uint32_t timeMs_ = 0;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace platform::win32
