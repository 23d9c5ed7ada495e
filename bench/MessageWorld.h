// The objects a message benchmark's handlers need: the game data, both data blocks and the
// game-control object, made once per program.
#pragma once

#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"

inline void MakeMessageWorld() {
  g_pGameData = new CGameData;
  g_pSelfData = new CSelfData;
  g_pClientData = new CClientData;
  g_pGameControl = new CGameControl;
}
