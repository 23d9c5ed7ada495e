// The colour of a text by its kind, as indexes into the game-data palette.
#pragma once

#include "platform/Types.h"

// A text colour as the rich-text styles take it: the palette index in bits 16-23 of the first
// word, bit 0 set for kind 6; the second word is 0.
struct TextColorValue {
  DWORD dwColor;
  DWORD dwExtra;
};

class CTextColor {
 public:
  // Kind 0 → 158, 1 → 125, 3 → 128, 5 → 1, 8 → 87, 2, 4, 6, 7 → 251, anything else → 0.
  static BYTE GetColorIndex(int type);
  static TextColorValue GetTextColor(int type);
};
