/*
 * Holds the one hook table, built when first asked for.
 */
#include "items/PetWardrobeHooks.h"

PetWardrobeHooksTable& PetWardrobeHooks() {
  static PetWardrobeHooksTable table;
  return table;
}
MAKE_HOOK_TABLE_AT_START(PetWardrobeHooks)
