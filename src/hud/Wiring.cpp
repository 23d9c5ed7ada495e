/*
 * Runs seven hook installers in sequence, the two teleport answer sets first.
 */
#include "hud/Wiring.h"

void InstallHudWiring() {
  InstallPointingTransportAnswers();
  InstallTeleportAnswers();
  InstallArenaHud();
  InstallFireplaceFollowLink();
  InstallHudLinks();
  InstallPetChange();
  InstallRootKeyHudLink();
}
