// Facts of the running process that every floor may read: the program instance, the main game
// window and where its client area stands on the screen. The application sets them at
// start-up and as the window moves.
#pragma once

#include "platform/Types.h"

extern HINSTANCE g_hInstance;
extern HWND g_hMainWnd;
extern POINT g_ptMainClientOrigin;  // screen position of the main window's client area
