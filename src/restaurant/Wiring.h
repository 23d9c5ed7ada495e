// What this folder wires into the client's hook tables and goods lists at start-up:
// InstallRestaurantWiring() runs the installers of its files.
#pragma once

void InstallRestaurantWiring();
