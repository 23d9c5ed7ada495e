// The stuck watch: the server's position corrections are reported here, and when the character
// is put back on one tile five times within a minute every registered walker is told that it
// is stuck.
#pragma once

#include "platform/Types.h"

class CRouteWalker;

class CWalkerWatch {
 public:
  static constexpr int kSlots = 4;
  static constexpr DWORD kSampleAge = 60000;

  // The first free slot takes the walker; a fifth walker is not registered.
  bool Register(CRouteWalker* walker);
  void Unregister(CRouteWalker* walker);
  // True when the report equals the four samples of the last minute: the walkers are told.
  bool CheckPosition(int map, int x, int y);

 private:
  struct Sample {
    bool set = false;
    int map = 0;
    int x = 0;
    int y = 0;
    DWORD tick = 0;
  };
  CRouteWalker* m_walkers[kSlots] = {};
  Sample m_samples[kSlots];
};

// The one watch of the process, created on first use.
CWalkerWatch& GetWalkerWatch();
