// Window classes, creation and destruction, geometry, visibility and the default procedure.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/Win32Backend.h"
#include "platform/Win32State.h"

using namespace platform::win32;

namespace {

// A window copies the procedure and style when it is created, but its cursor is looked up by class
// name at each WM_SETCURSOR. A cursor changed through SetClassLongA therefore reaches windows that
// already exist.
struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HCURSOR cursor = nullptr;
};

// Guarded by the state lock.
std::vector<WindowClass>& ClassesLocked() {
  static auto* classes = new std::vector<WindowClass>;
  return *classes;
}

// Names match without regard to case, so "Main" finds "MAIN". The pointer leads into the vector:
// registering or unregistering a class can move the elements, so use it only while the lock is
// held.
WindowClass* FindClassLocked(LPCSTR name) {
  if (!name) return nullptr;
  for (WindowClass& wndClass : ClassesLocked()) {
    if (strcasecmp(wndClass.name.c_str(), name) == 0) return &wndClass;
  }
  return nullptr;
}

// The counter has no guard of its own; CreateWindowExA calls this with the state lock held. The
// first handle is 0x10004 and the value only goes up, so the handle of a destroyed window is not
// given to the next one.
HWND NextHandle() {
  static std::uintptr_t next = 0x10000;
  next += 4;
  return reinterpret_cast<HWND>(next);
}

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// Client origin as WM_MOVE reports it: screen coordinates, or the parent's client ones.
LPARAM MoveParam(const WindowRecord& window) { return PackPoint(window.rect.left, window.rect.top); }
// Width goes in the low word and height in the high word: 640 by 480 gives 0x01E00280.
LPARAM SizeParam(const WindowRecord& window) { return PackPoint(window.Width(), window.Height()); }

// Reads a record's fields under the lock; false when the window does not exist.
template <typename Reader>
bool ReadWindow(HWND window, Reader reader) {
  // The reader runs with the lock held. It should just copy fields out: a call from it to a
  // function that takes the lock, such as IsWindow, would deadlock.
  const StateLock lock = LockState();
  const WindowRecord* record = FindWindowLocked(window);
  if (!record) return false;
  reader(*record);
  return true;
}

}  // namespace

void platform::win32::SetMinimisedState(HWND window, bool minimised) {
  LPARAM sizeParam = 0;
  bool topLevel = false;
  {
    const StateLock lock = LockState();
    WindowRecord* record = FindWindowLocked(window);
    // A state that is already set ends here, so a second report of the same change sends no second
    // WM_SIZE.
    if (!record || record->minimised == minimised) return;
    record->minimised = minimised;
    record->visible = true;
    // A minimised window reports size 0, but its rect is left alone, so restoring reports the size
    // it had before.
    sizeParam = minimised ? 0 : SizeParam(*record);
    topLevel = !record->IsChild();
  }
  // The lock has been released by now, because the window procedure that gets WM_SIZE may call
  // back into functions that take it.
  if (topLevel) CurrentBackend().WindowShown(window, true, minimised);
  SendMessageA(window, WM_SIZE, minimised ? SIZE_MINIMIZED : SIZE_RESTORED, sizeParam);
}

