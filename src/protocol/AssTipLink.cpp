// The server's system notices reach the assistant's notice queue.
#include "protocol/ProtocolServices.h"
#include "quests/AssTipMgr.h"
#include "protocol/Wiring.h"

void InstallAssTipLink() {
  ProtocolServices& services = GetProtocolServices();
  services.assTipCount = [] { return static_cast<int>(g_AssTipMgr.GetCount()); };
  services.assTipPush = [](int kind, const char* text) { g_AssTipMgr.PushAssTip(kind, text); };
}
