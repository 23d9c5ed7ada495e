// A headless top-level window whose procedure hands every message to one input queue, the
// way the game's main window procedure does, and a controllable clock for its timer.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "mainwnd/Input.h"
#include "platform/Win32.h"

class CInputWindow {
 public:
  explicit CInputWindow(CInput* input, RECT rect = {100, 50, 900, 650});
  ~CInputWindow();
  CInputWindow(const CInputWindow&) = delete;
  CInputWindow& operator=(const CInputWindow&) = delete;

  HWND hwnd() const { return m_hWnd; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_hWnd = nullptr;
};

// An input queue that takes every kind of event: characters, pointer moves and double clicks.
std::unique_ptr<CInput> MakeFullInput();

// Dispatches every message waiting for the calling thread.
void PumpMessages();

// Every event waiting in the queue, oldest first.
std::vector<std::pair<std::uint32_t, std::uint32_t>> DrainEvents(CInput& input);

// A clock for GetTickCount that the test moves by hand; the real clock returns on destruction.
class CManualClock {
 public:
  explicit CManualClock(std::uint64_t start = 100000);
  ~CManualClock();
  CManualClock(const CManualClock&) = delete;
  CManualClock& operator=(const CManualClock&) = delete;

  void Advance(std::uint64_t ms) { m_now += ms; }

 private:
  std::uint64_t m_now;
};
