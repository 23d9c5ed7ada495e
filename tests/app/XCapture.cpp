// Compiled on its own: the X headers define macros (None, Bool, Status...) that must not reach
// the other sources of the program.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xatom.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <png.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "XSession.h"

namespace xsession {

namespace {

// A window that closes between two requests makes the server answer with an error, which
// Xlib's own handler would end the program for; the capture fails instead.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The mask's own position cancels out in the division, so no shift is needed: pixel 0x8000 under
// mask 0xF800 gives 32768 * 255 / 63488 = 131, and a full channel gives 255. A zero mask would
// divide by zero, so it yields 0.
unsigned char Channel(unsigned long pixel, unsigned long mask) {
  return mask == 0 ? 0 : static_cast<unsigned char>((pixel & mask) * 255 / mask);
}

// 32 bits a pixel, the low byte blue and the third red.
bool IsPlainTrueColour(const XImage& image) {
  // Capture reads such an image byte by byte, so the byte order counts as much as the masks: least
  // significant byte first, the pixel 0x00RRGGBB lies in memory as BB GG RR 00.
  return image.bits_per_pixel == 32 && image.byte_order == LSBFirst && image.red_mask == 0xFF0000 &&
         image.green_mask == 0xFF00 && image.blue_mask == 0xFF;
}

}  // namespace

// The pictures of one window size: the server writes them straight into memory that the test
// shares with it, without a copy through the connection, into the same memory each time.
struct SharedImage {
  // Null means that no segment is held; Fits and Release both go by it.
  XImage* image = nullptr;
  XShmSegmentInfo segment{};

  bool Fits(const XWindowAttributes& attributes) const {
    return image != nullptr && image->width == attributes.width && image->height == attributes.height &&
           image->depth == attributes.depth;
  }
};

// The link's open display together with the shared picture that depends on it. The destructor
// closes the display without a null check, so an object of this type must be given an open one.
struct CDisplayLink::Connection {
  Display* display = nullptr;
  bool shared = false;  // the display offers shared memory
  SharedImage shm;

  ~Connection() {
    Release();
    XCloseDisplay(display);
  }

  // The server lets go first, then the image record is freed, then this process unmaps the memory.
  // XDestroyImage frees just the record of a shared image, so the pixels need their own shmdt.
  void Release() {
    if (shm.image == nullptr) return;
    XShmDetach(display, &shm.segment);
    // The detach request may still wait in Xlib's buffer; the sync makes sure the server has
    // handled it before the memory goes.
    XSync(display, False);
    XDestroyImage(shm.image);
    shmdt(shm.segment.shmaddr);
    shm = SharedImage{};
  }

  // The window's picture in shared memory, made anew when its size changed.
  XImage* ReadShared(Window window, const XWindowAttributes& attributes) {
    // Null sends Capture to the plain XGetImage. The returned image stays the property of the
    // connection, and the next shared read overwrites it.
    if (!shm.Fits(attributes) && !MakeShared(attributes)) return nullptr;
    // The request covers the image's whole width and height from the window's corner, so the image
    // must have the window's present size.
    return XShmGetImage(display, window, shm.image, 0, 0, AllPlanes) != 0 ? shm.image : nullptr;
  }

