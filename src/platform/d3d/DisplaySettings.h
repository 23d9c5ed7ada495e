// The display modes of the desktop in place of the Win32 EnumDisplaySettings and
// ChangeDisplaySettings calls. The desktop here is a recorded mode rather than a monitor:
// changing it records the new mode (the window layer shows a full-screen window over it) and
// the Direct3D adapter reports it as its display mode. The list of modes and the starting
// mode (1024 x 768, 32 bits, 60 Hz) can be replaced by tests.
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
// puts the built-in one back.
void SetDisplayModes(const std::vector<DisplayMode>& modes, const DisplayMode& start);

// Makes the next `count` mode changes fail with DISP_CHANGE_FAILED.
void FailDisplayChanges(int count);

}  // namespace platform
