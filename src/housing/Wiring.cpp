#include "housing/Wiring.h"

void InstallHousingWiring() {
  InstallHouseWorldView();
}
