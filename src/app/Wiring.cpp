/*
 * Installs the app's session objects first, then the chat root link.
 */
#include "app/Wiring.h"

#include "app/SessionObjects.h"

void InstallAppWiring() {
  InstallSessionObjects();
  InstallChatRootLink();
}
