// Internal to the SDL backend: showing a window without waiting for the desktop. SDL's own show
// waits until the display reports the window mapped. A window manager that takes the display over
// while the window asks to be shown (one starting, as a desktop session starts it together with
// its programs) may drop that request, and the move asked before it, and never map the window:
// the client would wait for ever with its window unshown. Here the request is sent and the caller
// goes on reading events; the request is sent again until the window is shown.
#pragma once

#include <SDL.h>

namespace platform::win32 {

class CShowRequest {
 public:
  // Asks the desktop to show the window and returns at once; false where the video driver is not
  // X11, whose show does not wait (SDL_ShowWindow then).
  bool Send(SDL_Window* window);
  // Whether the desktop has now shown the window asked for (true once); while it has not, the
  // request is sent again once a while has passed. Then SDL_ShowWindow no longer waits and
  // settles SDL's own record of the window (without a window manager it also hands the window
  // the keyboard, as no one else does).
  bool Answered(SDL_Window* window);
  // Hidden again before it was shown: a request the window manager still holds is withdrawn.
  void Withdraw(SDL_Window* window);
  bool Pending() const { return pending_; }

 private:
  bool pending_ = false;
  Uint32 sentAt_ = 0;
};

}  // namespace platform::win32
