/*
 * Keeps a recorded desktop mode that programs can list, read and change without the monitor being
 * switched. The record starts from the host's mode, and a change is accepted only if it matches an
 * entry in the mode list exactly. One lock guards the list, the current mode and a count of forced
 * failures, which tests can replace. Screen metrics and the full-screen check read the same
 * record, so they agree with the last accepted change.
 */
#include "platform/Win32DisplayModes.h"

#include <algorithm>
#include <mutex>

#include "platform/Win32Backend.h"

namespace {

using platform::DisplayMode;

constexpr DisplayMode kHeadlessStart{1024, 768, 32, 60};

bool SameMode(const DisplayMode& a, const DisplayMode& b) {
  return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel &&
         a.refreshRate == b.refreshRate;
}

// The usual sizes at 16 and 32 bits and 60, 75 and 85 Hz, and the starting mode.
std::vector<DisplayMode> OriginalModes(const DisplayMode& start) {
  std::vector<DisplayMode> modes;
  const DWORD sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};
  for (const auto& size : sizes)
    for (DWORD bits : {16u, 32u})
      for (DWORD rate : {60u, 75u, 85u}) modes.push_back(DisplayMode{size[0], size[1], bits, rate});
  // The table gives 5 x 2 x 3 = 30 modes. A start such as 1920x1080 at 32 bits and 60 Hz is added
  // as index 30, so it can be asked for again; one already listed is not repeated.
  if (std::none_of(modes.begin(), modes.end(), [&](const DisplayMode& m) { return SameMode(m, start); }))
    modes.push_back(start);
  return modes;
}

struct Display {
  std::mutex lock;
  // Must stay declared before the modes and start, which are initialised from it. SetDisplayModes
  // goes back to it when given an empty list.
  DisplayMode original;
  std::vector<DisplayMode> modes;
  DisplayMode start;
  DisplayMode current;
  int failures = 0;

  Display()
      : original(platform::win32::CurrentBackend().HostDesktopMode().value_or(kHeadlessStart)),
        modes(OriginalModes(original)),
        start(original),
        current(original) {}
};

Display& TheDisplay() {
  static Display display;
  return display;
}

void Fill(DEVMODEA* out, const DisplayMode& mode) {
  *out = DEVMODEA{sizeof(DEVMODEA), DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY,
                  mode.bitsPerPixel, mode.width, mode.height, mode.refreshRate};
}

}  // namespace

BOOL EnumDisplaySettingsA(LPCSTR deviceName, DWORD modeNum, DEVMODEA* mode) {
  if (deviceName || !mode) return FALSE;
  Display& display = TheDisplay();
  std::lock_guard guard(display.lock);
  // Tested before the range check, because this value is the largest DWORD and would fail it.
  if (modeNum == ENUM_CURRENT_SETTINGS) {
    Fill(mode, display.current);
    return TRUE;
  }
  if (modeNum >= display.modes.size()) return FALSE;
  Fill(mode, display.modes[modeNum]);
  return TRUE;
}

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD) {
  Display& display = TheDisplay();
  std::lock_guard guard(display.lock);
  // Forced failures are used up before the request is looked at, so even a reset with a null mode
  // fails.
  if (display.failures > 0) {
    --display.failures;
    return DISP_CHANGE_FAILED;
  }
  if (!mode) {
    display.current = display.start;
    return DISP_CHANGE_SUCCESSFUL;
  }
  // Fields not flagged keep their current values: from 1024x768 at 32 bits and 60 Hz, asking only
  // for 800x600 looks for 800x600 at 32 bits and 60 Hz.
  DisplayMode wanted = display.current;
  if (mode->dmFields & DM_BITSPERPEL) wanted.bitsPerPixel = mode->dmBitsPerPel;
  if (mode->dmFields & DM_PELSWIDTH) wanted.width = mode->dmPelsWidth;
  if (mode->dmFields & DM_PELSHEIGHT) wanted.height = mode->dmPelsHeight;
  if (mode->dmFields & DM_DISPLAYFREQUENCY) wanted.refreshRate = mode->dmDisplayFrequency;
  for (const DisplayMode& m : display.modes) {
    if (SameMode(m, wanted)) {
      display.current = wanted;
      return DISP_CHANGE_SUCCESSFUL;
    }
  }
  return DISP_CHANGE_BADMODE;
}

namespace platform {

DisplayMode CurrentDisplayMode() {
  Display& display = TheDisplay();
  std::lock_guard guard(display.lock);
  return display.current;
}

void SetDisplayModes(const std::vector<DisplayMode>& modes, const DisplayMode& start) {
  Display& display = TheDisplay();
  std::lock_guard guard(display.lock);
  // An empty list restores the built-in modes and ignores the start argument.
  display.modes = modes.empty() ? OriginalModes(display.original) : modes;
  display.start = modes.empty() ? display.original : start;
  display.current = display.start;
  display.failures = 0;
}

void FailDisplayChanges(int count) {
  Display& display = TheDisplay();
  std::lock_guard guard(display.lock);
  // Replaces the remaining count rather than adding to it; 0 ends the failures.
  display.failures = count;
}

bool CoversDesktop(DWORD style, const RECT& rect) {
  // WS_CAPTION is made of two bits, so it is compared whole: a popup with only WS_BORDER still
  // qualifies.
  if (!(style & WS_POPUP) || (style & WS_CHILD) || (style & WS_CAPTION) == WS_CAPTION) return false;
  const DisplayMode desktop = CurrentDisplayMode();
  return rect.left == 0 && rect.top == 0 && rect.right == static_cast<LONG>(desktop.width) &&
         rect.bottom == static_cast<LONG>(desktop.height);
}

}  // namespace platform
