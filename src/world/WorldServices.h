// What the characters, the registry and the world view ask of managers that stand beside them
// on the subsystem floor or are built later: the effects, the own-character helper, the
// hands-free assistant, the messenger bridge, the wardrobe and cottage windows, the chat log
// and the request builders of the game connection. Each manager fills its slots at start-up;
// an empty slot skips the call (and answers the slot type's empty value) with one debug line
// the first time.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/Hook.h"
#include "platform/Types.h"

class CSimpleCharacter;

struct WorldServices {
  // Head-up display: its drawing over the world (the big count-down and the hint lines), after
  // the world's status lines.
  Hook<void()> drawHudOverlay{"world.drawHudOverlay"};

  // ---- What the world view's input and own steps ask ----
  // Whether a tutorial guide runs (0 the main newbie guide, 1 the house guide).
  Hook<bool(int guide)> isGuideRunning{"world.isGuideRunning"};
  // The pet monitor: the current pet casts its skill of this slot number.
  Hook<bool(int slot)> isPetSkillCasting{"world.isPetSkillCasting"};
};

// The one set of services of the process.
WorldServices& GetWorldServices();

// Calls a slot; an empty slot answers the result type's empty value.
template <typename R, typename... Params, typename... Args>
R CallWorldService(Hook<R(Params...)> WorldServices::*slot, const char* /*name*/, Args&&... args) {
  return (GetWorldServices().*slot)(std::forward<Args>(args)...);
}
