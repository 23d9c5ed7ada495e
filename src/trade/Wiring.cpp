/*
 * Runs the three trade installers in a fixed order.
 */
#include "trade/Wiring.h"

#include "trade/MallServices.h"

void InstallTradeWiring() {
  InstallMallServices();
  InstallMarketPack();
  InstallTradeWnd();
}
