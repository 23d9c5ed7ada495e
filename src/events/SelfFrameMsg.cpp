/*
 * Passes window commands to the own character's queue, in the order given.
 */
#include "events/SelfFrameMsg.h"

#include "gamedata/DataBlocks.h"
#include "world/SelfHelper.h"

void SelfFrameMsg(int id, WPARAM first, LPARAM second) {
  if (g_pSelfData != nullptr) g_pSelfData->m_helper.PushFrameMsg(id, first, second, nullptr);
}
