/*
 * Fills the hook tables in one fixed sequence, item box answers first.
 */
#include "items/Wiring.h"

void InstallItemsWiring() {
  InstallItemBoxAnswers();
  InstallClothColorAnswer();
  InstallChatLinkPacks();
  InstallSendWnd();
  InstallSafeBox();
  InstallHeldObject();
  InstallPigMonitor();
}
