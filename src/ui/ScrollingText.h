// The scrolling state of a box text: it waits five seconds, then scrolls one step every 128
// ticks; a click toggles scrolling and keeps the reached offset as the new base.
#pragma once

#include "platform/Types.h"

class CScrollingText {
 public:
  static constexpr DWORD kWaiting = 0x01;
  static constexpr DWORD kRunning = 0x02;
  static constexpr DWORD kDelay = 5000;
  static constexpr DWORD kPace = 128;

  // Starts the wait from `now`.
  void Start(DWORD now);
  // Running stops (start 0) or starts from `now`; the wait ends either way.
  void Toggle(DWORD now);
  // The offset at `now`, toggling on once the wait is over.
  int Update(DWORD now);

  DWORD start = 0;
  DWORD flags = 0;
  int offset = 0;
  int base = 0;
};
