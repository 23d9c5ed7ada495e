// What the skill book and the pet skill table ask of the floors above them: the root window's
// commands, the message boxes, the current pet, the pet bag's fill, and the map grid and mouse
// tile of the world view. The owners install the slots at start-up; a slot nobody filled
// answers "nothing there" and names itself once in the debugger output.
#pragma once

#include "core/Hook.h"
#include "platform/Types.h"

class CGoodRecord;

struct SkillServicesTable {
  // The root window's Msg (refresh commands 1301, 1305, 1306, the panel light 2056).
  Hook<void(int id, WPARAM wParam, LPARAM lParam)> rootMsg{"skill.rootMsg"};
  // Closes the open message boxes, then shows the text as a simple alert.
  Hook<void(const char* text)> alert{"skill.alert"};
  // The current pet's record (FindCurPet), null when no pet is out.
  Hook<CGoodRecord*()> currentPet{"skill.currentPet"};
  // The goods that fill the pet bag (in pack type 2 or taken from it) and the bag's capacity.
  Hook<bool(int& count, int& capacity)> petBagFill{"skill.petBagFill"};
  // The world view: a blocked map cell, and the tile under the mouse.
  Hook<bool(int x, int y)> isBlocked{"skill.isBlocked"};
  Hook<POINT()> mouseTile{"skill.mouseTile"};
};

// The one table of the process.
SkillServicesTable& SkillServices();
