// The pig's record reaches the pig state, and a refresh of the pig data resets it.
#include "protocol/ProtocolServices.h"
#include "world/PigState.h"
#include "protocol/Wiring.h"

void InstallAutoPlayLink() {
  ProtocolServices& services = GetProtocolServices();
  services.setPigData = [](const BYTE* data, std::size_t length) { GetPigState().SetPigData(data, length); };
  services.refreshPigData = [] { GetPigState().Reset(); };
}
