// Drawing helpers shared by the windows: a number made of digit pictures, the tip bubble with
// its pointer, and the curve chart. They draw through the renderer, the texture manager and
// the font cache only. Pictures are asked for at once from pool 0 of the texture manager; a
// picture that is not there (absent entry, still queued for the loader, or no texture manager
// at all) is simply not drawn, and without a renderer or a font cache nothing is drawn by it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Types.h"
#include "platform/d3d/D3D8.h"

// Where DrawNumTex puts the number relative to x.
enum NumTexAlign {
  kNumAlignLeft = 0,    // starts at x (also any value other than the two below)
  kNumAlignCenter = 1,  // centred on x
  kNumAlignRight = 2,   // ends at x
};

// Draws the decimal value with one picture per digit: picture firstPicture + digit of
// `package`. Each digit advances by its picture's width; the "1" of the wide digit set
// (picture 7320) advances 10 pixels more. A minus sign has no picture and is left out. The
// number is drawn only once every digit picture is available, so that a half-loaded digit set
// never shows a different number.
void DrawNumTex(int x, int y, int value, int package, int firstPicture, int alignment);

// The cells of a tip bubble, columns by rows of 36 x 20 pixels, from the top left: interface
// pictures 4460-4468, the corner, edge and middle pieces row by row.
void DrawBubbleFrame(int left, int top, int columns, int rows);

// Draws a tip bubble pointing at (x, y): the framed text above the anchor, or below it when
// `below` is set or the bubble would leave the top of the screen. The text is cut into lines
// at LF and after 63 bytes; the frame is as wide as the widest line needs.
void DrawPopBubble(int x, int y, const char* text, bool below);

// Draws a curve chart whose bottom-left corner is (x, y): one point per value, spread evenly
// over the width and raised by value / maximum of the height, joined by a line of lineColour,
// with the marker picture centred on every point. `points` receives the chart points (cleared
// first; left empty without values or with a zero maximum, when nothing is drawn either).
void DrawCurveChart(int x, int y, int width, int height, const std::vector<int>& values, std::int64_t maximum,
                    DWORD lineColour, int markerPackage, int markerPicture, std::vector<D3DVECTOR>& points);
