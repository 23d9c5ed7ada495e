// The display modes of the desktop in place of the Win32 EnumDisplaySettings and
// ChangeDisplaySettings calls. The desktop here is a recorded mode rather than a monitor, and
// it is the one desktop of the whole layer: the screen device context (GetDeviceCaps), the
// screen metrics, the Direct3D adapter's display mode and the full-screen decision of the SDL
// backend all read it. Changing the mode records the new one; the monitor keeps its own, and a
// WS_POPUP window that covers the whole recorded desktop is shown by SDL as a borderless
// window filling the monitor with its frames scaled to it. The recorded desktop starts at the
// monitor's mode with SDL and at 1024 x 768, 32 bits, 60 Hz headless; the list of modes holds
// the usual sizes at 16 and 32 bits and 60, 75 and 85 Hz, plus the starting mode. Tests can
// replace the list and the starting mode.
#pragma once

#include <vector>

#include "platform/Types.h"

constexpr DWORD DM_BITSPERPEL = 0x00040000;
constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;
constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;

constexpr DWORD ENUM_CURRENT_SETTINGS = 0xFFFFFFFF;

constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_FAILED = -1;
constexpr LONG DISP_CHANGE_BADMODE = -2;

// The fields of the Win32 record that the client reads and writes.
struct DEVMODEA {
  WORD dmSize;
  DWORD dmFields;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmDisplayFrequency;
};

// Mode `modeNum` of the list (or the current mode for ENUM_CURRENT_SETTINGS); FALSE past the
// end. `deviceName` must be null (the one display).
BOOL EnumDisplaySettingsA(LPCSTR deviceName, DWORD modeNum, DEVMODEA* mode);

// Switches to the listed mode that matches the fields named in `dmFields` (fields not named
// keep their current value); null restores the starting mode. `flags` is not used.
LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);

namespace platform {

struct DisplayMode {
  DWORD width;
  DWORD height;
  DWORD bitsPerPixel;
  DWORD refreshRate;
};

DisplayMode CurrentDisplayMode();

// Replaces the list of modes and the starting mode (which becomes current). An empty list
// puts the original list and starting mode back.
void SetDisplayModes(const std::vector<DisplayMode>& modes, const DisplayMode& start);

// Makes the next `count` mode changes fail with DISP_CHANGE_FAILED.
void FailDisplayChanges(int count);

// Whether a top-level window of this style and rectangle (screen coordinates) is the
// full-screen kind: a pop-up without a caption exactly covering the recorded desktop.
bool CoversDesktop(DWORD style, const RECT& rect);

}  // namespace platform
