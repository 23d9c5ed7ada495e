#include "hud/HudServices.h"

#include "gamedata/StaticData.h"
#include "hud/MonitorWndQ.h"
#include "hud/RegisterSuccess.h"
#include "mainwnd/FeatureWndCommands.h"
#include "world/WorldServices.h"

namespace {

const DataStep kInstallHud{DataStage::Startup, 381, InstallHudServices};

}  // namespace

void InstallHudServices() {
  GetWorldServices().drawHudOverlay = [] {
    if (CMonitorWndQ* monitor = CMonitorWndQ::s_pInstance) {
      monitor->DrawTimeCount();
      monitor->DrawDynaHint();
    }
  };
  FeatureWndCalls().registerSetContent = [](CControl* window, WPARAM account, LPARAM phone) {
    if (window != nullptr && window->IsKindOf(TAGCLASS(CRegisterSuccess)))
      static_cast<CRegisterSuccess*>(window)->SetContent(reinterpret_cast<const char*>(account),
                                                         reinterpret_cast<const char*>(phone));
  };
}
