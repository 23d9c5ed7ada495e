#include "login/Wiring.h"

void InstallLoginWiring() {
  InstallChallenge();
}
