/*
 * Connects the world view, the message handlers and the feature windows to the head-up display by
 * filling their callback tables. The monitor is looked up at each call, so the callbacks may be
 * installed before it exists and do nothing without it.
 */
#include "hud/HudServices.h"

#include "hud/MonitorWndQ.h"
#include "hud/RegisterSuccess.h"
#include "mainwnd/FeatureWndCommands.h"
#include "protocol/ProtocolServices.h"
#include "world/WorldServices.h"

void InstallHudServices() {
  GetWorldServices().drawHudOverlay = [] {
    if (CMonitorWndQ* monitor = CMonitorWndQ::s_pInstance) {
      monitor->DrawDynaHint();
      monitor->DrawTimeCount();
    }
  };
  ProtocolServices& protocol = GetProtocolServices();
  protocol.monitorTakeDisplaySwitches = [] {
    if (CMonitorWndQ* monitor = CMonitorWndQ::s_pInstance) monitor->TakeDisplaySwitches();
  };
  protocol.setGardenHint = [](DWORD value) {
    if (CMonitorWndQ* monitor = CMonitorWndQ::s_pInstance) monitor->SetGardenHint(value);
  };
  FeatureWndCalls().registerSetContent = [](CControl* window, WPARAM account, LPARAM phone) {
    // The kind check must come before the cast, and both message parameters carry text pointers.
    if (window != nullptr && window->IsKindOf(TAGCLASS(CRegisterSuccess)))
      static_cast<CRegisterSuccess*>(window)->SetContent(reinterpret_cast<const char*>(account),
                                                         reinterpret_cast<const char*>(phone));
  };
}
