/*
 * Fills the service tables and hooks through which the subsystems call one another, by running
 * their install functions in a fixed order. InstallClient first runs InstallWiring for the folder
 * tables and then adds the services of the running client. RunClient calls it before it parses the
 * command line, so what is installed here has to look up run-time state when it is called.
 */
#include "app/Installation.h"

#include "app/CommandLine.h"
#include "app/Wiring.h"
#include "app/WndProc.h"
#include "events/Wiring.h"
#include "gamedata/Wiring.h"
#include "housing/Wiring.h"
#include "hud/HudServices.h"
#include "hud/SmallWndServices.h"
#include "hud/Wiring.h"
#include "items/PackStyleHelper.h"
#include "items/RootTip.h"
#include "items/Wiring.h"
#include "login/Wiring.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/Wiring.h"
#include "protocol/ProtocolServices.h"
#include "protocol/Wiring.h"
#include "quests/NewbieGuide.h"
#include "quests/Wiring.h"
#include "restaurant/Wiring.h"
#include "social/Wiring.h"
#include "trade/Wiring.h"
#include "world/AutoFindNpc.h"
#include "world/Wiring.h"

namespace {

// The launch parameters as the message handlers reach them.
void InstallLaunchServices() {
  ProtocolServices& services = GetProtocolServices();
  // Reads the launch parameters at call time, since they are parsed after this is installed.
  // Without a launch it answers false and leaves ip and port as the caller set them.
  services.launchServer = [](std::string& ip, int& port) {
    if (g_LaunchParams.bLaunched == 0) return false;
    ip = g_LaunchParams.ip;
    port = g_LaunchParams.port;
    return true;
  };
}

}  // namespace

void InstallWiring() {
  InstallGamedataWiring();
  InstallMainWndWiring();
  InstallProtocolWiring();
  InstallLoginWiring();
  InstallWorldWiring();
  InstallItemsWiring();
  InstallEventsWiring();
  InstallQuestsWiring();
  InstallHousingWiring();
  InstallSocialWiring();
  InstallTradeWiring();
  InstallRestaurantWiring();
  InstallHudWiring();
  InstallAppWiring();
}

void InstallClient() {
  InstallWiring();
  InstallRootToolkitServices();
  InstallGuideServices();
  InstallStandAloneChatHooks();
  InstallLaunchServices();
  InstallNpcWalkHook();
  InstallPackStyle();
  InstallRootTip();
  InstallSmallWndServices();
  InstallHudServices();
}
