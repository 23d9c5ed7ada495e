// Windows, the message queue, input state, cursors, timers, the clipboard, keyboard layouts
// and message boxes in place of the Win32 user interface calls, with the Win32 names,
// constants and numeric values. Windows live in this process only: a window is a record with
// a procedure, a rectangle and an owning thread, shown through SDL2 or, in the headless
// backend (VOREL_HEADLESS=1 or no display), not shown at all. Differences from Win32: a
// window has no non-client area (its client rectangle is its whole window rectangle, so
// AdjustWindowRect leaves a rectangle as it is and frame metrics are 0); there are no child
// controls, menus, dialogs or GDI drawing (the client draws everything through the software
// Direct3D device); WM_TIMER is posted by the pump of the window's thread, at most one
// waiting per timer; a cross-thread SendMessageA is handled when the window's thread looks at
// its queue (PeekMessageA/GetMessageA) and the waiting sender handles messages sent to its
// own windows meanwhile; WM_CHAR comes with the input (from the host input method, one message
// per GBK byte, or from the keys on the plain layout), not from TranslateMessage; a keyboard
// layout is only a name that switches the host input method on or off. WPARAM and LPARAM are
// pointer-sized.
#pragma once

#include <string_view>

#include "platform/Types.h"

#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef WINAPI
#define WINAPI
#endif

struct HMENU__;
using HMENU = HMENU__*;
using ATOM = WORD;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// ---- Window messages ----------------------------------------------------------------------
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_KEYLAST = 0x0108;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSELAST = 0x020A;
constexpr UINT WM_USER = 0x0400;

// WM_SYSCOMMAND codes (compare wParam & 0xFFF0), WM_SIZE kinds, WM_ACTIVATE states.
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_RESTORE = 0xF120;
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;
constexpr UINT WA_INACTIVE = 0;
constexpr UINT WA_ACTIVE = 1;
constexpr UINT WA_CLICKACTIVE = 2;

// WM_NCHITTEST results.
constexpr LRESULT HTERROR = -2;
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;

// Mouse key-state bits in wParam of mouse messages; the wheel step.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
constexpr int WHEEL_DELTA = 120;
constexpr SHORT GET_WHEEL_DELTA_WPARAM(WPARAM w) { return static_cast<SHORT>(HIWORD(w)); }

// ---- Classes and window styles -----------------------------------------------------------
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);
constexpr int COLOR_WINDOW = 5;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

// SetWindowPos flags and insert-after values.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// lParam of WM_CREATE.
struct CREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

// lParam of WM_WINDOWPOSCHANGING/WM_WINDOWPOSCHANGED; the procedure may change x, y, cx, cy.
struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
};

// lParam of WM_GETMINMAXINFO. The layer never sends it (only the program and the desktop size
// windows); it is declared for the procedures that answer it.
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT USER_TIMER_MINIMUM = 10;

// ---- Windows ------------------------------------------------------------------------------
// Class names are matched without regard to case. A second registration of a name fails (0).
ATOM RegisterClassA(const WNDCLASSA* wndClass);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);

// Sends WM_CREATE (a -1 answer destroys the window and returns null), then WM_SIZE and WM_MOVE.
// The window belongs to the calling thread. x/y CW_USEDEFAULT place it at 0; width/height
// CW_USEDEFAULT give 640 x 480. A WS_CHILD window's position is relative to its parent.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Destroys the windows it owns first, then sends WM_DESTROY to the window and to its children.
// Only the window's own thread may destroy it; messages still queued for it are dropped and
// senders waiting on it get 0.
BOOL DestroyWindow(HWND window);
// The default processing: WM_CLOSE destroys the window, SC_CLOSE sends WM_CLOSE,
// WM_NCHITTEST answers HTCLIENT inside the window and HTNOWHERE outside, WM_SETCURSOR sets
// the class cursor in the client area, WM_ERASEBKGND answers 1; everything else 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
HWND GetParent(HWND window);

