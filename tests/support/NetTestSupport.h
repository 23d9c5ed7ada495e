// A hidden window for socket notifications and a bounded pump loop, shared by the socket
// and connection tests.
#pragma once

#include <functional>
#include <thread>  // its clocks: <chrono> itself does not compile with the GBK execution set
#include <vector>

#include "platform/Time.h"
#include "platform/Win32.h"

namespace nettest {

inline constexpr UINT kSocketMessage = 1124;

struct SocketEvent {
  WPARAM socket;
  LPARAM eventWord;
};

// Receives the socket notifications; each goes to `handler` when one is set, else is recorded.
class CNotifyWindow {
 public:
  CNotifyWindow() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &CNotifyWindow::Proc;
    wc.lpszClassName = "NetTestWindow";
    RegisterClassA(&wc);
    hwnd_ = CreateWindowExA(0, "NetTestWindow", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    Current() = this;
  }
  ~CNotifyWindow() {
    Current() = nullptr;
    DestroyWindow(hwnd_);
  }
  CNotifyWindow(const CNotifyWindow&) = delete;
  CNotifyWindow& operator=(const CNotifyWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  std::function<void(WPARAM, LPARAM)> handler;
  std::vector<SocketEvent> events;

 private:
  static CNotifyWindow*& Current() {
    static CNotifyWindow* current = nullptr;
    return current;
  }
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CNotifyWindow* self = Current();
    if (message == kSocketMessage && self != nullptr) {
      if (self->handler) {
        self->handler(wParam, lParam);
      } else {
        self->events.push_back({wParam, lParam});
      }
      return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  HWND hwnd_ = nullptr;
};

// Pumps window messages (and runs `each` once per pass) until `done` answers true or the
// time is up; returns the last answer of `done`. The time is the machine's, not the program's
// clock, which a test may hold still.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 20000,
                      const std::function<void()>& each = nullptr) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    if (each) each();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    Sleep(1);
  }
}

// Pumps for a fixed time, for checks that something does NOT happen.
inline void PumpFor(DWORD ms, const std::function<void()>& each = nullptr) {
  PumpUntil([] { return false; }, ms, each);
}

}  // namespace nettest
