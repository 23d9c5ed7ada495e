// The session wiring: the objects of the world, social and quest floors that the data blocks
// hold for the whole run, made here for each block as it is made.
#pragma once

void InstallSessionObjects();
