#include "hud/Wiring.h"

void InstallHudWiring() {
  InstallArenaHud();
  InstallFireplaceFollowLink();
  InstallHudLinks();
  InstallPetChange();
  InstallRootKeyHudLink();
}
