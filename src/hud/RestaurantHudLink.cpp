// The head-up display's restaurant button enters the own restaurant; a visit names another
// player's.
#include "hud/HudHooks.h"
#include "restaurant/RestaurantData.h"
#include "hud/Wiring.h"

void InstallRestaurantHudLink() {
  HudHooks& hooks = GetHudHooks();
  hooks.restaurantEnter = [](const char* name) { g_RestaurantData.SendEnter(name); };
  hooks.restaurantVisit = [](const char* name) { g_RestaurantData.SendVisit(name); };
}
