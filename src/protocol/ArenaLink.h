// The arena messages' handlers reach the arena manager of the own-character block and the live
// arena board through the protocol services; this fills those slots. Filled at start-up;
// tests that reset the services fill them again.
#pragma once

void InstallArenaLink();
