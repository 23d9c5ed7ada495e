// Internal to the window layer: the backend without a display. Windows exist only as records;
// the test API of Win32.h feeds them input.
#pragma once

#include <memory>

#include "platform/Win32Backend.h"

namespace platform::win32 {

std::unique_ptr<Backend> MakeHeadlessBackend();

}  // namespace platform::win32
