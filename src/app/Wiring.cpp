#include "app/Wiring.h"

void InstallAppWiring() {
  InstallChatRootLink();
}
