// Input state kept for the queries: the cursor position.
#include "platform/Win32State.h"

namespace platform::win32 {
namespace {

POINT cursor{};  // guarded by the state lock

}  // namespace

POINT CursorPositionLocked() { return cursor; }

}  // namespace platform::win32
