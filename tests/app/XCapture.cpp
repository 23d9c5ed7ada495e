// Compiled on its own: the X headers define macros (None, Bool, Status...) that must not reach
// the other sources of the program.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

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

// 32 bits a pixel, the low byte blue and the third red.
bool IsPlainTrueColour(const XImage& image) {
  return image.bits_per_pixel == 32 && image.byte_order == LSBFirst && image.red_mask == 0xFF0000 &&
         image.green_mask == 0xFF00 && image.blue_mask == 0xFF;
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
    if (IsPlainTrueColour(*image)) {
      // The display's usual layout, read straight from the rows: blue, green, red, pad.
      for (int y = 0; y < shot.height; ++y) {
        const auto* in = reinterpret_cast<const unsigned char*>(image->data) + static_cast<std::size_t>(y) * image->bytes_per_line;
        for (int x = 0; x < shot.width; ++x, in += 4) {
          *out++ = in[2];
          *out++ = in[1];
          *out++ = in[0];
        }
      }
    } else {
      for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
          const unsigned long pixel = XGetPixel(image, x, y);
          *out++ = Channel(pixel, image->red_mask);
          *out++ = Channel(pixel, image->green_mask);
          *out++ = Channel(pixel, image->blue_mask);
        }
      }
    }
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return read;
}

struct CFrameCounter::Connection {
  Display* display = nullptr;
  Damage damage = 0;
  int eventBase = 0;
};

CFrameCounter::CFrameCounter(const std::string& display, const std::string& window)
    : window_(window), connection_(std::make_unique<Connection>()) {
  XSetErrorHandler(IgnoreError);
  connection_->display = XOpenDisplay(display.c_str());
  int errorBase = 0;
  const ::Window id = std::strtoul(window.c_str(), nullptr, 10);
  if (connection_->display == nullptr || id == 0 ||
      !XDamageQueryExtension(connection_->display, &connection_->eventBase, &errorBase)) {
    return;
  }
  // One report a round: the next comes only for drawing after the report was taken.
  connection_->damage = XDamageCreate(connection_->display, id, XDamageReportNonEmpty);
  XFlush(connection_->display);
}

CFrameCounter::~CFrameCounter() {
  if (connection_->display == nullptr) return;
  if (connection_->damage != 0) XDamageDestroy(connection_->display, connection_->damage);
  XCloseDisplay(connection_->display);
}

long long CFrameCounter::Frames() {
  Display* display = connection_->display;
  if (display == nullptr || connection_->damage == 0) return -1;
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != connection_->eventBase + XDamageNotify) continue;
    ++frames_;
    XDamageSubtract(display, connection_->damage, None, None);
  }
  XFlush(display);
  return frames_;
}

}  // namespace xsession
