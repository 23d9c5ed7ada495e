// The in-game windows' one way to the root window: a command delivered at once, nothing while
// there is no root.
#pragma once

#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "ui/MainWin.h"

inline void HudRootMsg(int code, WPARAM first, LPARAM second) {
  if (g_pControl != nullptr) g_pControl->Msg(code, first, second);
}

// A command for the root window at its next frame (the own-player helper's frame messages).
inline void HudFrameMsg(int code, WPARAM first, LPARAM second) {
  if (g_pSelfData != nullptr) g_pSelfData->m_helper.PushFrameMsg(code, first, second, nullptr);
}

// The number of members of the own team (0 without a team or game data).
inline int OwnTeamSize() {
  return g_pGameData != nullptr ? static_cast<int>(g_pGameData->m_simpleData.m_teamMembers.size()) : 0;
}