// Returns whether the window was visible before. Minimising sends WM_SIZE SIZE_MINIMIZED,
// restoring or showing a minimised window sends WM_SIZE SIZE_RESTORED.
BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);
// Both send WM_WINDOWPOSCHANGING (the procedure may adjust the proposal), then WM_MOVE and
// WM_SIZE for what changed.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
// Only the style and extended style; a top-level window shows a frame while it has WS_CAPTION.
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
LONG GetWindowLongA(HWND window, int index);
LONG SetWindowLongA(HWND window, int index, LONG value);
// Only the class cursor, which every window of the class shows from then on (the default
// WM_SETCURSOR reads it). Pointer-sized, as the cursor is a pointer here. Returns the old one.
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
constexpr int GCL_HCURSOR = -12;
ULONG_PTR SetClassLongA(HWND window, int index, LONG_PTR value);
// The title is GBK; the SDL window shows it as UTF-8.
BOOL SetWindowTextA(HWND window, LPCSTR text);
int GetWindowTextA(HWND window, LPSTR buffer, int size);

// ---- Threads ------------------------------------------------------------------------------
// A small number per thread, stable for the thread's life (not the host's thread id).
DWORD GetCurrentThreadId();
// Returns the thread that created the window (0 for no window); processId may be null.
DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);

// ---- The message queue --------------------------------------------------------------------
// Each thread has its own queue. Before looking at it, PeekMessageA and GetMessageA run the
// pump sources (MessagePump.h), let the backend turn its events into messages (on the thread
// that owns the display), answer messages sent from other threads and post due WM_TIMERs.
// WM_QUIT is returned, whatever the filter, once no other posted message matches.
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for a message; 0 for WM_QUIT, -1 for a window that does not exist, else non-zero.
BOOL GetMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
// Character messages come from the backend's text input, so this has nothing to add.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
// A null window posts to the calling thread's queue. Safe from any thread.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// On the window's thread the procedure is called at once; from another thread the call waits
// until the window's thread has handled it and returns its answer (0 if the window goes).
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Timers of a window fire through its thread's pump; the clock is GetTickCount. Elapse is at
// least USER_TIMER_MINIMUM. Setting an existing id replaces it. A null window makes a thread
// timer with a fresh id. A non-null proc is called by DispatchMessageA instead of the window.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);

