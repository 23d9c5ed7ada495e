#include "protocol/Wiring.h"

#include "protocol/ProtocolServices.h"

void InstallProtocolWiring() {
  InstallExchangeServices();
  InstallGuideLink();
  InstallRestartTest();
}
