/*
 * Supplies a window backend that draws nothing and reports no display, so window code can run
 * without a screen. Calls about windows, pointer and painting are accepted and dropped; what keeps
 * an effect is a clipboard held in process memory and message boxes printed to stderr. Input
 * travels the other way: the Inject functions hand it straight to the Deliver functions of the
 * win32 layer, without passing through the backend object.
 */
#include "platform/HeadlessBackend.h"

#include <cstdio>
#include <mutex>

#include "platform/Win32Input.h"

namespace platform::win32 {
namespace {

struct HeadlessDesktop {
  std::mutex mutex;
  std::string clipboard;  // UTF-8; empty when it holds no text
};

// Allocated on first use and never deleted, so the mutex and the clipboard stay usable while other
// static objects are destroyed at exit.
HeadlessDesktop& Desktop() {
  static auto* desktop = new HeadlessDesktop;
  return *desktop;
}

class HeadlessBackend final : public Backend {
 public:
  bool HasDisplay() const override { return false; }
  void PumpEvents() override {}
  void WindowCreated(HWND, const RECT&, DWORD, const std::string&) override {}
  void WindowStyle(HWND, DWORD) override {}
  void WindowGeometry(HWND, const RECT&) override {}
  void WindowShown(HWND, bool, bool) override {}
  void WindowTitle(HWND, const std::string&) override {}
  void WindowDestroyed(HWND) override {}
  void Present(HWND, const std::uint32_t*, int, int, const RECT&) override {}
  void SetPointerVisible(bool) override {}
  void WarpPointer(int, int) override {}
  void SetMouseCapture(bool) override {}
  void SetTextInput(bool) override {}
  void Flash(HWND) override {}
  void Raise(HWND) override {}

  std::optional<DisplayMode> HostDesktopMode() const override { return std::nullopt; }

  void SetClipboardText(const std::string& utf8) override {
    const std::lock_guard lock(Desktop().mutex);
    Desktop().clipboard = utf8;
  }

  // An empty clipboard reads as no text, so storing an empty string has the same effect as
  // clearing it. The copy is made while the lock is still held.
  std::optional<std::string> GetClipboardText() override {
    const std::lock_guard lock(Desktop().mutex);
    if (Desktop().clipboard.empty()) return std::nullopt;
    return Desktop().clipboard;
  }

  // Returns without waiting for input: Yes for a Yes/No box, OK for any other button set.
  int ShowMessageBox(const std::string& caption, const std::string& text, UINT buttons) override {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return buttons == MB_YESNO ? IDYES : IDOK;
  }

  bool RunDialog(CDialogModel&, const CDialogFont&, std::optional<std::pair<int, int>>) override { return false; }
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace platform::win32

namespace platform {

void InjectMouseMove(HWND window, int x, int y) { win32::DeliverMouseMove(window, x, y); }

void InjectMouseButton(HWND window, BYTE button, bool down, int x, int y, bool doubleClick) {
  win32::DeliverMouseButton(window, button, down, x, y, doubleClick);
}

void InjectMouseWheel(HWND window, int steps, int x, int y) { win32::DeliverMouseWheel(window, steps, x, y); }

void InjectKey(HWND window, BYTE virtualKey, bool down) { win32::DeliverKey(window, virtualKey, down, false); }

void InjectText(HWND window, std::u8string_view utf8) {
  win32::DeliverText(window, std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

void InjectClose(HWND window) { win32::DeliverClose(window); }

void InjectQuit(HWND window) { win32::DeliverQuit(window); }

void InjectFocus(HWND window, bool gained) { win32::DeliverActivation(window, gained, nullptr); }

}  // namespace platform
