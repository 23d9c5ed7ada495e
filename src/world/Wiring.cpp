/*
 * Runs the installers one after another; a new one takes effect once called here.
 */
#include "world/Wiring.h"

void InstallWorldWiring() {
  InstallPackageUpdate();
  InstallOwnValueHook();
  InstallMagicServices();
  InstallRootKeyLink();
  InstallMarbleSlots();
  InstallOwnHelperLinks();
  InstallMenuLinks();
  InstallSkillLink();
  InstallTalkWorldLink();
}
