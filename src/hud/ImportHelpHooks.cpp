// The HUD's calls on the imported help: the lower-right bar's help button flashes while a
// normal help waits or the important-help window is hidden, offers the help of the player's
// level when it has a page, and queues helps.
#include "hud/HudHooks.h"
#include "hud/Wiring.h"
#include "quests/ImportHelpMgr.h"
#include "quests/ImportHelpQ.h"

void InstallImportHelpHooks() {
  HudHooks& hooks = GetHudHooks();
  hooks.importHelpFront = [] {
    const CImportHelpMgr* helps = ImportHelps();
    return helps != nullptr ? helps->GetFrontHelp() : 0;
  };
  hooks.hasHelpScript = [](int kind, int sub) {
    CImportHelpMgr* helps = ImportHelps();
    return helps != nullptr && helps->GetHelpScript(kind, sub) != nullptr;
  };
  hooks.addImportHelp = [](int kind, int sub, int mode) {
    CImportHelpMgr* helps = ImportHelps();
    return helps != nullptr && helps->AddImportHelp(kind, sub, mode);
  };
  hooks.importHelpWndHidden = [] {
    const CImportHelpQ* window = CImportHelpQ::GetOpen();
    return window != nullptr && window->m_bShow == 0;
  };
}
