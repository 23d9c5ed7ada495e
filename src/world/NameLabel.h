// The name label the world writes under a player: 12-pixel text, pink for a woman and teal
// for anyone else, centred on a point with its top at y. Interface figures write theirs alike.
#pragma once

#include "platform/Types.h"

DWORD NameLabelColour(int sex);
void DrawNameLabelText(int centreX, int top, const char* text, DWORD colour);
