// One entry of the shared pop-up menu, filled in one step: the command posted when it is
// chosen with its two values, and the caption, cut on a character boundary so that a double-
// byte character is never split by the 20-byte field.
#pragma once

#include "ui/MenuManager.h"

class CPopupMenuItem : public MenuItem {
 public:
  CPopupMenuItem(int command, int value, void* object, const char* caption);
};
