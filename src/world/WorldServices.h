// What the world view asks of the head-up display above it: its overlay and the pet monitor's
// casting state. The HUD fills these slots when it is installed at start-up; an empty slot
// skips the call (and answers the slot type's empty value).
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
