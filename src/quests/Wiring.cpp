#include "quests/Wiring.h"

void InstallQuestsWiring() {
  InstallActivityWnd();
  InstallEditPopWnd();
  InstallLinkedPages();
  InstallJumpItemWnd();
  InstallMailInfoWnd();
  InstallMarkWnd();
  InstallMissionWndCalls();
  InstallPlaceStep();
  InstallNpcWndCalls();
  InstallRichHooks();
}
