/*
 * Runs the set-up steps of the gamedata code, here the guild chat's.
 */
#include "gamedata/Wiring.h"

void InstallGamedataWiring() {
  InstallGuildChat();
}
