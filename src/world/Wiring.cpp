#include "world/Wiring.h"

void InstallWorldWiring() {
  InstallPackageUpdate();
  InstallOwnValueHook();
  InstallMagicServices();
  InstallRootKeyLink();
  InstallMarbleSlots();
  InstallMenuLinks();
  InstallSkillLink();
  InstallTalkWorldLink();
}
