// Leaving the game empties the own guild's model.
#include "gamedata/DataBlocks.h"
#include "protocol/ProtocolServices.h"
#include "protocol/SocialLinks.h"

void InstallGuildLink() {
  ProtocolServices& services = GetProtocolServices();
  services.clearGuildMgr = [] {
    if (g_pSelfData != nullptr) g_pSelfData->m_guildMgr.Clear();
  };
}
