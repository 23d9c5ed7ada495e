// A window for the window-layer tests: it records every message it receives and lets a test
// answer chosen messages itself; everything else goes to DefWindowProcA.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/Win32.h"

struct RecordedMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class CTestWindow {
 public:
  using Answer = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

  explicit CTestWindow(DWORD style = WS_POPUP, HWND parent = nullptr, RECT rect = {0, 0, 800, 600},
                       UINT classStyle = 0);
  ~CTestWindow();
  CTestWindow(const CTestWindow&) = delete;
  CTestWindow& operator=(const CTestWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  std::vector<RecordedMessage>& log() { return log_; }
  // The ids of the recorded messages, optionally only those in [first, last].
  std::vector<UINT> Messages(UINT first = 0, UINT last = 0xFFFFFFFF) const;
  void SetAnswer(Answer answer) { answer_ = std::move(answer); }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  std::vector<RecordedMessage> log_;
  Answer answer_;
};

// Removes every posted message of the calling thread (so tests start from an empty queue).
void DrainQueue();
