// What the framed window's logic and drawing share: the four sides in the order its edge, border
// and margin arrays keep them, and the size of a frame piece that may be missing.
#pragma once

#include "render/Texture.h"

enum FrameSide : int { kSideTop = 0, kSideRight = 1, kSideBottom = 2, kSideLeft = 3 };

inline int PieceWidth(ITexture* piece) { return piece != nullptr ? piece->GetWidth() : 0; }
inline int PieceHeight(ITexture* piece) { return piece != nullptr ? piece->GetHeight() : 0; }
