// The per-thread message queues: posting, peeking, dispatching, cross-thread sends and timers.
#include <algorithm>

#include "platform/BoxHandOver.h"
#include "platform/MessagePump.h"
#include "platform/Time.h"
#include "platform/Win32Backend.h"
#include "platform/Win32State.h"

using namespace platform::win32;

namespace {

// How long GetMessageA sleeps between looks at the pump sources and timers when nothing
// wakes it earlier.
constexpr auto kIdleWait = std::chrono::milliseconds(2);

// Answers the messages other threads have sent to this thread's windows, in order.
void HandleSentMessages(DWORD thread) {
  for (;;) {
    std::shared_ptr<SentMessage> sent;
    {
      const StateLock lock = LockState();
      ThreadQueue& queue = QueueLocked(thread);
      if (queue.sent.empty()) return;
      // The shared pointer keeps the record alive after it leaves the queue, while the sender also
      // holds it to read the result.
      sent = queue.sent.front();
      queue.sent.pop_front();
    }
    // Runs without the lock, because the window procedure may itself send, post or call other
    // functions that take it. Those calls can add to the queue, so the loop looks again from the
    // start.
    const LRESULT result = CallWindow(sent->hwnd, sent->message, sent->wParam, sent->lParam);
    const StateLock lock = LockState();
    sent->result = result;
    sent->done = true;
    // The sender sleeps on its own queue's condition, not on this thread's. The result and `done`
    // are set under the lock before the wake, so it never sees one without the other.
    QueueLocked(sent->sender).wake.notify_all();
  }
}

bool HasPendingLocked(const ThreadQueue& queue, HWND window, UINT_PTR id) {
  return std::any_of(queue.posted.begin(), queue.posted.end(), [&](const MSG& msg) {
    return msg.message == WM_TIMER && msg.hwnd == window && msg.wParam == id;
  });
}

// Posts one WM_TIMER for each due timer that has none waiting yet.
void PostDueTimers(DWORD thread) {
  const DWORD now = GetTickCount();
  const StateLock lock = LockState();
  ThreadQueue& queue = QueueLocked(thread);
  for (Timer& timer : queue.timers) {
    // Unsigned subtraction survives the tick count's wrap: a start of 0xFFFFFFF0 and a present
    // time of 0x10 give 0x20, or 32 ms.
    if (static_cast<DWORD>(now - timer.start) < timer.elapse) continue;
    // Counting restarts from now, so missed periods are dropped: a 50 ms timer looked at after 170
    // ms posts one message and is next due 50 ms later. It restarts even when a message is still
    // waiting.
    timer.start = now;
    if (!HasPendingLocked(queue, timer.hwnd, timer.id)) {
      PostLocked(queue, timer.hwnd, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.proc));
    }
  }
}

bool Matches(const MSG& msg, HWND window, UINT filterMin, UINT filterMax) {
  // A null window accepts everything, including thread messages that have no window.
  if (window && msg.hwnd != window) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return msg.message >= filterMin && msg.message <= filterMax;
}

// Takes (or copies) the first matching posted message, else WM_QUIT when one is due.
bool TakeMessageLocked(ThreadQueue& queue, MSG* msg, HWND window, UINT filterMin, UINT filterMax,
                       bool remove) {
  const auto found = std::find_if(queue.posted.begin(), queue.posted.end(),
                                  [&](const MSG& m) { return Matches(m, window, filterMin, filterMax); });
  if (found != queue.posted.end()) {
    *msg = *found;
    if (remove) queue.posted.erase(found);
    return true;
  }
  // Quitting is a flag rather than a queued message, so matching posted messages come out first.
  // The window and the filter range do not hold it back.
  if (!queue.quit) return false;
  *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, GetTickCount(), CursorPositionLocked()};
  if (remove) queue.quit = false;
  return true;
}

// The thread whose queue serves `window`: its owner, or the calling thread for null. False
// when the window does not exist.
bool TargetThreadLocked(HWND window, DWORD* thread) {
  *thread = GetCurrentThreadId();
  if (!window) return true;
  const WindowRecord* record = FindWindowLocked(window);
  if (!record) return false;
  *thread = record->thread;
  return true;
}

void PumpInputs(DWORD thread) {
  // The order matters to the caller: backend input is posted before due timers, and everything
  // posted here can be returned by the same peek or get. The lock must not be held, since these
  // steps take it themselves.
  platform::ServeHandedOverBoxes();
  platform::RunPumpSources();
  CurrentBackend().PumpEvents();
  HandleSentMessages(thread);
  PostDueTimers(thread);
}

}  // namespace

BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!msg) return FALSE;
  const DWORD thread = GetCurrentThreadId();
  PumpInputs(thread);
  const StateLock lock = LockState();
  return TakeMessageLocked(QueueLocked(thread), msg, window, filterMin, filterMax,
                           (removeFlags & PM_REMOVE) != 0)
             ? TRUE
             : FALSE;
}

BOOL GetMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
  if (!msg) return -1;
  if (window && !IsWindow(window)) return -1;
  const DWORD thread = GetCurrentThreadId();
  for (;;) {
    PumpInputs(thread);
    StateLock lock = LockState();
    ThreadQueue& queue = QueueLocked(thread);
    if (TakeMessageLocked(queue, msg, window, filterMin, filterMax, true)) {
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    // A message sent between the pump and this lock has already given its wake-up, so the queue is
    // checked before sleeping. The wait releases the lock so that other threads can post.
    if (queue.sent.empty()) queue.wake.wait_for(lock, kIdleWait);
  }
}

// Does no translation, because DeliverKey already posts WM_CHAR along with the key press.
BOOL TranslateMessage(const MSG* msg) { return msg ? TRUE : FALSE; }

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  // PostDueTimers puts the timer's callback in lParam. When there is one it is called directly and
  // the window procedure does not see the message.
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  return CallWindow(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const StateLock lock = LockState();
  DWORD thread = 0;
  // A null window posts to the calling thread's own queue.
  if (!TargetThreadLocked(window, &thread)) return FALSE;
  PostLocked(QueueLocked(thread), window, message, wParam, lParam);
  return TRUE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  if (threadId == 0) return FALSE;
  const StateLock lock = LockState();
  PostLocked(QueueLocked(threadId), nullptr, message, wParam, lParam);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  const StateLock lock = LockState();
  ThreadQueue& queue = QueueLocked(GetCurrentThreadId());
  queue.quit = true;
  // A second call before the quit is taken replaces the exit code.
  queue.quitCode = exitCode;
  queue.wake.notify_all();
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const DWORD self = GetCurrentThreadId();
  auto sent = std::make_shared<SentMessage>();
  {
    const StateLock lock = LockState();
    const WindowRecord* record = FindWindowLocked(window);
    if (!record) return 0;
    if (record->thread != self) {
      *sent = SentMessage{window, message, wParam, lParam, self};
      ThreadQueue& target = QueueLocked(record->thread);
      // Sent messages have their own queue, answered during the pump, so they overtake messages
      // already posted.
      target.sent.push_back(sent);
      target.wake.notify_all();
    }
  }
  // An empty `hwnd` means the record was never filled in because the window belongs to this
  // thread. The procedure is then called directly, with the lock released.
  if (!sent->hwnd) return CallWindow(window, message, wParam, lParam);

  // Wait for the window's thread, answering what is sent to this thread's windows meanwhile
  // so that two threads sending to each other do not deadlock.
  for (;;) {
    HandleSentMessages(self);
    StateLock lock = LockState();
    if (sent->done) return sent->result;
    ThreadQueue& own = QueueLocked(self);
    // Both an answer and a newly arrived send wake this queue. Each is checked under the same lock
    // as the wait, so a wake-up cannot be missed even though there is no time limit.
    if (own.sent.empty()) own.wake.wait(lock);
  }
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  static UINT_PTR nextThreadTimer = 0x7FF0;
  const StateLock lock = LockState();
  DWORD thread = GetCurrentThreadId();
  if (window) {
    const WindowRecord* record = FindWindowLocked(window);
    // Only the thread that owns the window may set its timers.
    if (!record || record->thread != thread) return 0;
  } else {
    // The caller's id is ignored without a window. The counter is guarded by the lock and first
    // yields 0x7FF1.
    id = ++nextThreadTimer;
  }
  ThreadQueue& queue = QueueLocked(thread);
  // Raising short intervals to the minimum keeps an `elapse` of 0 from being due at every pump.
  const Timer timer{window, id, std::max(elapse, USER_TIMER_MINIMUM), GetTickCount(), proc};
  const auto existing = std::find_if(queue.timers.begin(), queue.timers.end(),
                                     [&](const Timer& t) { return t.hwnd == window && t.id == id; });
  // Setting the same window and id again replaces the interval and callback and restarts the
  // count.
  if (existing != queue.timers.end()) {
    *existing = timer;
  } else {
    queue.timers.push_back(timer);
  }
  return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  const StateLock lock = LockState();
  DWORD thread = 0;
  if (!TargetThreadLocked(window, &thread)) return FALSE;
  ThreadQueue& queue = QueueLocked(thread);
  const auto removed =
      std::erase_if(queue.timers, [&](const Timer& t) { return t.hwnd == window && t.id == id; });
  return removed ? TRUE : FALSE;
}
