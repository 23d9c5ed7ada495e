#include "world/Wiring.h"

void InstallWorldWiring() {
  InstallPackageUpdate();
  InstallAutoPlay();
  InstallOwnValueHook();
  InstallCacheSlots();
  InstallWalker();
  InstallMagicServices();
  InstallRootKeyLink();
  InstallServerTimeSlot();
  InstallMarbleSlots();
  InstallLookupSlots();
  InstallMenuLinks();
  InstallSkillLink();
  InstallTalkWorldLink();
  InstallAutoPick();
}
