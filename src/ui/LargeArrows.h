// The large "<" and ">" buttons that page the garden's seed strip and the restaurant's visiting
// NPC pages.
#pragma once

namespace tk {

// ">" is the next type. Not 821 and 822: their pictures (3 x type + 7900) are the creation
// window's frame skins.
constexpr int kLargeArrowType = 3171;

}  // namespace tk
