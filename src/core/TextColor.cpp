/*
 * Turns a text kind into a palette index and packs it into a style colour.
 */
#include "core/TextColor.h"

BYTE CTextColor::GetColorIndex(int type) {
  static constexpr BYTE kIndexes[] = {158, 125, 251, 128, 251, 1, 251, 251, 87};
  if (type < 0 || type >= static_cast<int>(sizeof(kIndexes))) return 0;
  return kIndexes[type];
}

TextColorValue CTextColor::GetTextColor(int type) {
  // Kind 6 gives 251 << 16 | 1, which is 0xFB0001.
  const DWORD flag = type == 6 ? 1u : 0u;
  return {static_cast<DWORD>(GetColorIndex(type)) << 16 | flag, 0};
}
