// A root-window command delivered at the next frame through the own character's frame-message
// queue (a window closing itself or opening another while it is being drawn); dropped while
// the own data block does not exist.
#pragma once

#include "platform/Types.h"

void SelfFrameMsg(int id, WPARAM first, LPARAM second);
