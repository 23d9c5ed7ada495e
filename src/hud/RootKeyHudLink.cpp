// The root window's keyboard and small messages reach the bottom panel, the mini map and the
// zoomed map through these hooks; each window is looked up when it is asked, so a window that
// is closed answers nothing.
#include "hud/GamePanelWndQ.h"
#include "hud/MiniMapWndQ.h"
#include "hud/MiniZoomMapQ.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/RootKeyServices.h"
#include "ui/ToolkitServices.h"
#include "ui/richtext/PanelEdit.h"
#include "hud/Wiring.h"

namespace {

constexpr int kNoPosition = -1000;

template <class Window>
Window* RootWindow(CControl* CMainWnd::*member) {
  return g_pMainWnd != nullptr ? dynamic_cast<Window*>(g_pMainWnd->*member) : nullptr;
}

CGamePanelWndQ* Panel() { return RootWindow<CGamePanelWndQ>(&CMainWnd::m_pGamePanelWnd); }

}  // namespace

void InstallRootKeyHudLink() {
  RootKeyServicesTable& services = RootKeyServices();
  services.chatInputActive = [] {
    const CGamePanelWndQ* panel = Panel();
    return panel != nullptr && panel->IsEditFocus();
  };
  GetToolkitServices().chatInputLine = []() -> CControl* {
    CGamePanelWndQ* panel = Panel();
    return panel != nullptr ? panel->GetEdit() : nullptr;
  };
  services.overChatListButton = [] {
    const CGamePanelWndQ* panel = Panel();
    return panel != nullptr && panel->IsMouseOnChatListButton();
  };
  services.setPanelEditText = [](const std::string& text) {
    if (CGamePanelWndQ* panel = Panel()) panel->SetEditText(text.c_str());
  };
  services.callHome = &CGamePanelWndQ::CallHome;
  services.clearMiniMapTarget = [] {
    if (auto* miniMap = RootWindow<CMiniMapWndQ>(&CMainWnd::m_pMiniMapWnd))
      miniMap->ResetDrawnPosition(kNoPosition, kNoPosition, kNoPosition, kNoPosition);
  };
  services.zoomMapFocusedIn = [] {
    const auto* zoomMap = RootWindow<CMiniZoomMapQ>(&CMainWnd::m_pMiniZoomMapWnd);
    return zoomMap != nullptr && zoomMap->IsFocusedIn();
  };
}
