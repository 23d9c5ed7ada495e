// Internal to the window layer: what a display backend does for the window records. The SDL
// backend shows top-level windows and turns SDL events into window messages (through
// Win32Input.h); the headless backend shows nothing and takes its input from tests. Calls come
// without the state lock, on the thread that owns the windows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/Win32.h"
#include "platform/Win32DisplayModes.h"

namespace platform {
class CDialogFont;
class CDialogModel;
}  // namespace platform

namespace platform::win32 {

class Backend {
 public:
  virtual ~Backend() = default;

  virtual bool HasDisplay() const = 0;

  // Called from PeekMessageA/GetMessageA: turn pending native events into window messages.
  // Only the thread that owns the display does anything here.
  virtual void PumpEvents() = 0;

  // A top-level window was created, moved or resized, shown or hidden, restyled, renamed,
  // destroyed. Titles are GBK.
  virtual void WindowCreated(HWND window, const RECT& rect, DWORD style, const std::string& title) = 0;
  virtual void WindowStyle(HWND window, DWORD style) = 0;
  virtual void WindowGeometry(HWND window, const RECT& rect) = 0;
  virtual void WindowShown(HWND window, bool visible, bool minimised) = 0;
  virtual void WindowTitle(HWND window, const std::string& title) = 0;
  virtual void WindowDestroyed(HWND window) = 0;

  // Shows X8R8G8B8 pixels (tightly packed) in the window's client rectangle `dest`.
  virtual void Present(HWND window, const std::uint32_t* pixels, int width, int height, const RECT& dest) = 0;

  // Pointer, keyboard and desktop services. HostDesktopMode is the monitor's own mode, which
  // the recorded desktop starts from (nullopt: there is no monitor).
  virtual void SetPointerVisible(bool visible) = 0;
  virtual void WarpPointer(int screenX, int screenY) = 0;
  virtual void SetMouseCapture(bool captured) = 0;
  virtual void SetTextInput(bool on) = 0;
  virtual void Flash(HWND window) = 0;
  // Raises a top-level window and gives it the desktop's keyboard.
  virtual void Raise(HWND window) = 0;
  virtual std::optional<DisplayMode> HostDesktopMode() const = 0;

  // The desktop clipboard as UTF-8 (nullopt when it holds no text).
  virtual void SetClipboardText(const std::string& utf8) = 0;
  virtual std::optional<std::string> GetClipboardText() = 0;

  // Texts are UTF-8; `buttons` is MB_OK, MB_OKCANCEL or MB_YESNO. Returns IDOK/IDCANCEL/...
  virtual int ShowMessageBox(const std::string& caption, const std::string& text, UINT buttons) = 0;
  // Runs a client-drawn dialog modally at the desktop point (centred without one) until the
  // model holds its result; false when it cannot be shown (no display, another thread).
  virtual bool RunDialog(CDialogModel& model, const CDialogFont& font, std::optional<std::pair<int, int>> at) = 0;
};

// The backend chosen on first use: headless with VOREL_HEADLESS=1 or without a display.
Backend& CurrentBackend();

}  // namespace platform::win32
