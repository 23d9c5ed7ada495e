/*
 * Holds the one hook table, built on first use.
 */
#include "hud/HudHooks.h"

HudHooks& GetHudHooks() {
  static HudHooks hooks;
  return hooks;
}
MAKE_HOOK_TABLE_AT_START(GetHudHooks)
