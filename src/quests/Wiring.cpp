/*
 * Runs each installer once in a fixed order, InstallNpcTradeAnswers first and InstallRichHooks
 * last.
 */
#include "quests/Wiring.h"

void InstallQuestsWiring() {
  InstallNpcTradeAnswers();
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
