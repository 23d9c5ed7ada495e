// Popup menus of the in-game windows: items are published through the menu manager at the
// root's pointer and the root opens the menu window (command 526 with 1).
#pragma once

#include <vector>

#include "ui/MenuManager.h"

// An item sending (command, value, object) to the root window.
MenuItem HudMenuItem(int command, int value, void* object, const char* text);
// Publishes the items at the pointer, opening downward and taking the focus, and opens the
// menu with `extra` as the opening command's object.
void OpenHudMenu(const std::vector<MenuItem>& items, LPARAM extra);
