#include "gamedata/SkillServices.h"

SkillServicesTable& SkillServices() {
  static SkillServicesTable table;
  return table;
}
