#include "platform/SdlDisplayTime.h"

// Kept apart: the X headers behind SDL_syswm.h define names (None, Bool, Status) that the rest
// of the backend must not see.
#include <SDL_syswm.h>

namespace platform::win32 {

void EnableDisplayEvents() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

std::optional<std::uint32_t> ButtonPressTime(const SDL_Event& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (event.type == SDL_SYSWMEVENT && event.syswm.msg != nullptr && event.syswm.msg->subsystem == SDL_SYSWM_X11) {
    const XEvent& raw = event.syswm.msg->msg.x11.event;
    if (raw.type == ButtonPress) return static_cast<std::uint32_t>(raw.xbutton.time);
  }
#else
  (void)event;
#endif
  return std::nullopt;
}

}  // namespace platform::win32
