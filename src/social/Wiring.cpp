/*
 * Runs the partner-link installer first, then the one for social services.
 */
#include "social/Wiring.h"

#include "social/PartnerLink.h"
#include "social/SocialServices.h"

void InstallSocialWiring() {
  InstallPartnerLink();
  InstallSocialServices();
}
