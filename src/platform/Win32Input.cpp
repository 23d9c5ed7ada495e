// Keyboard and pointer state, capture, focus, cursors, keyboard layouts, and the delivery of
// input as window messages.
#include "platform/Win32Input.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>

#include "platform/Encoding.h"
#include "platform/Win32Backend.h"
#include "platform/Win32State.h"

namespace platform::win32 {
namespace {

// Turns backend input into window messages and answers the Win32 calls that read or change the
// same input state. The Deliver functions update one shared record, find the receiving window and
// post to its thread's queue, while the public calls below read that record directly, so they can
// see a key before its message is taken. The record is used only under the state lock. Window
// messages are sent and the backend is called after the lock is released, because a send to
// another thread waits for that thread to take the lock and answer.
constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;
// Handles are compared by value. This one is not in `createdCursors`, so SetCursor admits it by a
// test of its own and DestroyCursor refuses it.
const HCURSOR kArrowCursor = reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(32512));

// Guarded by the state lock.
struct InputState {
  // Indexed by virtual key. Bit 0x80 is set while the key is down and bit 0x01 flips on each new
  // press. Side keys and their generic key have separate entries, which DeliverKey keeps in step.
  std::array<BYTE, 256> keys{};
  // In screen coordinates, last set by a pointer delivery or by SetCursorPos.
  POINT cursor{};
  HWND capture = nullptr;
  HWND focus = nullptr;
  // The top-level window above the focus, or null once another application is in front. It is kept
  // apart from `focus`, which may be a child window.
  HWND foreground = nullptr;
  HCURSOR shape = kArrowCursor;
  // Moved by ShowCursor; the pointer can show only at zero or above, so two hides need two shows.
  int displayCount = 0;
  std::set<HCURSOR> createdCursors;
  // The subset of `createdCursors` whose pixels are all transparent. Selecting one hides the
  // pointer just as a null shape does.
  std::set<HCURSOR> blankCursors;
  std::uintptr_t nextCursor = 0x20000;
  std::string layout = kInputMethodLayoutName;
};

InputState& Input() {
  // Allocated once and never deleted, so calls made while the process shuts down still find the
  // state.
  static auto* state = new InputState;
  return *state;
}

bool IsDownLocked(BYTE key) { return (Input().keys[key] & kDown) != 0; }

void SetKeyLocked(BYTE key, bool down) {
  BYTE& state = Input().keys[key];
  // Only a change from up to down flips the toggle bit, so the auto-repeat of a held Caps Lock
  // does not switch it again. This must run before the down bit is overwritten.
  if (down && !(state & kDown)) state ^= kToggled;
  state = down ? (state | kDown) : (state & ~kDown);
}

WPARAM MouseKeysLocked() {
  WPARAM keys = 0;
  if (IsDownLocked(VK_LBUTTON)) keys |= MK_LBUTTON;
  if (IsDownLocked(VK_RBUTTON)) keys |= MK_RBUTTON;
  if (IsDownLocked(VK_MBUTTON)) keys |= MK_MBUTTON;
  if (IsDownLocked(VK_SHIFT)) keys |= MK_SHIFT;
  if (IsDownLocked(VK_CONTROL)) keys |= MK_CONTROL;
  return keys;
}

bool PointerVisibleLocked() {
  const InputState& input = Input();
  return input.displayCount >= 0 && input.shape && !input.blankCursors.contains(input.shape);
}

// The window that gets a pointer message at client point (x, y) of `window`, and the point in
// its client coordinates; also records the pointer's screen position.
struct PointerTarget {
  HWND window = nullptr;
  POINT client{};
  POINT screen{};
  bool captured = false;
};

// A window at screen (100, 50) hit at client (10, 20) gives screen (110, 70). If a window at (200,
// 50) has the capture, it becomes the target with client point (-90, 20), so captured coordinates
// can be negative. Returns nothing, and leaves the recorded position alone, when the window is
// unknown.
std::optional<PointerTarget> LocatePointer(HWND window, int x, int y) {
  const StateLock lock = LockState();
  const WindowRecord* record = FindWindowLocked(window);
  if (!record) return std::nullopt;
  const POINT origin = ScreenOriginLocked(*record);
  PointerTarget target{window, POINT{x, y}, POINT{origin.x + x, origin.y + y}, false};
  Input().cursor = target.screen;
  if (const WindowRecord* capture = FindWindowLocked(Input().capture)) {
    const POINT captureOrigin = ScreenOriginLocked(*capture);
    target.window = capture->handle;
    target.client = POINT{target.screen.x - captureOrigin.x, target.screen.y - captureOrigin.y};
    target.captured = true;
  }
  return target;
}

// Without capture, the original system asks the window for the hit test and lets it set the
// cursor before the pointer message arrives.
void QueryHitAndCursor(const PointerTarget& target, UINT message) {
  if (target.captured) return;
  // The hit test takes screen coordinates. Its result then travels in the low word of
  // WM_SETCURSOR's lParam, with the pending pointer message in the high word. If the handler
  // destroys the window here, the second send finds no window and returns 0.
  const LRESULT hit = SendMessageA(target.window, WM_NCHITTEST, 0, PackPoint(target.screen.x, target.screen.y));
  SendMessageA(target.window, WM_SETCURSOR, reinterpret_cast<WPARAM>(target.window),
               PackPoint(static_cast<LONG>(hit), static_cast<LONG>(message)));
}

UINT ButtonMessage(BYTE button, bool down, bool doubleClick) {
  // Win32 numbers each button's messages in a row: down, up, double click. For the left button
  // these are 0x201, 0x202 and 0x203, which is why adding 1 or 2 to the base is enough.
  const UINT base = button == VK_RBUTTON ? WM_RBUTTONDOWN : button == VK_MBUTTON ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
  if (!down) return base + 1;
  return doubleClick ? base + 2 : base;
}

BYTE GenericKey(BYTE key) {
  switch (key) {
    case VK_LSHIFT:
    case VK_RSHIFT:
      return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
      return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
      return VK_MENU;
    default:
      return key;
  }
}

// The pairs of a side key: generic state is down while either side is.
BYTE OtherSide(BYTE key) {
  switch (key) {
    case VK_LSHIFT: return VK_RSHIFT;
    case VK_RSHIFT: return VK_LSHIFT;
    case VK_LCONTROL: return VK_RCONTROL;
    case VK_RCONTROL: return VK_LCONTROL;
    case VK_LMENU: return VK_RMENU;
    case VK_RMENU: return VK_LMENU;
    default: return key;
  }
}

// The character a key types on the plain layout (US positions), 0 for none.
char PlainCharacter(BYTE key, bool shift, bool capsLock) {
  // Shift and Caps Lock cancel each other: with both on, 'A' (65) becomes 65 - 65 + 97, which is
  // 'a'. Virtual keys for letters and digits equal their upper-case ASCII codes.
  if (key >= 'A' && key <= 'Z') return static_cast<char>((shift != capsLock) ? key : key - 'A' + 'a');
  // The string is ordered by digit, so Shift with '2' picks index 2, '@'. Caps Lock does not
  // affect digits or punctuation.
  if (key >= '0' && key <= '9') return shift ? ")!@#$%^&*("[key - '0'] : static_cast<char>(key);
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return static_cast<char>('0' + key - VK_NUMPAD0);
  struct Punctuation {
    BYTE key;
    char plain;
    char shifted;
  };
  static constexpr Punctuation kPunctuation[] = {
      {VK_SPACE, ' ', ' '},     {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
      {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},      {VK_OEM_3, '`', '~'},
      {VK_OEM_4, '[', '{'},     {VK_OEM_5, '\\', '|'},    {VK_OEM_6, ']', '}'},      {VK_OEM_7, '\'', '"'},
      {VK_MULTIPLY, '*', '*'},  {VK_ADD, '+', '+'},       {VK_SUBTRACT, '-', '-'},   {VK_DECIMAL, '.', '.'},
      {VK_DIVIDE, '/', '/'},
  };
  for (const Punctuation& p : kPunctuation) {
    if (p.key == key) return shift ? p.shifted : p.plain;
  }
  return 0;
}

// The WM_CHAR a key press adds: control characters always, printable ones on the plain layout.
char TypedCharacterLocked(BYTE key) {
  switch (key) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
      return static_cast<char>(key);
    default:
      break;
  }
  if (Input().layout != kPlainLayoutName) return 0;  // the input method sends the text
  return PlainCharacter(key, IsDownLocked(VK_SHIFT), (Input().keys[VK_CAPITAL] & kToggled) != 0);
}

bool ValidLayoutName(LPCSTR name) {
  if (!name) return false;
  // The bounded length keeps an unterminated name from being read past KL_NAMELENGTH characters. A
  // name that fills the whole limit has no room for its terminator and is refused.
  const std::size_t length = strnlen(name, KL_NAMELENGTH);
  if (length == 0 || length >= KL_NAMELENGTH) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  }
  // LoadKeyboardLayoutA returns this number as the handle, so zero is refused to keep a valid
  // layout distinct from the null failure result.
  return std::strtoul(name, nullptr, 16) != 0;
}

