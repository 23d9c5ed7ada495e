#include "items/Wiring.h"

void InstallItemsWiring() {
  InstallChatLinkPacks();
  InstallSendWnd();
  InstallSafeBox();
}
