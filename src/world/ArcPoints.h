// Small free helpers of the fly-out animations: points on a circular arc centred on the top of
// the circle, a scaled integer, and the screen position of a map object. They keep no state.
#pragma once

#include "platform/Types.h"

// `count` points on the arc of `radius` round (centreX, centreY), `step` degrees apart, the arc
// centred straight above the centre (screen y grows downwards, so 90 degrees points up). The
// first angle is 90 - step * (count - 1) / 2, moved by 360 when it is negative; the later
// angles follow it without wrapping. With `reverse` the points fill `out` from its last
// element backwards. Nothing is written for a count below 1 or a null array.
void CalcArcPoints(int centreX, int centreY, int radius, int count, int step, POINT* out, bool reverse);

// out = a / c * b, computed in floating point and truncated toward zero, also returned. A
// divisor of 0 gives 0; a result outside the int range is held at its nearest end.
int ScaleValue(int& out, int a, int b, int c);

// The screen position of the current map's object of that id (its cell through the world
// view's conversion); (0, 0) when the map holds no such object.
POINT GetObjectScreenPos(DWORD id);