void ActivateLayout(const std::string& name) {
  bool changed = false;
  {
    const StateLock lock = LockState();
    // Comparison is by exact text, and the backend hears only of real changes. Callers must not
    // hold the lock, since the backend call follows its release.
    changed = Input().layout != name;
    Input().layout = name;
  }
  if (changed) CurrentBackend().SetTextInput(name != kPlainLayoutName);
}

// Moves the keyboard focus (null: it leaves the process's windows).
HWND MoveFocus(HWND window) {
  HWND old = nullptr;
  {
    const StateLock lock = LockState();
    old = Input().focus;
    // Setting the focus to where it already is sends no messages.
    if (old == window) return old;
    // Recorded before either message goes out, so a handler that calls GetFocus already sees the
    // new owner. A null window leaves `foreground` as it was; DeliverActivation clears that
    // itself.
    Input().focus = window;
    if (const WindowRecord* record = FindWindowLocked(window)) {
      while (record->IsChild() && FindWindowLocked(record->parent)) record = FindWindowLocked(record->parent);
      Input().foreground = record->handle;
    }
  }
  if (old) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window) SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

}  // namespace

POINT CursorPositionLocked() { return Input().cursor; }

// Drops each reference to the window without sending messages. The caller holds the lock.
void ForgetInputWindowLocked(HWND window) {
  InputState& input = Input();
  if (input.capture == window) input.capture = nullptr;
  if (input.focus == window) input.focus = nullptr;
  if (input.foreground == window) input.foreground = nullptr;
}

