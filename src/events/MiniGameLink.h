// Fills the protocol services' slots of the mini-games (also at start-up).
#pragma once

void InstallMiniGameLink();
