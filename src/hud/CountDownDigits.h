// The big digits of the revive count-downs (textures 7319-7328 of the interface package): a
// number centred on a screen point whose digits shrink from full size to 0.6 and fade out over
// each second. Interface sound 17 plays whenever the shown number changes.
#pragma once

#include "platform/Types.h"

class CCountDownDigits {
 public:
  static constexpr int kFirstDigit = 7319;
  static constexpr int kSound = 17;
  static constexpr float kSmallest = 0.6f;

  // The number drawn for a remaining time: whole seconds, plus one when `countLastSecond`.
  static int ShownNumber(DWORD remainingMs, bool countLastSecond);
  // Draws `number` centred on (x, y), digits `pitch` pixels apart at full size, with
  // `secondLeft` (1 to 0) of the current second remaining.
  void Draw(int x, int y, int number, int pitch, float secondLeft);
  int GetLastShown() const { return m_nLastShown; }

 private:
  int m_nLastShown = -1;
};
