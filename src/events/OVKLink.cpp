// The overlay framework as the rest of the client reaches it: the server's framework messages
// (871) with the game's callback object set first, its scene closed when a map is left, and
// the root window's drawing, pointer and log-out.
#include "events/OVKCallBack.h"
#include "events/OVKMgr.h"
#include "mainwnd/MainWnd.h"
#include "protocol/ProtocolServices.h"
#include "events/Wiring.h"

void InstallOverlayLink() {
  ProtocolServices& services = GetProtocolServices();
  services.closeAirHaven = [] { COVKMgr::GetSingleton()->CloseAirHaven(); };
  services.ovkRecv = [](const char* message, int length) {
    COVKMgr* manager = COVKMgr::GetSingleton();
    manager->SetOVKCallBack(COVKCallBack::Instance());
    manager->Recv(message, length);
  };
  RootServices& root = GetRootServices();
  root.overlayRender = [] { COVKMgr::GetSingleton()->Render(); };
  root.overlayOpen = [] { return COVKMgr::GetSingleton()->IsAirHavenOpen(); };
  root.overlayClose = [] { COVKMgr::GetSingleton()->CloseAirHaven(); };
}