bool TextInputWanted() {
  const StateLock lock = LockState();
  return Input().layout != kPlainLayoutName;
}

void DeliverMouseMove(HWND window, int x, int y) {
  const std::optional<PointerTarget> target = LocatePointer(window, x, y);
  if (!target) return;
  QueryHitAndCursor(*target, WM_MOUSEMOVE);
  const StateLock lock = LockState();
  // The window is looked up again because the hit test and cursor handlers ran without the lock
  // and may have destroyed it. The target and its coordinates stay those found before the handlers
  // ran.
  if (const WindowRecord* record = FindWindowLocked(target->window)) {
    PostLocked(QueueLocked(record->thread), target->window, WM_MOUSEMOVE, MouseKeysLocked(),
               PackPoint(target->client.x, target->client.y));
  }
}

void DeliverMouseButton(HWND window, BYTE button, bool down, int x, int y, bool doubleClick) {
  const std::optional<PointerTarget> target = LocatePointer(window, x, y);
  if (!target) return;
  UINT message = 0;
  {
    const StateLock lock = LockState();
    const WindowRecord* record = FindWindowLocked(target->window);
    if (!record) return;
    // Settled before the query because WM_SETCURSOR carries the message number. A double click
    // counts only if the receiving window's class asks for it; otherwise the second press is an
    // ordinary button-down.
    message = ButtonMessage(button, down, doubleClick && (record->classStyle & CS_DBLCLKS));
  }
  QueryHitAndCursor(*target, message);
  const StateLock lock = LockState();
  // Done after the query but before the post, so the key bits in a button-down message include the
  // button itself and those in a button-up message do not.
  SetKeyLocked(button, down);
  if (const WindowRecord* record = FindWindowLocked(target->window)) {
    PostLocked(QueueLocked(record->thread), target->window, message, MouseKeysLocked(),
               PackPoint(target->client.x, target->client.y));
  }
}

