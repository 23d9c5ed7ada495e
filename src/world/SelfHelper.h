// The own-player helper: the 128-bit status and option mask of the own character, with the
// bits that are on until the server says otherwise, and the auto-fight contract the monitor
// window shows.
#pragma once

#include <cstdint>

#include "platform/Types.h"

class CControl;

class CSelfHelper {
 public:
  static constexpr int kStatusBits = 128;

  CSelfHelper() { ResetStatus(); }

  // Bit n (0-127) of the mask; false above 127 and below 0.
  bool IsStatusOn(int n) const;
  void SetStatus(int n, bool on);
  // Bits 0, 1 and 6-11 on, the rest off.
  void ResetStatus();

  // Auto fight: state 0 off, 1 or 2; its value; whether it started in this contract; whether
  // the expiry warning was given.
  struct AutoFight {
    int state = 0;
    std::int32_t value = 0;
    bool started = false;
    bool expiryWarned = false;
  };
  AutoFight m_autoFight;

  // Queues (code, value, parameter) for the root window's Msg at the next frame (target null:
  // the root window), so that a window can close itself outside its own message handling.
  static void PushFrameMsg(int code, WPARAM value, LPARAM parameter, CControl* target);

 private:
  DWORD m_status[kStatusBits / 32] = {};
};
