// The own character's portrait, as the windows that show the player draw it.
#pragma once

class CControl;

// The portrait of the own character's style (u16 at record offset 284), temper (u16 at 286) and
// sex, centred in a box of the control and scaled; nothing without the own block.
void DrawOwnPortrait(CControl* control, int x, int y, int width, int height, float scale);