  // The image keeps the address of its segment's record: both are made in place.
  bool MakeShared(const XWindowAttributes& attributes) {
    Release();
    shm.image = XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
                                &shm.segment, static_cast<unsigned>(attributes.width),
                                static_cast<unsigned>(attributes.height));
    if (shm.image == nullptr) return false;
    // Rows may be padded, so the size comes from bytes_per_line and not from the width: 800 pixels
    // of 32 bits make 3200 bytes a row, and 600 rows 1,920,000 bytes.
    const std::size_t bytes = static_cast<std::size_t>(shm.image->bytes_per_line) * shm.image->height;
    shm.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    // A failed shmget is turned into the same -1 that a failed shmat returns, so one test below
    // covers both.
    void* memory = shm.segment.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(shm.segment.shmid, nullptr, 0);
    // Marked for removal at once: it goes when the last of the two lets it go.
    if (shm.segment.shmid >= 0) shmctl(shm.segment.shmid, IPC_RMID, nullptr);
    if (memory == reinterpret_cast<void*>(-1)) {
      XDestroyImage(shm.image);
      shm = SharedImage{};
      return false;
    }
    // The image reads its pixels through data, while Release unmaps through shmaddr; both must
    // name this mapping.
    shm.segment.shmaddr = shm.image->data = static_cast<char*>(memory);
    // The server writes the picture into the segment, so it needs more than read access.
    shm.segment.readOnly = False;
    // Zero means that the request could not be made. A refusal by the server comes later as an
    // error event, which IgnoreError drops; the following XShmGetImage then fails and Capture
    // takes the plain way.
    if (XShmAttach(display, &shm.segment) == 0) {
      XDestroyImage(shm.image);
      shmdt(memory);
      shm = SharedImage{};
      return false;
    }
    return true;
  }
};

CDisplayLink::CDisplayLink(std::string display) : display_(std::move(display)) {}

// Defined here, where Connection is a complete type, as the unique_ptr needs for deleting it.
CDisplayLink::~CDisplayLink() = default;

// Opens the display at the first call that succeeds and keeps it. A failure leaves connection_
// empty, so a caller can ask again until a starting server answers.
bool CDisplayLink::Answers() {
  if (connection_) return true;
  // The handler holds for the whole process, not just for this display.
  XSetErrorHandler(IgnoreError);
  Display* display = XOpenDisplay(display_.c_str());
  if (display == nullptr) return false;
  connection_ = std::make_unique<Connection>();
  connection_->display = display;
  connection_->shared = XShmQueryExtension(display) != 0;
  return true;
}

// The window id is a decimal number, as WindowsOf returns it. Text that does not start with a
// number parses to 0 and is refused.
bool CDisplayLink::Capture(const std::string& windowId, Shot& shot) {
  if (!Answers()) return false;
  Display* display = connection_->display;
  const Window window = std::strtoul(windowId.c_str(), nullptr, 10);
  XWindowAttributes attributes{};
  // The server refuses to read the picture of a window that is not viewable, so such a window is
  // turned away before the request.
  if (window == 0 || XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
    return false;
  }
  XImage* shared = connection_->shared ? connection_->ReadShared(window, attributes) : nullptr;
  XImage* image = shared != nullptr ? shared
                                    : XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  shot.width = image->width;
  shot.height = image->height;
  // Three bytes a pixel with no padding between rows, the layout WritePng expects: 800 x 600 takes
  // 1,440,000 bytes.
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
    // For any other layout XGetPixel sorts out byte order and pixel size, at the cost of a call
    // for each pixel.
    for (int y = 0; y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        *out++ = Channel(pixel, image->red_mask);
        *out++ = Channel(pixel, image->green_mask);
        *out++ = Channel(pixel, image->blue_mask);
      }
    }
  }
  // The shared image is kept for the next capture; one from XGetImage belongs to this call.
  if (image != shared) XDestroyImage(image);
  return true;
}

bool CDisplayLink::Place(const std::string& windowId, Area& area) {
  if (!Answers()) return false;
  Display* display = connection_->display;
  const Window window = std::strtoul(windowId.c_str(), nullptr, 10);
  XWindowAttributes attributes{};
  Window child = 0;
  // The attributes give a position relative to the parent, which may be a window manager's frame,
  // so the window's own corner (0, 0) is translated to the root window instead.
  if (window == 0 || XGetWindowAttributes(display, window, &attributes) == 0 ||
      XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &area.x, &area.y, &child) == 0) {
    return false;
  }
  area.width = attributes.width;
  area.height = attributes.height;
  return true;
}

