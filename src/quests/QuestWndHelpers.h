// What the quest windows share: the root window command that toggles the gift forms, the width
// of a single-byte character of the 12-pixel font, and reading a game setting as a text.
#pragma once

#include <string>

#include "platform/Types.h"
#include "ui/MainWin.h"

namespace questwnd {

// The root window command that opens and closes the gift forms (the egg, mail and activity
// forms); its word tells which.
constexpr int kCmdGiftForms = 834;

// How far a single-byte character of the 12-pixel font advances.
constexpr int kCharWidth = 6;
// The help pages of the side windows stop drawing here, clear of the buttons below them.
constexpr int kHelpPageLastY = 260;

// The game setting of a key (at most 255 bytes); empty when it is not set.
std::string Setting(const char* key);

}  // namespace questwnd