// ---- Virtual keys -------------------------------------------------------------------------
constexpr BYTE VK_LBUTTON = 0x01;
constexpr BYTE VK_RBUTTON = 0x02;
constexpr BYTE VK_MBUTTON = 0x04;
constexpr BYTE VK_BACK = 0x08;
constexpr BYTE VK_TAB = 0x09;
constexpr BYTE VK_RETURN = 0x0D;
constexpr BYTE VK_SHIFT = 0x10;
constexpr BYTE VK_CONTROL = 0x11;
constexpr BYTE VK_MENU = 0x12;
constexpr BYTE VK_PAUSE = 0x13;
constexpr BYTE VK_CAPITAL = 0x14;
constexpr BYTE VK_ESCAPE = 0x1B;
constexpr BYTE VK_SPACE = 0x20;
constexpr BYTE VK_PRIOR = 0x21;
constexpr BYTE VK_NEXT = 0x22;
constexpr BYTE VK_END = 0x23;
constexpr BYTE VK_HOME = 0x24;
constexpr BYTE VK_LEFT = 0x25;
constexpr BYTE VK_UP = 0x26;
constexpr BYTE VK_RIGHT = 0x27;
constexpr BYTE VK_DOWN = 0x28;
constexpr BYTE VK_SNAPSHOT = 0x2C;
constexpr BYTE VK_INSERT = 0x2D;
constexpr BYTE VK_DELETE = 0x2E;
// '0'..'9' and 'A'..'Z' are their ASCII codes.
constexpr BYTE VK_LWIN = 0x5B;
constexpr BYTE VK_RWIN = 0x5C;
constexpr BYTE VK_NUMPAD0 = 0x60;
constexpr BYTE VK_NUMPAD9 = 0x69;
constexpr BYTE VK_MULTIPLY = 0x6A;
constexpr BYTE VK_ADD = 0x6B;
constexpr BYTE VK_SUBTRACT = 0x6D;
constexpr BYTE VK_DECIMAL = 0x6E;
constexpr BYTE VK_DIVIDE = 0x6F;
constexpr BYTE VK_F1 = 0x70;
constexpr BYTE VK_F7 = 0x76;
constexpr BYTE VK_F9 = 0x78;
constexpr BYTE VK_F10 = 0x79;
constexpr BYTE VK_F11 = 0x7A;
constexpr BYTE VK_F12 = 0x7B;
constexpr BYTE VK_NUMLOCK = 0x90;
constexpr BYTE VK_SCROLL = 0x91;
constexpr BYTE VK_LSHIFT = 0xA0;
constexpr BYTE VK_RSHIFT = 0xA1;
constexpr BYTE VK_LCONTROL = 0xA2;
constexpr BYTE VK_RCONTROL = 0xA3;
constexpr BYTE VK_LMENU = 0xA4;
constexpr BYTE VK_RMENU = 0xA5;
constexpr BYTE VK_OEM_1 = 0xBA;       // ;:
constexpr BYTE VK_OEM_PLUS = 0xBB;    // =+
constexpr BYTE VK_OEM_COMMA = 0xBC;   // ,<
constexpr BYTE VK_OEM_MINUS = 0xBD;   // -_
constexpr BYTE VK_OEM_PERIOD = 0xBE;  // .>
constexpr BYTE VK_OEM_2 = 0xBF;       // /?
constexpr BYTE VK_OEM_3 = 0xC0;       // `~
constexpr BYTE VK_OEM_4 = 0xDB;       // [{
constexpr BYTE VK_OEM_5 = 0xDC;       // \|
constexpr BYTE VK_OEM_6 = 0xDD;       // ]}
constexpr BYTE VK_OEM_7 = 0xDE;       // '"

// ---- Keyboard and mouse state -------------------------------------------------------------
// The state follows the input as the backend delivers it. GetKeyState: bit 15 (0xFF80) while
// down, bit 0 toggled by each press. GetAsyncKeyState: 0x8000 while down.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
// While a window has the capture, mouse messages go to it wherever the pointer is.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
// Screen coordinates.
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);

// Keyboard focus. SetFocus sends WM_KILLFOCUS (wParam: the new window) to the old window and
// WM_SETFOCUS (wParam: the old window) to the new one; it returns the old one.
HWND SetFocus(HWND window);
HWND GetFocus();
// Brings the top-level window to the front with the keyboard focus: the desktop's keys go to it.
BOOL SetForegroundWindow(HWND window);
// The top-level window of ours that is active; null while another application is.
HWND GetForegroundWindow();

// ---- Cursors ------------------------------------------------------------------------------
// Two shapes exist: the arrow and an invisible one (CreateCursor with an all-ones AND plane and
// an all-zeros XOR plane); any other CreateCursor image shows as the arrow. WM_SETCURSOR's
// default sets the class cursor in the client area.
#define MAKEINTRESOURCEA(id) (reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(id))))
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCEA(32512);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HCURSOR CreateCursor(HINSTANCE instance, int hotX, int hotY, int width, int height, const void* andPlane,
                     const void* xorPlane);
BOOL DestroyCursor(HCURSOR cursor);
// Returns the previous cursor; null hides the pointer.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The display count: the pointer shows while it is 0 or more. Returns the new count.
int ShowCursor(BOOL show);

