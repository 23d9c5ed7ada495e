// The overlay framework as the root window reaches it: its drawing, pointer and log-out.
#include "events/OVKMgr.h"
#include "mainwnd/MainWnd.h"
#include "events/Wiring.h"

void InstallOverlayLink() {
  RootServices& root = GetRootServices();
  root.overlayRender = [] { COVKMgr::GetSingleton()->Render(); };
  root.overlayOpen = [] { return COVKMgr::GetSingleton()->IsAirHavenOpen(); };
  root.overlayClose = [] { COVKMgr::GetSingleton()->CloseAirHaven(); };
}
