/*
 * Builds a menu entry in its constructor, storing the command with its values and cutting the
 * caption to fit.
 */
#include "ui/PopupMenuItem.h"

#include <cstring>
#include <string_view>

#include "core/TextHelpers.h"
#include "core/Trace.h"

CPopupMenuItem::CPopupMenuItem(int commandId, int firstValue, void* secondValue, const char* caption) {
  TRACE_SCOPE("CPopupMenuItem::CPopupMenuItem");
  command = commandId;
  value = firstValue;
  object = secondValue;
  const std::string_view whole(caption != nullptr ? caption : "");
  // One byte is kept for the terminator; a null caption gives an empty text.
  const std::size_t kept = GbkFitLength(whole, kTextSize - 1);
  std::memcpy(text, whole.data(), kept);
  text[kept] = '\0';
}
