// The own-character helper's drawing of another player's name, kept apart from the helper's
// class so that the windows that draw names need not see the whole helper.
#pragma once

#include "platform/Types.h"

class CControl;

namespace selfhelper {

// A player's name at a point of the control (a screen point without one), in the palette
// colour and outline of a text kind, cut before the character that would pass the width;
// answers the player's messenger status bits (CSelfHelper::TranslateStatus).
DWORD DrawName(CControl* control, int x, int y, int width, const char* name, int textKind, DWORD status);

}  // namespace selfhelper
