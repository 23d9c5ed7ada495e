// The head-up display's mall button opens the mall of the generation the settings choose.
#include "hud/HudHooks.h"
#include "trade/TradeHelperNew.h"
#include "hud/Wiring.h"

void InstallMallHudLink() {
  GetHudHooks().openMall = [] { GetActiveMall().OpenMall(); };
}