void DeliverMouseWheel(HWND window, int steps, int x, int y) {
  const std::optional<PointerTarget> target = LocatePointer(window, x, y);
  if (!target) return;
  const StateLock lock = LockState();
  if (const WindowRecord* record = FindWindowLocked(target->window)) {
    // The signed distance goes into the high word: one step back is -120, stored as 0xFF88. Unlike
    // the other pointer messages, the wheel carries screen coordinates and makes no hit test or
    // cursor query.
    const WORD delta = static_cast<WORD>(static_cast<SHORT>(steps * WHEEL_DELTA));
    PostLocked(QueueLocked(record->thread), target->window, WM_MOUSEWHEEL,
               MAKELONG(static_cast<WORD>(MouseKeysLocked()), delta),
               PackPoint(target->screen.x, target->screen.y));
  }
}

void DeliverKey(HWND window, BYTE virtualKey, bool down, bool repeat) {
  const BYTE key = GenericKey(virtualKey);
  bool switchLayout = false;
  {
    const StateLock lock = LockState();
    // The state follows the key even when no window of ours has the keyboard.
    const bool wasDown = IsDownLocked(key);
    // The side key is recorded first, then the generic key from both sides. Releasing left Shift
    // while right Shift is held therefore leaves VK_SHIFT down.
    SetKeyLocked(virtualKey, down);
    if (key != virtualKey) SetKeyLocked(key, down || IsDownLocked(OtherSide(virtualKey)));
    const WindowRecord* record = FindWindowLocked(window);
    if (!record) return;
    const bool alt = IsDownLocked(VK_MENU);
    const bool ctrl = IsDownLocked(VK_CONTROL);
    // Only the first press counts, or holding the keys would flip the layout back and forth. The
    // press itself posts no message, though the key state is already updated.
    if (down && key == VK_SPACE && ctrl && !repeat) {
      switchLayout = true;  // taken by the layout switch, as the original system does
    } else {
      // Alt has already been recorded, so its own press sees `alt` true. On its release `alt` is
      // false, and the test for VK_MENU keeps that a system message too.
      const bool system = alt || key == VK_MENU;
      const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
      // The low word is a repeat count of 1. Bit 29 means Alt is down, bit 30 that the key was
      // down before, and bit 31 that it is being released: a plain first press gives 1, a repeat
      // 0x40000001 and a release 0xC0000001.
      LPARAM flags = 1;
      if (alt) flags |= LPARAM{1} << 29;
      if (wasDown || !down) flags |= LPARAM{1} << 30;
      if (!down) flags |= static_cast<LPARAM>(std::uint32_t{1} << 31);
      ThreadQueue& queue = QueueLocked(record->thread);
      PostLocked(queue, window, message, key, flags);
      if (down && !alt && !ctrl) {
        // Posted under the same lock as the key message, so no other thread's message can come
        // between the two. Alt and Ctrl combinations add no character.
        if (const char typed = TypedCharacterLocked(key)) {
          PostLocked(queue, window, WM_CHAR, static_cast<BYTE>(typed), flags);
        }
      }
    }
  }
  // Waits until the lock is released, because both calls take it themselves and the switch goes on
  // to the backend.
  if (switchLayout) {
    ActivateLayout(TextInputWanted() ? kPlainLayoutName : kInputMethodLayoutName);
  }
}

void DeliverText(HWND window, std::string_view utf8) {
  const std::string gbk = platform::Utf8ToGbk(utf8);
  const StateLock lock = LockState();
  const WindowRecord* record = FindWindowLocked(window);
  if (!record) return;
  ThreadQueue& queue = QueueLocked(record->thread);
  // The cast to BYTE stops lead bytes of 0x80 and above from being sign-extended where char is
  // signed. The lock is held for the whole text, so the two bytes of a character stay next to each
  // other in the queue.
  for (const char byte : gbk) PostLocked(queue, window, WM_CHAR, static_cast<BYTE>(byte), 1);
}

