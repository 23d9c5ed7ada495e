// The monitor panel's hundred-grid button marks the open request the board's reply waits for.
#include "events/HundredGridMgr.h"
#include "hud/HudHooks.h"
#include "hud/Wiring.h"

void InstallMiniGameHud() {
  GetHudHooks().markHundredGridFromHud = [] { CHundredGridMgr::SetOpenRequest(true); };
}
