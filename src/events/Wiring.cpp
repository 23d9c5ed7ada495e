/*
 * Installs the event links by calling six install functions one after another.
 */
#include "events/Wiring.h"

#include "events/MiniGameLink.h"
#include "events/VolcanoLink.h"

void InstallEventsWiring() {
  InstallArenaCalls();
  InstallMiniGameLink();
  InstallOverlayLink();
  InstallTrainerCalls();
  InstallBoardCalls();
  InstallVolcanoLink();
}