void DeliverClose(HWND window) {
  const StateLock lock = LockState();
  const WindowRecord* record = FindWindowLocked(window);
  if (!record) return;
  PostLocked(QueueLocked(record->thread), window, WM_SYSCOMMAND, SC_CLOSE,
             PackPoint(Input().cursor.x, Input().cursor.y));
}

void DeliverQuit(HWND window) { PostMessageA(window, WM_CLOSE, 0, 0); }

void DeliverActivation(HWND window, bool active, HWND other) {
  if (!IsWindow(window)) return;
  const WORD state = active ? WA_ACTIVE : WA_INACTIVE;
  SendMessageA(window, WM_ACTIVATE, MAKELONG(state, IsIconic(window) ? 1 : 0), reinterpret_cast<LPARAM>(other));
  if (active) {
    MoveFocus(window);
    return;
  }
  if (other) return;  // the window gaining activation takes the focus
  bool leaving = false;
  {
    const StateLock lock = LockState();
    // Tested after WM_ACTIVATE has been handled: if the handler brought another of our windows to
    // the front, the focus stays with it.
    leaving = Input().foreground == window;
    if (leaving) Input().foreground = nullptr;  // another application is in front now
  }
  if (leaving) MoveFocus(nullptr);
}

bool AnyMouseButtonDown() {
  const StateLock lock = LockState();
  return IsDownLocked(VK_LBUTTON) || IsDownLocked(VK_RBUTTON) || IsDownLocked(VK_MBUTTON);
}

void SyncMouseButtons(bool left, bool right, bool middle) {
  const StateLock lock = LockState();
  SetKeyLocked(VK_LBUTTON, left);
  SetKeyLocked(VK_RBUTTON, right);
  SetKeyLocked(VK_MBUTTON, middle);
}

void DeliverMoved(HWND window, int x, int y) {
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DeliverResized(HWND window, int width, int height) {
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DeliverMinimised(HWND window, bool minimised) { SetMinimisedState(window, minimised); }

}  // namespace platform::win32

using namespace platform::win32;

SHORT GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  const StateLock lock = LockState();
  const BYTE state = Input().keys[static_cast<std::size_t>(virtualKey)];
  // A pressed key makes the result negative: down and toggled gives 0xFF81, or -127. Callers may
  // test either the sign or bit 0x80; the toggle is bit 0.
  return static_cast<SHORT>(((state & kDown) ? 0xFF80 : 0) | (state & kToggled));
}

SHORT GetAsyncKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  const StateLock lock = LockState();
  return static_cast<SHORT>(IsDownLocked(static_cast<BYTE>(virtualKey)) ? 0x8000 : 0);
}

HWND SetCapture(HWND window) {
  HWND old = nullptr;
  {
    const StateLock lock = LockState();
    // An unknown window leaves the present capture alone. The null result is the same as when
    // nothing had the capture before.
    if (!FindWindowLocked(window)) return nullptr;
    old = Input().capture;
    Input().capture = window;
  }
  CurrentBackend().SetMouseCapture(true);
  return old;
}

BOOL ReleaseCapture() {
  {
    const StateLock lock = LockState();
    Input().capture = nullptr;
  }
  CurrentBackend().SetMouseCapture(false);
  return TRUE;
}

HWND GetCapture() {
  const StateLock lock = LockState();
  return Input().capture;
}

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  const StateLock lock = LockState();
  *point = Input().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  {
    const StateLock lock = LockState();
    // Recorded at once, so GetCursorPos agrees without waiting for the backend to report the move.
    Input().cursor = POINT{x, y};
  }
  CurrentBackend().WarpPointer(x, y);
  return TRUE;
}

HWND SetFocus(HWND window) {
  if (window && !IsWindow(window)) return nullptr;
  return MoveFocus(window);
}

BOOL SetForegroundWindow(HWND window) {
  if (!IsWindow(window)) return FALSE;
  MoveFocus(window);
  CurrentBackend().Raise(window);
  return TRUE;
}

HWND GetFocus() {
  const StateLock lock = LockState();
  return Input().focus;
}

