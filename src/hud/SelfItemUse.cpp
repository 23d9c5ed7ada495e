/*
 * Passes an item use to the installed handler if there is one, otherwise to the own player's
 * helper; with neither, nothing happens.
 */
#include "hud/SelfItemUse.h"

#include <utility>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "world/SelfHelper.h"

namespace {

SelfItemUser& User() {
  static SelfItemUser user;
  return user;
}

}  // namespace

void SetSelfItemUser(SelfItemUser user) { User() = std::move(user); }

void UseSelfItem(DWORD id) {
  TRACE_SCOPE("UseSelfItem");
  if (User())
    User()(id);
  else if (g_pSelfData != nullptr)
    g_pSelfData->m_helper.UseItem(id);
}
