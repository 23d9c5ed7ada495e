/*
 * Connects window handles to their CTestWindow objects through a map guarded by a mutex. The
 * constructor passes this as the creation parameter, and Proc stores it on WM_CREATE. Later
 * messages look the object up, are logged, go to the test's answer, and fall back to
 * DefWindowProcA when it returns nothing.
 */
#include "Win32TestWindow.h"

#include <map>
#include <mutex>

namespace {

std::mutex windowsMutex;
std::map<HWND, CTestWindow*> windows;

CTestWindow* Find(HWND hwnd) {
  const std::lock_guard lock(windowsMutex);
  const auto found = windows.find(hwnd);
  return found == windows.end() ? nullptr : found->second;
}

const char* ClassName(UINT classStyle) { return classStyle & CS_DBLCLKS ? "TestWindowDbl" : "TestWindow"; }

}  // namespace

CTestWindow::CTestWindow(DWORD style, HWND parent, RECT rect, UINT classStyle) {
  WNDCLASSA wndClass{};
  wndClass.style = classStyle;
  wndClass.lpfnWndProc = &CTestWindow::Proc;
  wndClass.lpszClassName = ClassName(classStyle);
  RegisterClassA(&wndClass);  // fails harmlessly once registered
  hwnd_ = CreateWindowExA(0, ClassName(classStyle), "test", style, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, nullptr, this);
}

CTestWindow::~CTestWindow() {
  // Destroy before erasing, so that WM_DESTROY still finds this object. IsWindow skips windows
  // that a test has already destroyed.
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  const std::lock_guard lock(windowsMutex);
  windows.erase(hwnd_);
}

std::vector<UINT> CTestWindow::Messages(UINT first, UINT last) const {
  std::vector<UINT> ids;
  for (const RecordedMessage& m : log_) {
    if (m.message >= first && m.message <= last) ids.push_back(m.message);
  }
  return ids;
}

LRESULT CALLBACK CTestWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    auto* self = static_cast<CTestWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    const std::lock_guard lock(windowsMutex);
    windows[hwnd] = self;
  }
  CTestWindow* self = Find(hwnd);
  // Messages that arrive before WM_CREATE have no entry yet and pass through unlogged. Find has
  // released the mutex by now, so an answer may create or destroy windows without deadlocking.
  if (!self) return DefWindowProcA(hwnd, message, wParam, lParam);
  self->log_.push_back(RecordedMessage{hwnd, message, wParam, lParam});
  if (self->answer_) {
    if (const std::optional<LRESULT> result = self->answer_(hwnd, message, wParam, lParam)) return *result;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void DrainQueue() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}
