// Fills the protocol services, the root's window calls and the world service that the wardrobe
// and the pet windows take (done at start-up; tests that reset the tables call it again).
#pragma once

void InstallWardrobePetLink();
