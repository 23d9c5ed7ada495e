/*
 * Keeps the list in a function-local static, built on first use, so callers find it ready.
 */
#include "events/FlyEffects.h"

#include "core/Trace.h"

std::vector<FlyEffect>& FlyEffects() {
  static std::vector<FlyEffect> effects;
  return effects;
}

void AddFlyEffect(int endX, int endY, int startX, int startY, int kind) {
  TRACE_SCOPE("AddFlyEffect");
  FlyEffects().push_back(FlyEffect{endX, endY, startX, startY, kind});
}
