// The panel's air-haven button and the visit command open and close the overlay framework's
// scene for a character name, with the game's callback object.
#include "events/OVKCallBack.h"
#include "events/OVKMgr.h"
#include "hud/HudHooks.h"
#include "hud/Wiring.h"

void InstallOverlayHooks() {
  HudHooks& hooks = GetHudHooks();
  hooks.isAirHavenOpen = [] { return COVKMgr::GetSingleton()->IsAirHavenOpen(); };
  hooks.openAirHaven = [](const char* name) { COVKMgr::GetSingleton()->OpenAirHaven(COVKCallBack::Instance(), name); };
  hooks.closeAirHaven = [] { COVKMgr::GetSingleton()->CloseAirHaven(); };
}