// ---- Keyboard layouts ---------------------------------------------------------------------
// Only the name of the active layout is kept. While it is "00000804" (the plain Chinese
// layout), typed characters come from the keys alone (US positions) and the host input method
// is off, so that every key reaches the game; under any other name the host input method is on
// and its text arrives as one WM_CHAR per GBK byte. Ctrl+Space switches between "00000804" and
// the host input method ("E0010804"), as the layout switch key does on the original system.
// The active layout at start is the host input method.
constexpr int KL_NAMELENGTH = 9;
constexpr UINT KLF_ACTIVATE = 0x00000001;
constexpr const char* kPlainLayoutName = "00000804";
constexpr const char* kInputMethodLayoutName = "E0010804";
BOOL GetKeyboardLayoutNameA(LPSTR name);  // name holds KL_NAMELENGTH bytes
HKL LoadKeyboardLayoutA(LPCSTR name, UINT flags);

// ---- Device contexts, metrics and painting ------------------------------------------------
// There is no GDI: a device context only answers the recorded desktop's mode
// (Win32DisplayModes.h).
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int VREFRESH = 116;
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXFIXEDFRAME = 7;
constexpr int SM_CYFIXEDFRAME = 8;
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
int GetDeviceCaps(HDC dc, int index);
// The recorded desktop's size for SM_CXSCREEN/SM_CYSCREEN; frame and caption sizes are 0 (no
// non-client area).
int GetSystemMetrics(int index);

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

struct FLASHWINFO {
  UINT cbSize;
  HWND hwnd;
  DWORD dwFlags;
  UINT uCount;
  DWORD dwTimeout;
};
constexpr DWORD FLASHW_STOP = 0;
constexpr DWORD FLASHW_CAPTION = 0x00000001;
constexpr DWORD FLASHW_TRAY = 0x00000002;
constexpr DWORD FLASHW_ALL = FLASHW_CAPTION | FLASHW_TRAY;
constexpr DWORD FLASHW_TIMER = 0x00000004;
constexpr DWORD FLASHW_TIMERNOFG = 0x0000000C;
// Asks the desktop to draw attention to the window until it gets the focus; the flags, count
// and rate are not followed. Returns FALSE.
BOOL FlashWindowEx(const FLASHWINFO* info);

// ---- Global memory and the clipboard ------------------------------------------------------
// Global blocks are plain heap blocks; a handle that is not a live block is refused (null or
// FALSE), never dereferenced. The clipboard holds CF_TEXT as GBK and exchanges it with the
// desktop as UTF-8; the headless clipboard is process memory.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);  // null when freed, the block when it was not one

constexpr UINT CF_TEXT = 1;
// One thread at a time has the clipboard open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// The clipboard takes the block (the caller must not free it); its text ends at the first zero
// byte or at the block's end.
HANDLE SetClipboardData(UINT format, HANDLE data);
// A block owned by the clipboard, valid until the clipboard is emptied or closed.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

// ---- Message boxes and debug output -------------------------------------------------------
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
// A desktop message box with the GBK texts shown as UTF-8; headless, caption and text go to
// standard error and the answer is the first button (IDOK or IDYES).
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// Writes the text to standard error when VOREL_DEBUG is set; otherwise nothing.
void OutputDebugStringA(LPCSTR text);

// ---- Backend facts and the headless test API ----------------------------------------------
namespace platform {

// True when windows are shown on a desktop (SDL), false for the headless backend.
bool HasDisplay();

// Input for tests: each call produces, on the calling thread, the window messages the SDL
// backend produces for the same input. Call it from the window's thread. Coordinates are the
// window's client coordinates; `button` is VK_LBUTTON, VK_RBUTTON or VK_MBUTTON.
void InjectMouseMove(HWND window, int x, int y);
void InjectMouseButton(HWND window, BYTE button, bool down, int x, int y, bool doubleClick = false);
void InjectMouseWheel(HWND window, int steps, int x, int y);  // steps away from the user > 0
void InjectKey(HWND window, BYTE virtualKey, bool down);
void InjectText(HWND window, std::u8string_view utf8);
void InjectClose(HWND window);
void InjectQuit(HWND window);  // the process was asked to end (a signal)
void InjectFocus(HWND window, bool gained);

}  // namespace platform
