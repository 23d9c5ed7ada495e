// Waits on the real route thread until it has computed its request (which a later submit may
// already have handed over).
#pragma once

#include "platform/Time.h"
#include "world/RouteFinder.h"

inline void WaitComputed(const CRouteFinder& finder) {
  const auto working = [&finder] {
    const int state = finder.GetThreadState();
    return finder.IsThreadBusy() || state == CRouteFinder::kRequested || state == CRouteFinder::kComputing;
  };
  for (int i = 0; i < 5000 && working(); ++i) Sleep(1);
}
