/*
 * Copies clipboard text into the one shared scratch buffer, so the returned pointer is borrowed
 * and its text lasts only until the buffer is next written.
 */
#include "ui/EditClipboard.h"

#include <cstring>
#include <string_view>

#include "core/ScratchText.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "platform/Win32.h"

char* ScratchText() {
  if (GetScratchText() == nullptr) AllocScratchText();
  return GetScratchText();
}

const char* PasteClipboardToScratch() {
  TRACE_SCOPE("PasteClipboardToScratch");
  if (!OpenClipboard(nullptr)) return nullptr;
  const char* result = nullptr;
  HANDLE block = GetClipboardData(CF_TEXT);
  const auto* data = block != nullptr ? static_cast<const char*>(GlobalLock(block)) : nullptr;
  if (data != nullptr) {
    // The block need not hold its terminator: never read past its size.
    const std::size_t size = GlobalSize(block);
    const std::size_t length = strnlen(data, size);
    // One byte of the buffer is held back for the terminator, and a double-byte character that
    // would not fit whole is left out.
    const std::size_t kept = GbkFitLength(std::string_view(data, length), kScratchTextBytes - 1);
    char* scratch = ScratchText();
    std::memcpy(scratch, data, kept);
    scratch[kept] = '\0';
    result = scratch;
    GlobalUnlock(block);
  }
  CloseClipboard();
  return result;
}
