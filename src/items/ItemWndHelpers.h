// Small helpers the pet, wardrobe and inspection windows share: a command to the root window,
// the pointer in a window's coordinates and a number formatted into a text.
#pragma once

#include <string>

#include "platform/Types.h"
#include "ui/MainWin.h"

class CControl;
class CCtrlButtonS;

namespace itemwnd {

// Sends a command to the root window (nothing without one).
// The pointer relative to the window; (-1, -1) without a root window.
POINT Pointer(const CControl& window);
// One number through a printf format.
std::string Number(const char* format, int value);
// The colour of a text kind.
DWORD TextColour(int kind);
// The dark rim (outline flag) of a text kind: 1 when its letters are drawn outlined.
BYTE TextRim(int kind);
// Shows and enables a button, or hides and disables it (nothing without a button).
void ShowButton(CCtrlButtonS* button, bool on);

}  // namespace itemwnd
