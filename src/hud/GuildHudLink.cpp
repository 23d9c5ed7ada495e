// The head-up display's guild menu asks the own guild's model whether it is empty, asks the
// server for the whole guild picture (sub-type 100) and for the guild ranking.
#include "gamedata/DataBlocks.h"
#include "hud/GuildHudLink.h"
#include "hud/HudHooks.h"
#include "net/GameControl.h"

namespace {

constexpr WORD kWholePicture = 100;

}  // namespace

void InstallGuildHudHooks() {
  HudHooks& hooks = GetHudHooks();
  hooks.guildListEmpty = [] { return g_pSelfData == nullptr || g_pSelfData->m_guildMgr.groups.empty(); };
  hooks.sendGuildInfo = [] {
    if (g_pGameControl == nullptr) return;
    MsgHeader header{};
    header.at6 = kWholePicture;
    g_pGameControl->SEND_Guild(header, nullptr, 0);
  };
  hooks.sendGuildRanking = [](int page) {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_ASSNRANK_Info(page);
  };
}
