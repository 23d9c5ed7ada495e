// Device contexts, metrics, painting, flashing, message boxes and debug output.
#include <cstdio>
#include <cstdlib>

#include "platform/BoxHandOver.h"
#include "platform/Encoding.h"
#include "platform/Win32Backend.h"
#include "platform/Win32DisplayModes.h"

using namespace platform::win32;

namespace {

// There is no GDI: every device context is this one token.
const HDC kScreenDc = reinterpret_cast<HDC>(static_cast<std::uintptr_t>(0xDC0));

}  // namespace

// A null window stands for the whole screen and gets the same token as a real one.
HDC GetDC(HWND window) { return (window == nullptr || IsWindow(window)) ? kScreenDc : nullptr; }

int ReleaseDC(HWND, HDC dc) { return dc == kScreenDc ? 1 : 0; }

// Answers come from the recorded desktop mode, not the monitor, so they follow
// ChangeDisplaySettingsA. An unknown index gives 0.
int GetDeviceCaps(HDC dc, int index) {
  if (dc != kScreenDc) return 0;
  const platform::DisplayMode desktop = platform::CurrentDisplayMode();
  switch (index) {
    case HORZRES:
      return static_cast<int>(desktop.width);
    case VERTRES:
      return static_cast<int>(desktop.height);
    case BITSPIXEL:
      return static_cast<int>(desktop.bitsPerPixel);
    case VREFRESH:
      return static_cast<int>(desktop.refreshRate);
    default:
      return 0;
  }
}

int GetSystemMetrics(int index) {
  const platform::DisplayMode desktop = platform::CurrentDisplayMode();
  switch (index) {
    case SM_CXSCREEN:
      return static_cast<int>(desktop.width);
    case SM_CYSCREEN:
      return static_cast<int>(desktop.height);
    default:
      return 0;
  }
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  if (!paint || !IsWindow(window)) return nullptr;
  *paint = PAINTSTRUCT{};
  paint->hdc = kScreenDc;
  // No update region is tracked: each paint covers the whole client rectangle.
  GetClientRect(window, &paint->rcPaint);
  return kScreenDc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) { return paint ? TRUE : FALSE; }

BOOL FlashWindowEx(const FLASHWINFO* info) {
  // The flash count and timeout are not passed on; anything but FLASHW_STOP is one request to the
  // backend.
  if (info && IsWindow(info->hwnd) && info->dwFlags != FLASHW_STOP) CurrentBackend().Flash(info->hwnd);
  return FALSE;
}

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  Backend& backend = CurrentBackend();
  // The mask keeps the button bits and drops icon and default-button bits: MB_YESNO with
  // MB_ICONQUESTION is 0x24, which leaves 4, MB_YESNO. Null texts become empty ones.
  const platform::HandedBox box{platform::GbkToUtf8(caption ? caption : ""), platform::GbkToUtf8(text ? text : ""),
                                type & 0x0F};
  // Raised on another thread, the box is shown by the display thread.
  if (const std::optional<int> answer = platform::BoxHandOver().Ask(box)) return *answer;
  // Reached when the hand-over gave no answer, so the box is shown from the calling thread.
  return backend.ShowMessageBox(box.caption, box.text, box.buttons);
}

void OutputDebugStringA(LPCSTR text) {
  // The variable is read on each call, and its mere presence turns output on, whatever its value.
  // No newline is added.
  if (!text || !std::getenv("VOREL_DEBUG")) return;
  std::fputs(platform::GbkToUtf8(text).c_str(), stderr);
}

namespace platform {

bool HasDisplay() { return CurrentBackend().HasDisplay(); }

}  // namespace platform
