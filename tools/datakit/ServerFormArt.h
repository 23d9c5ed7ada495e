// Pictures of the server's small forms: the picture test's window and Clear button, and its
// 3 × 3 grid as the server sends it (DXT1 in its container).
#pragma once

#include <string>

namespace datakit {

class CSglWriter;

void AddServerFormArt(CSglWriter& package);

// Nine cells of 43 pixels, each a colour of its own with a lighter shape, one of which, cell
// 4, is a circle like cells 2 and 7.
std::string PictureCheckGrid();

}  // namespace datakit
