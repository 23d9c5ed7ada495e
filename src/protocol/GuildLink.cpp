// The guild messages reach the own guild's model: the guild message handler hands every guild
// message to it.
#include "gamedata/DataBlocks.h"
#include "protocol/ProtocolServices.h"
#include "protocol/SocialLinks.h"

void InstallGuildLink() {
  ProtocolServices& services = GetProtocolServices();
  services.guildMgrParse = [](const char* msg, int length) {
    if (g_pSelfData != nullptr) g_pSelfData->m_guildMgr.ParseData(msg, length);
  };
}
