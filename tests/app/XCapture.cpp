// Compiled on its own: the X headers define macros (None, Bool, Status...) that must not reach
// the other sources of the program.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

#include "XSession.h"

namespace xsession {

namespace {

// A window that closes between two requests makes the server answer with an error, which
// Xlib's own handler would end the program for; the capture fails instead.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

unsigned char Channel(unsigned long pixel, unsigned long mask) {
  return mask == 0 ? 0 : static_cast<unsigned char>((pixel & mask) * 255 / mask);
}

}  // namespace

bool CaptureWindow(const std::string& displayName, const std::string& windowId, Shot& shot) {
  XSetErrorHandler(IgnoreError);
  Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr) return false;
  const Window window = std::strtoul(windowId.c_str(), nullptr, 10);
  XWindowAttributes attributes{};
  XImage* image = nullptr;
  if (window != 0 && XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable)
    image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                      static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  const bool read = image != nullptr;
  if (read) {
    shot.width = image->width;
    shot.height = image->height;
    shot.rgb.resize(static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height) * 3);
    unsigned char* out = shot.rgb.data();
    for (int y = 0; y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        *out++ = Channel(pixel, image->red_mask);
        *out++ = Channel(pixel, image->green_mask);
        *out++ = Channel(pixel, image->blue_mask);
      }
    }
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return read;
}

}  // namespace xsession
