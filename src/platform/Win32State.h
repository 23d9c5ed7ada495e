// Internal to the window layer: the records of windows, thread queues and timers that the
// Win32*.cpp files share. Everything here is guarded by one mutex (LockState); window
// procedures are never called while it is held.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Win32.h"

namespace platform::win32 {

struct SentMessage {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD sender = 0;
  LRESULT result = 0;
  bool done = false;
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  DWORD start = 0;
  TIMERPROC proc = nullptr;
};

struct ThreadQueue {
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentMessage>> sent;
  std::vector<Timer> timers;
  bool quit = false;
  int quitCode = 0;
  std::condition_variable wake;
};

struct WindowRecord {
  HWND handle = nullptr;
  WNDPROC proc = nullptr;
  UINT classStyle = 0;
  std::string className;  // the class's cursor is looked up when it is needed
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string title;
  HWND parent = nullptr;  // the parent of a WS_CHILD window, else the owner
  RECT rect{};            // screen coordinates, or the parent's client coordinates for a child
  DWORD thread = 0;
  bool visible = false;
  bool minimised = false;
  bool destroying = false;

  bool IsChild() const { return (style & WS_CHILD) != 0; }
  LONG Width() const { return rect.right - rect.left; }
  LONG Height() const { return rect.bottom - rect.top; }
};

// A point as the mouse and window messages carry it in their LPARAM: x low, y high, 16 bits each.
inline LPARAM PackPoint(LONG x, LONG y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

using StateLock = std::unique_lock<std::mutex>;
StateLock LockState();

// The functions below expect the state lock to be held.
WindowRecord* FindWindowLocked(HWND window);
std::map<HWND, std::unique_ptr<WindowRecord>>& WindowsLocked();
ThreadQueue& QueueLocked(DWORD thread);
POINT ScreenOriginLocked(const WindowRecord& window);
void PostLocked(ThreadQueue& queue, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Drops what the thread's queue holds for a window that goes: posted messages, timers, and
// senders waiting on it (they get 0).
void ForgetWindowLocked(const WindowRecord& window);

// Calls the window's procedure on the calling thread (0 when the window does not exist).
LRESULT CallWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The cursor position in screen coordinates, kept by the input side for MSG::pt.
POINT CursorPositionLocked();
// Clears capture, focus and foreground when they name a window that goes.
void ForgetInputWindowLocked(HWND window);

// Drops the last frame presented to a window that goes (WindowSurface.cpp; takes no lock).
void ForgetPresentedFrame(HWND window);

// Minimises or restores a window as the desktop did it (WM_SIZE follows).
void SetMinimisedState(HWND window, bool minimised);

}  // namespace platform::win32
