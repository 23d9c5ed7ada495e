// Global memory blocks and the clipboard (CF_TEXT as GBK, UTF-8 at the desktop's edge).
#include <cstring>
#include <map>
#include <mutex>

#include "platform/Encoding.h"
#include "platform/Win32Backend.h"

using namespace platform::win32;

namespace {

// A handle is the block's own address, so GMEM_FIXED callers may use it directly.
struct GlobalBlocks {
  std::mutex mutex;
  // Sizes are kept as requested, so a 0-byte request is recorded as 0 although one byte is
  // allocated for it.
  std::map<void*, std::size_t> sizes;
};

GlobalBlocks& Blocks() {
  // Allocated once and never destroyed, so blocks can still be freed while static objects go at
  // exit.
  static auto* blocks = new GlobalBlocks;
  return *blocks;
}

struct Clipboard {
  std::mutex mutex;
  // Id of the thread that has the clipboard open; 0 means closed.
  DWORD openBy = 0;
  HGLOBAL owned = nullptr;  // the block GetClipboardData handed out
};

Clipboard& TheClipboard() {
  static auto* clipboard = new Clipboard;
  return *clipboard;
}

bool OpenedByCaller(const Clipboard& clipboard) { return clipboard.openBy == GetCurrentThreadId(); }

// Call with the clipboard mutex held. GlobalFree then takes the block mutex, so the order is
// clipboard first, blocks second; code holding the block mutex must not reach for the clipboard.
void DropOwnedBlock(Clipboard& clipboard) {
  if (clipboard.owned) GlobalFree(clipboard.owned);
  clipboard.owned = nullptr;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes) {
  auto* block = new (std::nothrow) BYTE[bytes ? bytes : 1];
  if (!block) return nullptr;
  if (flags & GMEM_ZEROINIT) std::memset(block, 0, bytes ? bytes : 1);
  GlobalBlocks& blocks = Blocks();
  const std::lock_guard lock(blocks.mutex);
  blocks.sizes.emplace(block, bytes);
  return block;
}

LPVOID GlobalLock(HGLOBAL block) {
  GlobalBlocks& blocks = Blocks();
  const std::lock_guard lock(blocks.mutex);
  return blocks.sizes.contains(block) ? block : nullptr;
}

// Blocks never move, so nothing is locked: FALSE is the answer Win32 gives once a block is
// unlocked.
BOOL GlobalUnlock(HGLOBAL) { return FALSE; }

std::size_t GlobalSize(HGLOBAL block) {
  GlobalBlocks& blocks = Blocks();
  const std::lock_guard lock(blocks.mutex);
  const auto found = blocks.sizes.find(block);
  return found == blocks.sizes.end() ? 0 : found->second;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  GlobalBlocks& blocks = Blocks();
  const std::lock_guard lock(blocks.mutex);
  // Erasing first makes the map decide what may be deleted: an unknown handle comes back
  // unchanged, which is the failure result.
  if (!blocks.sizes.erase(block)) return block;
  delete[] static_cast<BYTE*>(block);
  return nullptr;
}

BOOL OpenClipboard(HWND) {
  Clipboard& clipboard = TheClipboard();
  const std::lock_guard lock(clipboard.mutex);
  // The same thread may open again, but opens are not counted, so one CloseClipboard ends them
  // all.
  if (clipboard.openBy != 0 && !OpenedByCaller(clipboard)) return FALSE;
  clipboard.openBy = GetCurrentThreadId();
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& clipboard = TheClipboard();
  const std::lock_guard lock(clipboard.mutex);
  if (!OpenedByCaller(clipboard)) return FALSE;
  clipboard.openBy = 0;
  // The text block handed out by GetClipboardData dies here, so callers must copy it before
  // closing.
  DropOwnedBlock(clipboard);
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& clipboard = TheClipboard();
  const std::lock_guard lock(clipboard.mutex);
  if (!OpenedByCaller(clipboard)) return FALSE;
  DropOwnedBlock(clipboard);
  CurrentBackend().SetClipboardText("");
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  Clipboard& clipboard = TheClipboard();
  const std::lock_guard lock(clipboard.mutex);
  if (format != CF_TEXT || !OpenedByCaller(clipboard)) return nullptr;
  const std::size_t size = GlobalSize(data);
  const auto* bytes = static_cast<const char*>(GlobalLock(data));
  if (!bytes) return nullptr;
  // Stops at the first NUL or the end of the block, so "abc" in a 16-byte block gives three bytes
  // and an unterminated block is not read past its end.
  const std::string gbk(bytes, strnlen(bytes, size));
  // On success the clipboard takes over the block, and the text is already copied. The early
  // returns above leave it with the caller.
  GlobalFree(data);
  CurrentBackend().SetClipboardText(platform::GbkToUtf8(gbk));
  return data;
}

HANDLE GetClipboardData(UINT format) {
  Clipboard& clipboard = TheClipboard();
  const std::lock_guard lock(clipboard.mutex);
  if (format != CF_TEXT || !OpenedByCaller(clipboard)) return nullptr;
  const std::optional<std::string> utf8 = CurrentBackend().GetClipboardText();
  if (!utf8) return nullptr;
  const std::string gbk = platform::Utf8ToGbk(*utf8);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, gbk.size() + 1);
  // A failed allocation needs no check of its own: null is never in the block map, so GlobalLock
  // returns null for it.
  auto* bytes = static_cast<char*>(GlobalLock(block));
  if (!bytes) return nullptr;
  std::memcpy(bytes, gbk.c_str(), gbk.size() + 1);
  // The previous block goes only once the new one is filled, so a failed call leaves the earlier
  // handle valid, while a successful one ends it.
  DropOwnedBlock(clipboard);
  clipboard.owned = block;
  return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  return format == CF_TEXT && CurrentBackend().GetClipboardText().has_value() ? TRUE : FALSE;
}
