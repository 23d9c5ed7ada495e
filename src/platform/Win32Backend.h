// Internal to the window layer: what a display backend does for the window records. The SDL
// backend shows top-level windows and turns SDL events into window messages; the headless
// backend shows nothing and takes its events from tests. Calls come without the state lock.
#pragma once

#include <string>

#include "platform/Win32.h"

namespace platform::win32 {

class Backend {
 public:
  virtual ~Backend() = default;

  // Called from PeekMessageA/GetMessageA: turn pending native events into window messages.
  // Only the thread that owns the display does anything here.
  virtual void PumpEvents() = 0;

  // A top-level window was created, moved or resized, shown or hidden, renamed, destroyed.
  virtual void WindowCreated(HWND window, const RECT& rect, bool visible, const std::string& title) = 0;
  virtual void WindowGeometry(HWND window, const RECT& rect) = 0;
  virtual void WindowShown(HWND window, bool visible, bool minimised) = 0;
  virtual void WindowTitle(HWND window, const std::string& title) = 0;
  virtual void WindowDestroyed(HWND window) = 0;
};

// The backend chosen on first use: headless with VOREL_HEADLESS=1 or without a display.
Backend& CurrentBackend();
bool IsHeadless();

}  // namespace platform::win32
