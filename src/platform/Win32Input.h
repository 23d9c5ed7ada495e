// Internal to the window layer: input turned into window messages the way the original system
// delivers them (hit test and cursor query before a pointer message, key-state bits in mouse
// messages, WM_CHAR after a key press, one WM_CHAR per GBK byte of entered text). The SDL
// backend and the headless test API both deliver through these functions, on the window's
// thread. Pointer coordinates are the window's client coordinates.
#pragma once

#include <string_view>

#include "platform/Win32.h"

namespace platform::win32 {

void DeliverMouseMove(HWND window, int x, int y);
void DeliverMouseButton(HWND window, BYTE button, bool down, int x, int y, bool doubleClick);
void DeliverMouseWheel(HWND window, int steps, int x, int y);
// `virtualKey` may name a side (VK_LSHIFT...); messages carry the generic key.
void DeliverKey(HWND window, BYTE virtualKey, bool down, bool repeat);
void DeliverText(HWND window, std::string_view utf8);
// The close box: the window hears SC_CLOSE and may keep itself open.
void DeliverClose(HWND window);
// The process is asked to end (a signal): the window hears WM_CLOSE, past its close box.
void DeliverQuit(HWND window);
// `other` is the window losing (active) or gaining (inactive) activation, null for another
// application; the focus leaves the process only with a null `other`.
void DeliverActivation(HWND window, bool active, HWND other);
// The desktop moved, resized, minimised or restored a window.
void DeliverMoved(HWND window, int x, int y);
void DeliverResized(HWND window, int width, int height);
void DeliverMinimised(HWND window, bool minimised);

// A button released outside our windows sends no message; the backend corrects the button
// state from the desktop's (no messages are posted) so that GetKeyState tells the truth.
bool AnyMouseButtonDown();
void SyncMouseButtons(bool left, bool right, bool middle);

// Whether the active keyboard layout wants the host input method.
bool TextInputWanted();

}  // namespace platform::win32
