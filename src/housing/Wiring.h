// What this folder wires into the client's hook tables: each function fills the slots that one
// of its files answers; InstallHousingWiring() runs them in the order the client relies on.
#pragma once

void InstallHouseWorldView();
void InstallFlyEffectFrame();

void InstallHousingWiring();
