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

bool Mapped(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state != IsUnmapped;
}

// A window manager owns the screen's manager selection (ICCCM).
bool Managed(Display* display) {
  const Atom selection = XInternAtom(display, "WM_S0", False);
  return XGetSelectionOwner(display, selection) != 0;
}
#endif

}  // namespace

bool CShowRequest::Send(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Window(window, display, xwindow)) return false;
  XMapRaised(display, xwindow);
  XFlush(display);
  pending_ = true;
  sentAt_ = SDL_GetTicks();
  return true;
#else
  (void)window;
  return false;
#endif
}

void CShowRequest::Repeat(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!pending_ || SDL_GetTicks() - sentAt_ < kRepeatMs) return;
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Window(window, display, xwindow)) return;
  sentAt_ = SDL_GetTicks();
  // Mapped, it is reported among the next events.
  if (!Mapped(display, xwindow)) {
    XMapRaised(display, xwindow);
    XFlush(display);
  }
#else
  (void)window;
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

void CShowRequest::Shown(SDL_Window* window) {
  if (!pending_) return;
  pending_ = false;
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = nullptr;
  Window xwindow = 0;
  if (X11Window(window, display, xwindow) && !Managed(display)) SDL_SetWindowInputFocus(window);
#else
  (void)window;
#endif
}

}  // namespace platform::win32
