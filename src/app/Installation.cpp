#include "app/Installation.h"

#include "app/CommandLine.h"
#include "app/WndProc.h"
#include "hud/HudServices.h"
#include "hud/SmallWndServices.h"
#include "items/PackStyleHelper.h"
#include "items/RootTip.h"
#include "login/LoginWnd.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "protocol/ProtocolServices.h"
#include "quests/NewbieGuide.h"
#include "world/AutoFindNpc.h"

namespace {

// The launch parameters and the game connection as the message handlers reach them.
void InstallLaunchServices() {
  ProtocolServices& services = GetProtocolServices();
  services.launchServer = [](std::string& ip, int& port) {
    if (g_LaunchParams.bLaunched == 0) return false;
    ip = g_LaunchParams.ip;
    port = g_LaunchParams.port;
    return true;
  };
  services.sendChatText = [](const char* text, int length) {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_Message_Send(text, length);
  };
}

}  // namespace

void InstallClient() {
  InstallRootToolkitServices();
  InstallGuideServices();
  InstallStandAloneChatHooks();
  InstallLaunchServices();
  InstallLoginServices();
  InstallNpcWalkHook();
  InstallPackStyle();
  InstallRootTip();
  InstallSmallWndServices();
  InstallHudServices();
}
