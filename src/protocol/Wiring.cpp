#include "protocol/Wiring.h"

#include "protocol/ProtocolServices.h"
#include "protocol/WardrobePetLink.h"

void InstallProtocolWiring() {
  InstallExchangeServices();
  InstallGuideLink();
  InstallRestartTest();
  InstallWardrobePetLink();
}
