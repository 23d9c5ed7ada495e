// The game's own pointer shapes 2 to 12 of the cursor package (shape 1, the arrow, is written
// with the package): each a figure of its own in a light face with a dark rim, so that it reads
// over any ground. The main window draws shapes 2, 3 and 7 centred on the pointer, the others
// from their top-left corner, so those point with that corner.
#pragma once

#include "Packages.h"

namespace datakit {

inline constexpr int kCursorShapeSide = 32;

void AddCursorShapes(CSglWriter& cursorPackage);

}  // namespace datakit
