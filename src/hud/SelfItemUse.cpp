#include "hud/SelfItemUse.h"

#include <utility>

#include "core/FatalError.h"
#include "core/Trace.h"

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
  else
    DebugPrintf("UseSelfItem: no item use is installed\n");
}
