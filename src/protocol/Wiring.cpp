#include "protocol/Wiring.h"

#include "protocol/ArenaLink.h"
#include "protocol/ProtocolServices.h"
#include "protocol/SocialLinks.h"

void InstallProtocolWiring() {
  InstallArenaLink();
  InstallAssTipLink();
  InstallAutoPlayLink();
  InstallExchangeServices();
  InstallGardenLink();
  InstallGuideLink();
  InstallGuildLink();
  InstallImportHelpLink();
  InstallRestartTest();
  InstallMagicLink();
  InstallPetSkillTable();
  InstallPigLink();
  InstallSocialFormsLink();
  InstallWebPageLink();
}
