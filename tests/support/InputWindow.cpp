/*
 * Feeds window messages into a CInput queue and drains its events, with a tick source moved by
 * hand. The constructor stores the queue in one file-wide pointer, through which Proc forwards
 * messages until the destructor clears it. Only one window can therefore be fed at a time, and its
 * queue must outlive it.
 */
#include "support/InputWindow.h"

#include "platform/Time.h"

namespace {

constexpr char kInputWindowClass[] = "VorelInputTestWindow";
CInput* s_windowInput = nullptr;

}  // namespace

CInputWindow::CInputWindow(CInput* input, RECT rect) {
  static const ATOM registered = [] {
    WNDCLASSA wc{};
    // Without CS_DBLCLKS Windows sends no double-click messages.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &CInputWindow::Proc;
    wc.lpszClassName = kInputWindowClass;
    return RegisterClassA(&wc);
  }();
  (void)registered;
  // Set before the window exists, because CreateWindowExA already sends messages to Proc.
  s_windowInput = input;
  m_hWnd = CreateWindowExA(0, kInputWindowClass, "input", WS_POPUP | WS_VISIBLE, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
  if (input) input->SetTimerWindow(m_hWnd);
  PumpMessages();
}

CInputWindow::~CInputWindow() {
  if (s_windowInput) s_windowInput->Release();
  DestroyWindow(m_hWnd);
  s_windowInput = nullptr;
  PumpMessages();
}

LRESULT CALLBACK CInputWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (s_windowInput) s_windowInput->WndMessage(message, wParam, lParam);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

std::unique_ptr<CInput> MakeFullInput() {
  auto input = std::make_unique<CInput>();
  input->EnableChar(true);
  input->EnableMouseMove(true);
  input->EnableDblClick(true);
  return input;
}

void PumpMessages() {
  // There is no TranslateMessage, so a key-down message produces no WM_CHAR.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> DrainEvents(CInput& input) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> events;
  std::uint32_t code = 0;
  std::uint32_t param = 0;
  while (input.PopEvent(&code, &param)) events.emplace_back(code, param);
  return events;
}

CManualClock::CManualClock(std::uint64_t start) : m_now(start) {
  // The source reads m_now through this, so Advance takes effect at once.
  platform::SetTickSource([this] { return m_now; });
}

CManualClock::~CManualClock() { platform::SetTickSource(nullptr); }
