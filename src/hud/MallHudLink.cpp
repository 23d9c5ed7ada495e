// The head-up display's mall button opens the mall of the generation the settings choose.
#include "hud/HudHooks.h"
#include "trade/TradeHelperNew.h"

namespace {

const bool kMallHudLinkInstalled = [] {
  GetHudHooks().openMall = [] { GetActiveMall().OpenMall(); };
  return true;
}();

}  // namespace
