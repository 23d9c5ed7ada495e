// The bridge between the software Direct3D device and the window layer: Present hands the
// finished back buffer to the window, which shows it (SDL) or keeps it (headless) so that
// tests and screenshots can read what was presented.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Types.h"

namespace platform {

// Pixels are X8R8G8B8, `pitch` in bytes. `dest` (client coordinates) may be null for the
// whole client area; the image is scaled when its size differs from the destination.
void PresentToWindow(HWND window, const std::uint32_t* pixels, int width, int height, int pitch,
                     const RECT* dest);

struct PresentedFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // X8R8G8B8, tightly packed
  std::uint64_t count = 0;            // frames presented to this window so far
};

// The last frame presented to the window (empty when none).
PresentedFrame GetPresentedFrame(HWND window);

}  // namespace platform
