/*
 * Keeps one process-wide desktop record, made of a mode list, a starting mode, a current mode and
 * a count of forced failures, and answers the Win32 display calls from it. Enumeration reads the
 * list or the current mode, and a change succeeds only if the resulting mode is in the list. Each
 * entry point takes the record's lock for its whole body, so a mode is never seen half changed.
 */
#include "platform/d3d/DisplaySettings.h"

#include <mutex>


namespace {

using platform::DisplayMode;

std::vector<DisplayMode> BuiltInModes() {
  std::vector<DisplayMode> modes;
  // Gives 5 sizes x 2 depths x 3 rates = 30 modes with the rate varying fastest: index 0 is 640 x
  // 480, 16 bits, 60 Hz and index 3 is the same size at 32 bits.
  const DWORD sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};
  for (const auto& size : sizes)
    for (DWORD bits : {16u, 32u})
      for (DWORD rate : {60u, 75u, 85u}) modes.push_back(DisplayMode{size[0], size[1], bits, rate});
  return modes;
}

constexpr DisplayMode kStartMode{1024, 768, 32, 60};

struct Display {
  std::mutex lock;
  std::vector<DisplayMode> modes = BuiltInModes();
  DisplayMode start = kStartMode;
  DisplayMode current = kStartMode;
  int failures = 0;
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
  // Has to precede the range test, because this value is larger than any real index and would be
  // refused as past the end.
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
  // Checked before the argument, so restoring the starting mode with null can be made to fail as
  // well.
  if (display.failures > 0) {
    --display.failures;
    return DISP_CHANGE_FAILED;
  }
  if (!mode) {
    display.current = display.start;
    return DISP_CHANGE_SUCCESSFUL;
  }
  // Starts from the current mode so that unnamed fields keep their values. From 1024 x 768, 32
  // bits, 60 Hz, a request naming only 800 x 600 looks for 800 x 600, 32 bits, 60 Hz.
  DisplayMode wanted = display.current;
  if (mode->dmFields & DM_BITSPERPEL) wanted.bitsPerPixel = mode->dmBitsPerPel;
  if (mode->dmFields & DM_PELSWIDTH) wanted.width = mode->dmPelsWidth;
  if (mode->dmFields & DM_PELSHEIGHT) wanted.height = mode->dmPelsHeight;
  if (mode->dmFields & DM_DISPLAYFREQUENCY) wanted.refreshRate = mode->dmDisplayFrequency;
  for (const DisplayMode& m : display.modes) {
    if (m.width == wanted.width && m.height == wanted.height && m.bitsPerPixel == wanted.bitsPerPixel &&
        m.refreshRate == wanted.refreshRate) {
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
  // With an empty list `start` is ignored too, and pending failures are dropped in either case.
  display.modes = modes.empty() ? BuiltInModes() : modes;
  display.start = modes.empty() ? kStartMode : start;
  display.current = display.start;
  display.failures = 0;
}

void FailDisplayChanges(int count) {
  Display& display = TheDisplay();
  std::lock_guard guard(display.lock);
  display.failures = count;
}

}  // namespace platform
