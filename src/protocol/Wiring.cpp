#include "protocol/Wiring.h"

#include "protocol/ArenaLink.h"
#include "protocol/ProtocolServices.h"
#include "protocol/SocialLinks.h"

void InstallProtocolWiring() {
  InstallArenaLink();
  InstallAutoPlayLink();
  InstallExchangeServices();
  InstallGardenLink();
  InstallGuideLink();
  InstallGuildLink();
  InstallImportHelpLink();
  InstallRestartTest();
  InstallPigLink();
  InstallSocialFormsLink();
}