HWND GetForegroundWindow() {
  const StateLock lock = LockState();
  return Input().foreground;
}

// The name is compared as a pointer and its text is never read. Any name other than IDC_ARROW
// gives null.
HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) { return name == IDC_ARROW ? kArrowCursor : nullptr; }

HCURSOR CreateCursor(HINSTANCE, int, int, int width, int height, const void* andPlane, const void* xorPlane) {
  if (!andPlane || !xorPlane || width <= 0 || height <= 0 || width > 256 || height > 256) return nullptr;
  // Each row is padded to 16 bits.
  const int stride = (width + 15) / 16 * 2;
  const auto* andBits = static_cast<const BYTE*>(andPlane);
  const auto* xorBits = static_cast<const BYTE*>(xorPlane);
  bool blank = true;
  for (int row = 0; row < height && blank; ++row) {
    for (int column = 0; column < width; ++column) {
      // A width of 17 needs a stride of 4 bytes, so column 9 of row 2 is in byte 2 * 4 + 1 = 9, at
      // mask 0x40. The leftmost pixel is the highest bit.
      const int index = row * stride + column / 8;
      const BYTE bit = static_cast<BYTE>(0x80 >> (column % 8));
      // A pixel leaves the screen unchanged only with its AND bit set and its XOR bit clear. One
      // pixel of another kind makes the cursor visible and ends both loops.
      if (!(andBits[index] & bit) || (xorBits[index] & bit)) {
        blank = false;
        break;
      }
    }
  }
  const StateLock lock = LockState();
  InputState& input = Input();
  // Handles start at 0x20002 and keep rising, so a destroyed cursor's value is not given to a
  // later one.
  input.nextCursor += 2;
  const HCURSOR cursor = reinterpret_cast<HCURSOR>(input.nextCursor);
  input.createdCursors.insert(cursor);
  if (blank) input.blankCursors.insert(cursor);
  return cursor;
}

BOOL DestroyCursor(HCURSOR cursor) {
  const StateLock lock = LockState();
  InputState& input = Input();
  // Fails for the arrow, for null and for a cursor already destroyed, since none of them is in the
  // set.
  if (!input.createdCursors.erase(cursor)) return FALSE;
  input.blankCursors.erase(cursor);
  if (input.shape == cursor) input.shape = kArrowCursor;
  return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = nullptr;
  bool visible = false;
  {
    const StateLock lock = LockState();
    InputState& input = Input();
    old = input.shape;
    // Null is accepted and hides the pointer. An unknown or destroyed handle changes nothing, and
    // the caller still gets the current shape.
    if (cursor && cursor != kArrowCursor && !input.createdCursors.contains(cursor)) return old;
    input.shape = cursor;
    visible = PointerVisibleLocked();
  }
  CurrentBackend().SetPointerVisible(visible);
  return old;
}

HCURSOR GetCursor() {
  const StateLock lock = LockState();
  return Input().shape;
}

int ShowCursor(BOOL show) {
  int count = 0;
  bool visible = false;
  {
    const StateLock lock = LockState();
    count = Input().displayCount += show ? 1 : -1;
    visible = PointerVisibleLocked();
  }
  CurrentBackend().SetPointerVisible(visible);
  return count;
}

BOOL GetKeyboardLayoutNameA(LPSTR name) {
  if (!name) return FALSE;
  const StateLock lock = LockState();
  // The caller's buffer must hold KL_NAMELENGTH characters: strncpy fills the unused part with
  // zeros, and the last place is set separately.
  std::strncpy(name, Input().layout.c_str(), KL_NAMELENGTH - 1);
  name[KL_NAMELENGTH - 1] = '\0';
  return TRUE;
}

HKL LoadKeyboardLayoutA(LPCSTR name, UINT flags) {
  if (!ValidLayoutName(name)) return nullptr;
  std::string upper(name);
  // ActivateLayout compares text, so hex letters are folded to one case first: "0000040a" and
  // "0000040A" name the same layout.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (flags & KLF_ACTIVATE) ActivateLayout(upper);
  return reinterpret_cast<HKL>(static_cast<std::uintptr_t>(std::strtoul(name, nullptr, 16)));
}