bool CDisplayLink::HasWindowManager() {
  if (!Answers()) return false;
  Display* display = connection_->display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A missing property also reads as Success, with a count of 0, so the result rests on the count
  // as well.
  const bool read = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                       &format, &count, &after, &data) == Success;
  const bool present = read && data != nullptr && count == 1;
  if (data != nullptr) XFree(data);
  return present;
}

// Returns the height of the frame above the window, 0 if the property is not set, and -1 if it
// can't be read or has an unexpected shape.
int CDisplayLink::FrameTop(const std::string& windowId) {
  if (!Answers()) return -1;
  Display* display = connection_->display;
  const Window window = std::strtoul(windowId.c_str(), nullptr, 10);
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool read = window != 0 && XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type,
                                                      &format, &count, &after, &data) == Success;
  int top = -1;
  if (read && data == nullptr) top = 0;
  // The four values are left, right, top and bottom, so extents of 1, 1, 24, 1 give 24. Xlib hands
  // out 32-bit property items as longs, even where a long has 64 bits.
  if (read && data != nullptr && format == 32 && count == 4) top = static_cast<int>(reinterpret_cast<long*>(data)[2]);
  if (data != nullptr) XFree(data);
  return top;
}

namespace {

bool IsOwnedBy(Display* display, Window window, Atom pidAtom, pid_t pid) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool read = XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                                       &after, &data) == Success;
  // A window without the property gives a count of 0 and so belongs to nobody here. The item is
  // read as a long for the same reason as in FrameTop.
  const bool owned = read && data != nullptr && format == 32 && count == 1 &&
                     static_cast<pid_t>(*reinterpret_cast<const unsigned long*>(data)) == pid;
  if (data != nullptr) XFree(data);
  return owned;
}

// IsViewable also demands that the window's ancestors are mapped. A window that has closed
// meanwhile fails the query and counts as not shown.
bool IsShown(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// Each level's matches before the levels below it, as a search of the window tree lists them.
void CollectWindowsOf(Display* display, Window parent, Atom pidAtom, pid_t pid, std::vector<std::string>& found) {
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  // A window that vanished during the search just ends its branch.
  if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) return;
  for (unsigned i = 0; i < count; ++i) {
    if (IsOwnedBy(display, children[i], pidAtom, pid) && IsShown(display, children[i])) {
      found.push_back(std::to_string(children[i]));
    }
  }
  // The descent goes into windows that did not match too, since a frame of another process may
  // hold the wanted window. With A holding A1 and B holding B1, the order is A, B, A1, B1.
  for (unsigned i = 0; i < count; ++i) CollectWindowsOf(display, children[i], pidAtom, pid, found);
  if (children != nullptr) XFree(children);
}

}  // namespace

// An empty list means either no match or a display that does not answer.
std::vector<std::string> CDisplayLink::WindowsOf(pid_t pid) {
  std::vector<std::string> found;
  if (!Answers()) return found;
  Display* display = connection_->display;
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  CollectWindowsOf(display, DefaultRootWindow(display), pidAtom, pid, found);
  return found;
}

// A connection apart from CDisplayLink's, so the damage events arrive in a queue of their own. A
// damage of 0 marks a counter that could not start.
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
  // The server assigns the extension's event numbers at run time, so Frames needs the base stored
  // here to recognise its reports.
  if (connection_->display == nullptr || id == 0 ||
      !XDamageQueryExtension(connection_->display, &connection_->eventBase, &errorBase)) {
    return;
  }
  // One report a round: the next comes only for drawing after the report was taken.
  connection_->damage = XDamageCreate(connection_->display, id, XDamageReportNonEmpty);
  // Sends the request now; left in the buffer, it would not start the reports until some later
  // call flushed it.
  XFlush(connection_->display);
}

