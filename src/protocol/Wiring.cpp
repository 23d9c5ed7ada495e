/*
 * Runs the folder's install functions one after another, so that a single call fills their hooks.
 */
#include "protocol/Wiring.h"

#include "protocol/WardrobePetLink.h"

void InstallProtocolWiring() {
  InstallSideAnswers();
  InstallExchangeAnswers();
  InstallLoginAnswers();
  InstallSocialAnswers();
  InstallExchangeServices();
  InstallGuideLink();
  InstallRestartTest();
  InstallWardrobePetLink();
}
