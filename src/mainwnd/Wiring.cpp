/*
 * Wires the main window by installing the talk services' rootMsg callback.
 */
#include "mainwnd/Wiring.h"

void InstallMainWndWiring() {
  InstallRootLink();
}