namespace {

// With children true this finds the WS_CHILD windows inside the given one, with false the
// top-level windows it owns. Windows already being destroyed are left out. Handles are copied
// rather than records, since the map may change before the caller gets to them.
std::vector<HWND> RelatedWindowsLocked(HWND window, bool children) {
  std::vector<HWND> related;
  for (const auto& [handle, record] : WindowsLocked()) {
    if (record->parent == window && record->IsChild() == children && !record->destroying) {
      related.push_back(handle);
    }
  }
  return related;
}

// Sends WM_DESTROY to the window and then to its children, and removes them all.
void DestroyTree(HWND window) {
  std::vector<HWND> children;
  {
    const StateLock lock = LockState();
    WindowRecord* record = FindWindowLocked(window);
    if (!record) return;
    // From here on a DestroyWindow call for this window, for example from its own WM_DESTROY
    // handler, returns TRUE at once instead of starting a second teardown.
    record->destroying = true;
  }
  SendMessageA(window, WM_DESTROY, 0, 0);
  {
    const StateLock lock = LockState();
    // The children are collected after WM_DESTROY, so those the handler itself created or
    // destroyed are counted correctly.
    children = RelatedWindowsLocked(window, true);
  }
  for (HWND child : children) DestroyTree(child);
  bool topLevel = false;
  {
    const StateLock lock = LockState();
    // The record is looked up again because the lock was released while messages were sent and
    // children removed; the earlier pointer may no longer be valid.
    WindowRecord* record = FindWindowLocked(window);
    if (!record) return;
    topLevel = !record->IsChild();
    // This has to come before the erase: it reads the handle and thread from the record, and it
    // releases senders that would otherwise wait for a window that no longer exists.
    ForgetWindowLocked(*record);
    ForgetInputWindowLocked(window);
    WindowsLocked().erase(window);
  }
  ForgetPresentedFrame(window);
  if (topLevel) CurrentBackend().WindowDestroyed(window);
}

}  // namespace

ATOM RegisterClassA(const WNDCLASSA* wndClass) {
  if (!wndClass || !wndClass->lpszClassName || !wndClass->lpfnWndProc) return 0;
  const StateLock lock = LockState();
  // A name in use is refused rather than replaced, also when it differs only in case.
  if (FindClassLocked(wndClass->lpszClassName)) return 0;
  ClassesLocked().push_back(
      WindowClass{wndClass->lpszClassName, wndClass->style, wndClass->lpfnWndProc, wndClass->hCursor});
  return static_cast<ATOM>(0xC000 + ClassesLocked().size());
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  const StateLock lock = LockState();
  const WindowClass* wndClass = FindClassLocked(className);
  if (!wndClass) return FALSE;
  // Windows of the class keep their procedure; the name becomes free again.
  auto& classes = ClassesLocked();
  // The pointer's distance from the start of the vector is the index of the element to erase.
  classes.erase(classes.begin() + (wndClass - classes.data()));
  return TRUE;
}

// Builds the record, puts it in the map, tells the backend about a top-level window, then sends
// WM_CREATE, WM_SIZE and WM_MOVE in that order. The lock is not held during the messages, so a
// handler may move, resize or destroy the new window; the later steps check for that.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  auto record = std::make_unique<WindowRecord>();
  {
    const StateLock lock = LockState();
    const WindowClass* wndClass = FindClassLocked(className);
    if (!wndClass) return nullptr;
    // A child needs a living parent, as its position is relative to it. For other windows an
    // unknown parent is tolerated and stored as null further down.
    if ((style & WS_CHILD) && !FindWindowLocked(parent)) return nullptr;
    // CW_USEDEFAULT in x also overrides y, and in width also overrides height; in y or height
    // alone it is not looked at.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) {
      width = kDefaultWidth;
      height = kDefaultHeight;
    }
    // Negative sizes become 0, so right is not less than left and bottom not less than top.
    width = std::max(width, 0);
    height = std::max(height, 0);
    record->handle = NextHandle();
    record->proc = wndClass->proc;
    record->classStyle = wndClass->style;
    record->className = wndClass->name;
    record->style = style;
    record->exStyle = exStyle;
    record->title = windowName ? windowName : "";
    record->parent = FindWindowLocked(parent) ? parent : nullptr;
    record->rect = RECT{x, y, x + width, y + height};
    record->thread = GetCurrentThreadId();
    record->visible = (style & WS_VISIBLE) != 0;
  }
  // These values are copied out now because the record is moved into the map below, where it may
  // only be read under the lock.
  const HWND window = record->handle;
  const bool topLevel = !record->IsChild();
  const RECT rect = record->rect;
  const std::string title = record->title;
  {
    const StateLock lock = LockState();
    // The record must be in the map before WM_CREATE goes out: CallWindow finds the procedure
    // through it, and so does every function the handler calls with the new handle.
    WindowsLocked().emplace(window, std::move(record));
  }
  if (topLevel) CurrentBackend().WindowCreated(window, rect, style, title);

  // The fields run in reverse of the parameters, height before width and y before x. The values
  // are the ones after defaults and clamping.
  CREATESTRUCTA create{param, instance, menu,   parent, height,   width,
                       y,     x,        static_cast<LONG>(style), windowName, className, exStyle};
  // A handler that answers -1 refuses the window, which is then torn down in the normal way,
  // WM_DESTROY included.
  if (SendMessageA(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(window);
    return nullptr;
  }
  LPARAM sizeParam = 0, moveParam = 0;
  // Reads the geometry again instead of using rect, since the WM_CREATE handler may have changed
  // it.
  if (!ReadWindow(window, [&](const WindowRecord& r) {
        sizeParam = SizeParam(r);
        moveParam = MoveParam(r);
      })) {
    return nullptr;
  }
  SendMessageA(window, WM_SIZE, SIZE_RESTORED, sizeParam);
  SendMessageA(window, WM_MOVE, 0, moveParam);
  // The WM_SIZE or WM_MOVE handler may have destroyed the window, and then the caller must not get
  // its handle.
  return IsWindow(window) ? window : nullptr;
}

