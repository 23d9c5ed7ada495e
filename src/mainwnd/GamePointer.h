// The game's own pointer: shapes 1 to 12 of the cursor package, the one named by the process-wide
// cursor shape, drawn by the root windows while the renderer's own pointer is on.
#pragma once

class ITexture;

namespace gamepointer {

inline constexpr int kPackage = 4;
inline constexpr int kMaxShape = 12;
// Over a target while a spell waits for one, the spell's icon stands in for this shape.
inline constexpr int kAimShape = 5;

// The cursor shape to draw: an unknown shape becomes the arrow (1).
int CurrentShape();
// The picture of the current shape for this frame. While the loader still brings it: null, and
// the system's pointer shows in its place until it arrives. When the installation lacks it:
// null, and the game's pointer is given up for the system's.
ITexture* CurrentPicture();
// Draws a shape's picture with its point at (x, y): the moving, button-held and goods shapes
// are centred on the point.
void Draw(int x, int y, ITexture* picture);
// Draws a picture with its middle at (x, y), whatever offsets the picture carries.
void DrawCentred(int x, int y, ITexture* picture);

}  // namespace gamepointer
