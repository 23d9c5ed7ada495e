#include "protocol/Wiring.h"

#include "protocol/ProtocolServices.h"
#include "protocol/SocialLinks.h"

void InstallProtocolWiring() {
  InstallAssTipLink();
  InstallAutoPlayLink();
  InstallExchangeServices();
  InstallGuideLink();
  InstallGuildLink();
  InstallRestartTest();
  InstallMagicLink();
  InstallPetSkillTable();
  InstallSocialFormsLink();
  InstallWebPageLink();
}
