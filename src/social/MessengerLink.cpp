// What the messenger bridge answers the message handlers and the own-character helper's menus:
// the service refresh after the own record arrives, the friend-group edits while logged in,
// whether another in-server friend may be asked for, and the messenger's name menu, which
// offers nothing without the messenger service (the caller's own menu stays).
#include "core/Trace.h"
#include "platform/Time.h"
#include "protocol/ProtocolServices.h"
#include "social/KeboVorel.h"
#include "social/SocialServices.h"
#include "world/WorldServices.h"

void InstallMessengerLinkSlots() {
  TRACE_SCOPE("InstallMessengerLinkSlots");
  ProtocolServices& protocol = GetProtocolServices();
  protocol.keboRefreshService = [] { g_KeboVorel.RefreshService(GetTickCount()); };
  protocol.keboOpFriendGroup = [](int operation, const char* name, const char* newName) {
    g_KeboVorel.KEBO_opFriendGroup(operation, name, newName);
  };
  WorldServices& world = GetWorldServices();
  world.keboCanAddFriend = [] { return g_KeboVorel.CanAddFriend(); };
  world.keboNameMenu = [](int, const char*, int, int) { g_KeboVorel.ContextMenu(); };
}
