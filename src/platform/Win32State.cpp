/*
 * Keeps the process's window records and per-thread message queues in one State behind one mutex.
 * Callers take LockState and hold it across the functions ending in Locked, which take no lock
 * themselves; the mutex is not recursive, so locking twice on one thread would deadlock.
 * CallWindow copies the procedure under the lock and runs it after release, so the procedure may
 * use the window functions freely.
 */
#include "platform/Win32State.h"

#include <unistd.h>

#include <atomic>

#include "platform/Time.h"

namespace platform::win32 {
namespace {

struct State {
  std::mutex mutex;
  std::map<HWND, std::unique_ptr<WindowRecord>> windows;
  std::map<DWORD, std::unique_ptr<ThreadQueue>> queues;
};

// Never destroyed: other threads may still post while static objects are torn down at exit.
State& TheState() {
  static State* state = new State;
  return *state;
}

}  // namespace

StateLock LockState() { return StateLock(TheState().mutex); }

WindowRecord* FindWindowLocked(HWND window) {
  auto& windows = TheState().windows;
  const auto found = windows.find(window);
  return found == windows.end() ? nullptr : found->second.get();
}

std::map<HWND, std::unique_ptr<WindowRecord>>& WindowsLocked() { return TheState().windows; }

// Creates the queue on first use. No entry is ever removed, so the reference outlives the lock,
// though the queue's contents still need it.
ThreadQueue& QueueLocked(DWORD thread) {
  auto& slot = TheState().queues[thread];
  if (!slot) slot = std::make_unique<ThreadQueue>();
  return *slot;
}

POINT ScreenOriginLocked(const WindowRecord& window) {
  POINT origin{window.rect.left, window.rect.top};
  if (window.IsChild()) {
    if (const WindowRecord* parent = FindWindowLocked(window.parent)) {
      // Climbs up to the first window without WS_CHILD: a child at (10, 20) in a parent at (100,
      // 50) gives (110, 70).
      const POINT parentOrigin = ScreenOriginLocked(*parent);
      origin.x += parentOrigin.x;
      origin.y += parentOrigin.y;
    }
  }
  return origin;
}

void PostLocked(ThreadQueue& queue, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  queue.posted.push_back(MSG{window, message, wParam, lParam, GetTickCount(), CursorPositionLocked()});
  queue.wake.notify_all();
}

void ForgetWindowLocked(const WindowRecord& window) {
  ThreadQueue& queue = QueueLocked(window.thread);
  std::erase_if(queue.posted, [&](const MSG& msg) { return msg.hwnd == window.handle; });
  std::erase_if(queue.timers, [&](const Timer& timer) { return timer.hwnd == window.handle; });
  std::erase_if(queue.sent, [&](const std::shared_ptr<SentMessage>& sent) {
    if (sent->hwnd != window.handle) return false;
    // Result and done are set before the wake, so the sender finds its message finished when it
    // looks again.
    sent->result = 0;
    sent->done = true;
    QueueLocked(sent->sender).wake.notify_all();
    return true;
  });
}

LRESULT CallWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = nullptr;
  {
    const StateLock lock = LockState();
    if (const WindowRecord* record = FindWindowLocked(window)) proc = record->proc;
  }
  return proc ? proc(window, message, wParam, lParam) : 0;
}

}  // namespace platform::win32

DWORD GetCurrentThreadId() {
  static std::atomic<DWORD> next{1};
  // Ids start at 1, which leaves 0 to mean "no such window" in GetWindowThreadProcessId.
  thread_local const DWORD id = next++;
  return id;
}

DWORD GetWindowThreadProcessId(HWND window, DWORD* processId) {
  const auto lock = platform::win32::LockState();
  const platform::win32::WindowRecord* record = platform::win32::FindWindowLocked(window);
  if (!record) return 0;
  if (processId) *processId = static_cast<DWORD>(getpid());
  return record->thread;
}
