#include "items/Wiring.h"

void InstallItemsWiring() {
  InstallEnhance();
  InstallChatLinkPacks();
  InstallSendWnd();
  InstallSafeBox();
  InstallShopTotals();
}
