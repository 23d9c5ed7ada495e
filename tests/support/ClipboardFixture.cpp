/*
 * Copies the text out while its block is locked, because the clipboard's memory must not be read
 * after the clipboard is closed.
 */
#include "support/ClipboardFixture.h"

#include <cstring>

#include "platform/Win32.h"

std::string ClipboardText() {
  if (!OpenClipboard(nullptr)) return "<not opened>";
  std::string text;
  if (HANDLE block = GetClipboardData(CF_TEXT)) {
    if (const auto* bytes = static_cast<const char*>(GlobalLock(block))) {
      text.assign(bytes, strnlen(bytes, GlobalSize(block)));
    }
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}
