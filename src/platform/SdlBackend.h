// Internal to the window layer: the backend on SDL2 video. Null when no display can be opened.
#pragma once

#include <memory>

#include "platform/Win32Backend.h"

namespace platform::win32 {

std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace platform::win32
