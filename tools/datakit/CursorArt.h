// The game's own pointer shapes 1 to 12 of the cursor package: each a figure of its own in a
// light face with a dark rim, so that it reads over any ground and covers little of it. The main
// window draws shapes 2, 3 and 7 centred on the pointer, the others from their top-left corner,
// so those point with that corner.
#pragma once

#include "Packages.h"

namespace datakit {

inline constexpr int kCursorShapeSide = 32;

// The face colour of each shape, 1 to 12.
inline constexpr WORD kCursorFaces[] = {0xFFFF, 0xFFFF, 0xFFE8, 0xFCCC, 0xFF66, 0xFCFC,
                                        0xFFD8, 0xFCEF, 0xFEA4, 0xFCCF, 0xFFCC, 0xFCFF};

void AddCursorShapes(CSglWriter& cursorPackage);

}  // namespace datakit
