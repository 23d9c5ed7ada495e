// What the root window asks of the arena manager: the arena state of the own character.
#include "gamedata/DataBlocks.h"
#include "gamedata/PKMgr.h"
#include "mainwnd/RootKeyServices.h"
#include "hud/Wiring.h"
#include "world/Character.h"

void InstallArenaHud() {
  RootKeyServices().isArenaState = [] {
    return g_pSelfData != nullptr && CPKMgr::IsArenaState(g_pSelfData->m_character.m_record.pkState);
  };
}
