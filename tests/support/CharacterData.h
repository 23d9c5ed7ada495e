// The own character's two data blocks as a test rig frees them when it is done.
#pragma once

#include "gamedata/DataBlocks.h"

inline void FreeCharacterData() {
  delete g_pClientData;
  g_pClientData = nullptr;
  delete g_pSelfData;
  g_pSelfData = nullptr;
}
