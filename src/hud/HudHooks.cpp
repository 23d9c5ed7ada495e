#include "hud/HudHooks.h"

HudHooks& GetHudHooks() {
  static HudHooks hooks;
  return hooks;
}
