#include "quests/Wiring.h"

void InstallQuestsWiring() {
  InstallActivityBulletinWndsHooks();
  InstallActivityWnd();
  InstallEditPopWnd();
  InstallLinkedPages();
  InstallJumpItemWnd();
  InstallMailInfoWnd();
  InstallMarkWnd();
  InstallMissionWndCalls();
  InstallGuideQuestion();
  InstallPlaceStep();
  InstallNpcWndCalls();
  InstallRichHooks();
}
