// The pig store as the message handlers reach it: a map change switches the monitor's
// warnings on again.
#include "protocol/ProtocolServices.h"
#include "world/PigState.h"
#include "protocol/Wiring.h"

void InstallPigLink() {
  GetProtocolServices().setPigMonitorFlags = [] { GetPigState().SetWarnings(); };
}
