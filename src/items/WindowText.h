// Drawing helpers the feature windows share: a text broken into lines inside a box of the
// window, and the three tip bubbles (a speech bubble sized to its text, a hint bubble above or
// below a point with its arrow tile, and an arrow bubble whose arrow points to one side).
// Bubbles take screen points.
#pragma once

#include "platform/Types.h"

class CControl;

struct TextBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The text's lines (font 1) from the box's top left, as many as fit the box's height.
void DrawBoxText(CControl& window, const TextBox& box, const char* text, DWORD colour);

// A speech bubble at a screen point: lines broken at a newline or after 63 characters, framed
// and sized to the text.
void DrawTalkBubble(int x, int y, const char* text);
// A two-row tip bubble of cells 4460-4468 centred on x with its one-line text centred in black:
// its rows end at the point with arrow 4469 under them, or, when asked or when there is no room
// above, stand below the point with arrow 4470 over them.
void DrawHintBubble(int x, int y, const char* text, bool below);
// The same bubble on the given side of the point, its arrow between them: 1 above the point, 2
// to its right (arrow 7388), 3 below, 4 to its left (arrow 7389); 0 is 1, or 3 when there is no
// room above.
void DrawArrowBubble(int x, int y, const char* text, int side);
