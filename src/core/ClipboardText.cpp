/*
 * Copies text into a global memory block and hands that block to the clipboard, freeing it here on
 * each path where the handover does not happen.
 */
#include "core/ClipboardText.h"

#include <cstring>

#include "core/Trace.h"
#include "platform/Win32.h"

namespace {

// A movable global block holding the bytes and a terminating zero, or null.
HGLOBAL MakeTextBlock(const char* text, int length) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<std::size_t>(length) + 1);
  if (block == nullptr) return nullptr;
  auto* bytes = static_cast<char*>(GlobalLock(block));
  if (bytes == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(bytes, text, static_cast<std::size_t>(length));
  bytes[length] = '\0';
  GlobalUnlock(block);
  return block;
}

}  // namespace

bool CopyTextToClipboard(const char* text, int length) {
  TRACE_SCOPE("CopyTextToClipboard");
  if (text == nullptr || length < 0) return false;
  HGLOBAL block = MakeTextBlock(text, length);
  if (block == nullptr) return false;
  // The block is complete before the clipboard is opened, so running out of memory leaves the old
  // content in place.
  if (!OpenClipboard(nullptr)) {
    GlobalFree(block);
    return false;
  }
  EmptyClipboard();
  // After success the system owns the block, and it must not be freed or written here.
  const bool taken = SetClipboardData(CF_TEXT, block) != nullptr;
  if (!taken) GlobalFree(block);  // the clipboard did not take ownership
  CloseClipboard();
  return taken;
}
