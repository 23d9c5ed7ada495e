#include "hud/Wiring.h"

#include "hud/GuildHudLink.h"

void InstallHudWiring() {
  InstallArenaHud();
  InstallEmoticonHud();
  InstallFireplaceFollowLink();
  InstallGuildHudHooks();
  InstallHudLinks();
  InstallImportHelpHooks();
  InstallMallHudLink();
  InstallMessengerHooks();
  InstallMiniGameHud();
  InstallOverlayHooks();
  InstallPetChange();
  InstallRestaurantHudLink();
  InstallRootKeyHudLink();
  InstallStatusNameHud();
  InstallTeamHud();
  InstallVolcanoHud();
}