CFrameCounter::~CFrameCounter() {
  if (connection_->display == nullptr) return;
  if (connection_->damage != 0) XDamageDestroy(connection_->display, connection_->damage);
  XCloseDisplay(connection_->display);
}

// Waits for input but takes no event; Frames does the counting.
void CFrameCounter::AwaitReport(int timeoutMs) {
  Display* display = connection_->display;
  // Events that Xlib has already read from the socket are invisible to poll, so the queue is
  // checked first; otherwise the wait could run its full time with a report at hand.
  if (display == nullptr || XPending(display) > 0) return;
  pollfd readable{ConnectionNumber(display), POLLIN, 0};
  poll(&readable, 1, timeoutMs);
}

// Returns the total since construction, or -1 if the counter could not start. Drawings that fall
// between two reports taken count as one.
long long CFrameCounter::Frames() {
  Display* display = connection_->display;
  if (display == nullptr || connection_->damage == 0) return -1;
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != connection_->eventBase + XDamageNotify) continue;
    ++frames_;
    // Empties the whole damaged region. Left non-empty, it would bring no further report and the
    // count would stand still.
    XDamageSubtract(display, connection_->damage, None, None);
  }
  XFlush(display);
  return frames_;
}

bool WritePng(const Shot& shot, const std::filesystem::path& png) {
  if (shot.width <= 0 || shot.height <= 0) return false;
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(png.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = writer != nullptr ? png_create_info_struct(writer) : nullptr;
  // libpng reports an error in any later call by jumping back here, where both structures are
  // freed. The null test comes first because png_jmpbuf needs a valid writer. Both pointers are
  // set before setjmp and not changed until they are destroyed, so they still hold after the jump.
  if (info == nullptr || setjmp(png_jmpbuf(writer))) {
    png_destroy_write_struct(&writer, &info);
    return false;
  }
  png_init_io(writer, file.get());
  png_set_IHDR(writer, info, static_cast<png_uint_32>(shot.width), static_cast<png_uint_32>(shot.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(writer, info);
  for (int y = 0; y < shot.height; ++y) {
    // Row y starts at y * width * 3: for a width of 800, row 2 starts at byte 4800.
    png_write_row(writer, shot.rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) * 3);
  }
  png_write_end(writer, nullptr);
  png_destroy_write_struct(&writer, &info);
  return true;
}

struct CStartingManager::Connection {
  Display* display = nullptr;
  bool took = false;
  ~Connection() {
    if (display != nullptr) XCloseDisplay(display);
  }
};

CStartingManager::CStartingManager(int display) : connection_(std::make_unique<Connection>()) {
  connection_->display = XOpenDisplay((":" + std::to_string(display)).c_str());
  if (connection_->display == nullptr) return;
  // With the redirect selected on the root window, requests by other clients to map its children
  // reach this connection as MapRequest events instead of being carried out.
  XSelectInput(connection_->display, DefaultRootWindow(connection_->display),
               SubstructureRedirectMask | SubstructureNotifyMask);
  // Waits until the server has handled the selection, so took_ is not reported before that.
  XSync(connection_->display, False);
  connection_->took = true;
}

// Closing the display ends the selection, so later map requests go through again or to the next
// manager.
CStartingManager::~CStartingManager() = default;

bool CStartingManager::Took() const { return connection_->took; }

// Discards events up to and including the first MapRequest. That request is not carried out
// either: nothing here maps the window, so it stays hidden.
bool CStartingManager::DropUntilMapRequest(int timeoutMs) {
  if (!connection_->took) return false;
  Display* display = connection_->display;
  const long long end = NowMs() + timeoutMs;
  while (NowMs() < end) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapRequest) return true;
    }
    pollfd readable{ConnectionNumber(display), POLLIN, 0};
    // The wait is cut into slices of at most 100 ms, so the deadline is looked at again even when
    // nothing arrives; the call may overrun it by about one slice.
    poll(&readable, 1, 100);
  }
  return false;
}

}  // namespace xsession