// Works only on the thread that created the window. Owned windows go first, each by its own
// DestroyWindow call, then the window with its children through DestroyTree.
BOOL DestroyWindow(HWND window) {
  std::vector<HWND> owned;
  {
    const StateLock lock = LockState();
    const WindowRecord* record = FindWindowLocked(window);
    if (!record || record->thread != GetCurrentThreadId()) return FALSE;
    if (record->destroying) return TRUE;
    owned = RelatedWindowsLocked(window, false);
  }
  for (HWND ownedWindow : owned) DestroyWindow(ownedWindow);
  DestroyTree(window);
  return TRUE;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits are not part of the command: 0xF063 is treated as 0xF060, which is
      // SC_CLOSE.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          // Closing goes through WM_CLOSE rather than straight to DestroyWindow, so that the
          // window's own procedure can ask the user or refuse.
          SendMessageA(window, WM_CLOSE, 0, 0);
          break;
        case SC_MINIMIZE:
          ShowWindow(window, SW_MINIMIZE);
          break;
        case SC_RESTORE:
          ShowWindow(window, SW_RESTORE);
          break;
        default:
          break;
      }
      return 0;
    case WM_NCHITTEST: {
      RECT rect{};
      if (!GetWindowRect(window, &rect)) return HTNOWHERE;
      const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      // Right and bottom are exclusive: for a window from x 100 to 740, 739 is inside and 740 is
      // not. There is no frame here, so every point inside is client area.
      const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
      return inside ? HTCLIENT : HTNOWHERE;
    }
    case WM_SETCURSOR: {
      HCURSOR cursor = nullptr;
      // The reader holds the lock that FindClassLocked needs. The cursor is only copied here and
      // set after the lock is released.
      ReadWindow(window, [&](const WindowRecord& r) {
        if (const WindowClass* wndClass = FindClassLocked(r.className.c_str())) cursor = wndClass->cursor;
      });
      // FALSE tells the caller that no cursor was set, either because the point is outside the
      // client area or because the class is gone or has no cursor.
      if (static_cast<LRESULT>(LOWORD(static_cast<std::uintptr_t>(lParam))) != HTCLIENT || !cursor) return FALSE;
      SetCursor(cursor);
      return TRUE;
    }
    case WM_ERASEBKGND:
      return 1;
    default:
      return 0;
  }
}

