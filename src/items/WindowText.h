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
// A two-row tip bubble centred on x with black text, above the point (below when asked or when
// there is no room above), its arrow tile (4469 above, 4470 below) pointing at it.
void DrawHintBubble(int x, int y, const char* text, bool below);
// A tip bubble with its arrow on side 1 to 4 (left, top, right, bottom) at the point.
void DrawArrowBubble(int x, int y, const char* text, int side);
