/*
 * Runs the log-in stage's two installers, passcode answers before the challenge.
 */
#include "login/Wiring.h"

void InstallLoginWiring() {
  InstallPasscodeAnswers();
  InstallChallenge();
}
