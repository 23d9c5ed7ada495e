// What the head-up display asks of the volcano island: its state flags 5 and 6, which hide
// the feature buttons and the hands-free hint while the player is on the island.
#include "events/VolcanoIslandMgr.h"
#include "hud/HudHooks.h"
#include "hud/Wiring.h"

void InstallVolcanoHud() {
  GetHudHooks().volcanoFlag = [](int flag) { return g_VolcanoIslandMgr.StateFlag(flag); };
}
