// The held state of keys as the system reports it. The input queue answers its modifier
// questions from here, and the toolkit, which stands below the queue, asks here directly.
#pragma once

#include "platform/Win32.h"

// True while the system reports the key held (the high bit of its key state); only the low
// 8 bits of the virtual key count.
inline bool IsKeyDown(int virtualKey) { return (GetKeyState(virtualKey & 0xFF) & 0x8000) != 0; }
inline bool IsShiftDown() { return IsKeyDown(VK_SHIFT); }
inline bool IsCtrlDown() { return IsKeyDown(VK_CONTROL); }
inline bool IsAltDown() { return IsKeyDown(VK_MENU); }
