/*
 * Detects a standstill from repeated position reports: once all samples hold the same recent tile,
 * CheckPosition calls OnStuck on the registered walkers and starts over with empty samples.
 */
#include "world/WalkerWatch.h"

#include "core/Trace.h"
#include "platform/Time.h"
#include "world/RouteWalker.h"

bool CWalkerWatch::Register(CRouteWalker* walker) {
  for (CRouteWalker*& slot : m_walkers) {
    if (slot != nullptr) continue;
    slot = walker;
    return true;
  }
  return false;
}

void CWalkerWatch::Unregister(CRouteWalker* walker) {
  for (CRouteWalker*& slot : m_walkers)
    if (slot == walker) slot = nullptr;
}

bool CWalkerWatch::CheckPosition(int map, int x, int y) {
  TRACE_SCOPE("CWalkerWatch::CheckPosition");
  const DWORD now = GetTickCount();
  for (Sample& sample : m_samples) {
    // The first slot that is empty, too old or on another tile is overwritten and ends the check,
    // so one call fills one sample.
    if (sample.set && sample.map == map && sample.x == x && sample.y == y && now - sample.tick <= kSampleAge) continue;
    sample = Sample{true, map, x, y, now};
    return false;
  }
  for (CRouteWalker* walker : m_walkers)
    if (walker != nullptr) walker->OnStuck(map, x, y);
  for (Sample& sample : m_samples) sample = Sample{};
  return true;
}

CWalkerWatch& GetWalkerWatch() {
  static CWalkerWatch watch;
  return watch;
}
