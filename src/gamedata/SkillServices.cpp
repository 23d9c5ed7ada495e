/*
 * Builds the hook table on first call, so static initialisers can use it.
 */
#include "gamedata/SkillServices.h"

SkillServicesTable& SkillServices() {
  static SkillServicesTable table;
  return table;
}
MAKE_HOOK_TABLE_AT_START(SkillServices)
