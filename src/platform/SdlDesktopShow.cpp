#include "platform/SdlDesktopShow.h"

// Kept apart: the X headers behind SDL_syswm.h define names (None, Bool, Status) that the rest
// of the backend must not see.
#include <SDL_syswm.h>

namespace platform::win32 {
namespace {

// How long a request may stay unanswered before it is sent again: a window manager that is
// merely busy maps the window within it, and one that dropped the request gets a new one.
constexpr Uint32 kRepeatMs = 500;

#if defined(SDL_VIDEO_DRIVER_X11)
bool X11Window(SDL_Window* window, Display*& display, Window& xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return true;
}

// Mapped, and the frame a window manager put it in mapped as well: the manager has placed and
// framed it.
bool Viewable(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

bool Unmapped(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsUnmapped;
}

// Asks for the window raised and mapped, now; returns when it was asked.
Uint32 RequestMap(Display* display, Window window) {
  XMapRaised(display, window);
  XFlush(display);
  return SDL_GetTicks();
}

#endif

}  // namespace

bool CShowRequest::Send(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Window(window, display, xwindow)) return false;
  sentAt_ = RequestMap(display, xwindow);
  pending_ = true;
  return true;
#else
  (void)window;
  return false;
#endif
}

bool CShowRequest::Answered(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!pending_) return false;
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Window(window, display, xwindow)) return false;
  if (Viewable(display, xwindow)) {
    pending_ = false;
    return true;
  }
  if (SDL_GetTicks() - sentAt_ >= kRepeatMs && Unmapped(display, xwindow)) sentAt_ = RequestMap(display, xwindow);
  return false;
#else
  (void)window;
  return false;
#endif
}

void CShowRequest::Withdraw(SDL_Window* window) {
  if (!pending_) return;
  pending_ = false;
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Window(window, display, xwindow)) return;
  XWithdrawWindow(display, xwindow, DefaultScreen(display));
  XFlush(display);
#else
  (void)window;
#endif
}

}  // namespace platform::win32
