// What this folder wires into the client's hook tables and goods lists at start-up:
// InstallSocialWiring() runs the installers of its files.
#pragma once

void InstallSocialWiring();
