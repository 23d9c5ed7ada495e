/*
 * Runs the housing installers one after another in fixed order.
 */
#include "housing/Wiring.h"

#include "housing/HouseLink.h"
#include "housing/HouseMagicLink.h"

void InstallHousingWiring() {
  InstallHouseLink();
  InstallHouseMagicLink();
  InstallHouseWorldView();
  InstallFlyEffectFrame();
}
