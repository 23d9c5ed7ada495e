// What this folder wires into the client's hook tables: each function fills the slots that one
// of its files answers; InstallHudWiring() runs them in the order the client relies on.
#pragma once

void InstallArenaHud();
void InstallFireplaceFollowLink();
void InstallHudLinks();
void InstallPetChange();
void InstallRootKeyHudLink();
void InstallPointingTransportAnswers();
void InstallTeleportAnswers();

void InstallHudWiring();
