// What this folder wires into the client's hook tables: each function fills the slots that one
// of its files answers; InstallHudWiring() runs them in the order the client relies on.
#pragma once

void InstallArenaHud();
void InstallEmoticonHud();
void InstallFireplaceFollowLink();
void InstallHudLinks();
void InstallImportHelpHooks();
void InstallMallHudLink();
void InstallMessengerHooks();
void InstallMiniGameHud();
void InstallOverlayHooks();
void InstallPetChange();
void InstallRestaurantHudLink();
void InstallRootKeyHudLink();
void InstallStatusNameHud();
void InstallTeamHud();
void InstallVolcanoHud();

void InstallHudWiring();