// A window in the middle of destruction still counts until DestroyTree erases its record, so its
// WM_DESTROY handler can still use the handle.
BOOL IsWindow(HWND window) {
  const StateLock lock = LockState();
  return FindWindowLocked(window) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
  bool visible = false;
  ReadWindow(window, [&](const WindowRecord& r) { visible = r.visible; });
  return visible ? TRUE : FALSE;
}

BOOL IsIconic(HWND window) {
  bool minimised = false;
  ReadWindow(window, [&](const WindowRecord& r) { minimised = r.minimised; });
  return minimised ? TRUE : FALSE;
}

HWND GetParent(HWND window) {
  HWND parent = nullptr;
  ReadWindow(window, [&](const WindowRecord& r) { parent = r.parent; });
  return parent;
}

// Returns whether the window was visible before the call, not whether the call worked; an unknown
// window also gives FALSE.
BOOL ShowWindow(HWND window, int command) {
  bool wasVisible = false, minimised = false, topLevel = false;
  if (!ReadWindow(window, [&](const WindowRecord& r) {
        wasVisible = r.visible;
        minimised = r.minimised;
        topLevel = !r.IsChild();
      })) {
    return FALSE;
  }
  switch (command) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      SetMinimisedState(window, true);
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWMAXIMIZED:
    case SW_SHOWDEFAULT:
      if (minimised) {
        SetMinimisedState(window, false);
        break;
      }
      // Restoring a window that is not minimised comes down to showing it.
      [[fallthrough]];
    default: {
      const bool visible = command != SW_HIDE;
      {
        const StateLock lock = LockState();
        if (WindowRecord* record = FindWindowLocked(window)) record->visible = visible;
      }
      if (topLevel) CurrentBackend().WindowShown(window, visible, minimised);
      break;
    }
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) { return IsWindow(window); }

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  RECT old{};
  if (!ReadWindow(window, [&](const WindowRecord& r) { old = r.rect; })) return FALSE;
  WINDOWPOS pos{window, insertAfter, x, y, cx, cy, flags};
  // Values the caller asked to keep are filled in from the current rect, so the
  // WM_WINDOWPOSCHANGING handler sees the real position and size.
  if (flags & SWP_NOMOVE) {
    pos.x = old.left;
    pos.y = old.top;
  }
  if (flags & SWP_NOSIZE) {
    pos.cx = old.right - old.left;
    pos.cy = old.bottom - old.top;
  }
  // The handler may change pos, so everything after this uses pos and not the parameters. The
  // clamping follows for the same reason: it also covers sizes set by the handler.
  SendMessageA(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  pos.cx = std::max(pos.cx, 0);
  pos.cy = std::max(pos.cy, 0);

  const RECT now{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
  // Compared with the old rect, so a call that changes nothing sends no messages. Moving a 640 by
  // 480 window from (0, 0) to (10, 0) sets moved but not sized, and only WM_MOVE follows.
  const bool moved = now.left != old.left || now.top != old.top;
  const bool sized = now.right - now.left != old.right - old.left || now.bottom - now.top != old.bottom - old.top;
  bool topLevel = false;
  {
    const StateLock lock = LockState();
    WindowRecord* record = FindWindowLocked(window);
    if (!record) return FALSE;
    // The new rect is stored before the messages go out, so handlers that ask for the geometry get
    // the new one.
    record->rect = now;
    topLevel = !record->IsChild();
  }
  if (topLevel && (moved || sized)) CurrentBackend().WindowGeometry(window, now);
  if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
  if (moved) SendMessageA(window, WM_MOVE, 0, PackPoint(now.left, now.top));
  if (sized) SendMessageA(window, WM_SIZE, SIZE_RESTORED, PackPoint(pos.cx, pos.cy));
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL GetClientRect(HWND window, RECT* rect) {
  if (!rect) return FALSE;
  return ReadWindow(window, [&](const WindowRecord& r) { *rect = RECT{0, 0, r.Width(), r.Height()}; });
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  if (!rect) return FALSE;
  return ReadWindow(window, [&](const WindowRecord& r) {
    const POINT origin = ScreenOriginLocked(r);
    *rect = RECT{origin.x, origin.y, origin.x + r.Width(), origin.y + r.Height()};
  });
}

BOOL ClientToScreen(HWND window, POINT* point) {
  if (!point) return FALSE;
  return ReadWindow(window, [&](const WindowRecord& r) {
    // The origin already includes all parents: with a child's origin at (110, 70), client point
    // (5, 5) becomes (115, 75). ScreenToClient subtracts the same origin.
    const POINT origin = ScreenOriginLocked(r);
    point->x += origin.x;
    point->y += origin.y;
  });
}

BOOL ScreenToClient(HWND window, POINT* point) {
  if (!point) return FALSE;
  return ReadWindow(window, [&](const WindowRecord& r) {
    const POINT origin = ScreenOriginLocked(r);
    point->x -= origin.x;
    point->y -= origin.y;
  });
}

LONG GetWindowLongA(HWND window, int index) {
  LONG value = 0;
  ReadWindow(window, [&](const WindowRecord& r) {
    if (index == GWL_STYLE) value = static_cast<LONG>(r.style);
    if (index == GWL_EXSTYLE) value = static_cast<LONG>(r.exStyle);
  });
  return value;
}

ULONG_PTR SetClassLongA(HWND window, int index, LONG_PTR value) {
  if (index != GCL_HCURSOR) return 0;
  const StateLock lock = LockState();
  const WindowRecord* record = FindWindowLocked(window);
  WindowClass* wndClass = record ? FindClassLocked(record->className.c_str()) : nullptr;
  if (!wndClass) return 0;
  // Returns the cursor it replaces. The class is shared, so this affects every window of that
  // name.
  const HCURSOR old = std::exchange(wndClass->cursor, reinterpret_cast<HCURSOR>(value));
  return reinterpret_cast<ULONG_PTR>(old);
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
  if (index != GWL_STYLE && index != GWL_EXSTYLE) return 0;
  LONG old = 0;
  bool topLevel = false, visible = false, minimised = false;
  {
    const StateLock lock = LockState();
    WindowRecord* record = FindWindowLocked(window);
    if (!record) return 0;
    DWORD& field = index == GWL_STYLE ? record->style : record->exStyle;
    old = static_cast<LONG>(field);
    field = static_cast<DWORD>(value);
    // Visibility follows the WS_VISIBLE bit of the new style, so a style without it hides the
    // window.
    if (index == GWL_STYLE) record->visible = (record->style & WS_VISIBLE) != 0;
    // Judged by the new style, so a window that has just gained WS_CHILD is no longer reported to
    // the backend.
    topLevel = !record->IsChild();
    visible = record->visible;
    minimised = record->minimised;
  }
  if (topLevel && index == GWL_STYLE) {
    CurrentBackend().WindowStyle(window, static_cast<DWORD>(value));
    CurrentBackend().WindowShown(window, visible, minimised);
  }
  return old;
}

// Windows have no frame here, so window and client rectangles are equal and the rectangle stays as
// it is.
BOOL AdjustWindowRect(RECT* rect, DWORD, BOOL) { return rect ? TRUE : FALSE; }

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  const std::string title = text ? text : "";
  bool topLevel = false;
  {
    const StateLock lock = LockState();
    WindowRecord* record = FindWindowLocked(window);
    if (!record) return FALSE;
    record->title = title;
    topLevel = !record->IsChild();
  }
  if (topLevel) CurrentBackend().WindowTitle(window, title);
  return TRUE;
}

int GetWindowTextA(HWND window, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  std::string title;
  if (!ReadWindow(window, [&](const WindowRecord& r) { title = r.title; })) {
    buffer[0] = '\0';
    return 0;
  }
  // One byte is kept for the terminator: "Notepad" with size 5 gives "Note" and returns 4.
  const std::size_t count = std::min(title.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, title.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}
