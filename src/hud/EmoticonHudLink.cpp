// The face window's timed emoticons: the player holds the key of an emoticon while the
// server's last block list names it, whether its time has run out or not.
#include "gamedata/DataBlocks.h"
#include "hud/HudHooks.h"
#include "hud/Wiring.h"

void InstallEmoticonHud() {
  GetHudHooks().ownsEmoticon = [](int index) {
    return g_pClientData != nullptr && g_pClientData->m_blockData.FindBlock(index) != nullptr;
  };
}
