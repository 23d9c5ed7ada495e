// Fills the protocol services and the root's window calls that the wardrobe and the pet windows
// take (done at start-up; tests that reset the tables call it again).
#pragma once

void InstallWardrobePetLink();
