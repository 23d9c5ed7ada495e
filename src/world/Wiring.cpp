#include "world/Wiring.h"

void InstallWorldWiring() {
  InstallPackageUpdate();
  InstallOwnValueHook();
  InstallMagicServices();
  InstallRootKeyLink();
  InstallServerTimeSlot();
  InstallMarbleSlots();
  InstallLookupSlots();
  InstallMenuLinks();
  InstallSkillLink();
  InstallTalkWorldLink();
}
