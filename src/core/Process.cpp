/*
 * Defines the process-wide globals, null or zero until they are set.
 */
#include "core/Process.h"

HINSTANCE g_hInstance = nullptr;
HWND g_hMainWnd = nullptr;
POINT g_ptMainClientOrigin{};
