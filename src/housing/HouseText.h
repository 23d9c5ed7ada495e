// The house windows' wrapped texts: help cards, descriptions and notes, in 16-pixel lines,
// clipped to their box and, for a text that moves with time, scrolled up by `scroll` pixels.
#pragma once

#include "platform/Types.h"

void DrawHouseText(int x, int y, const char* text, DWORD colour, int width, int height, int scroll);
