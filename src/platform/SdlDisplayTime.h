// Internal to the SDL backend: the times the display server stamps on input, which SDL's own
// events leave out (they carry the time SDL read them).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace platform::win32 {

// Asks SDL to report the display's raw events, which carry those times.
void EnableDisplayEvents();

// The display's time of a mouse button press reported by such a raw event; nothing for any
// other event.
std::optional<std::uint32_t> ButtonPressTime(const SDL_Event& event);

}  // namespace platform::win32
