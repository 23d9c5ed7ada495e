// Quantising the direction between two map points, and the step of a direction. Eight-way
// directions count clockwise from 0 = up the screen: the steps are 0 (0,-1), 1 (1,-1), 2 (1,0),
// 3 (1,1), 4 (0,1), 5 (-1,1), 6 (-1,0), 7 (-1,-1); sixteen-way directions halve the angles, so
// 2·d of sixteen is d of eight.
#pragma once

// The direction in which (x1, y1) lies seen from (x2, y2), in eight or sixteen steps; equal points
// give 4 (8 of sixteen).
int GetDirection8(int x1, int y1, int x2, int y2);
int GetDirection16(int x1, int y1, int x2, int y2);

// The unit step (dx, dy) of an eight-way direction; (0, 0) for any other value.
void DirectionToStep(int direction, int& dx, int& dy);
