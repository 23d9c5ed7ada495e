// What the toolkit's loudspeaker strip reaches here: the loudspeaker document with the place
// the strip sits on, above the in-game panel and, while the chat sits in the main window,
// above the chat pane as well. With the chat neither docked nor popped out there is no place.
#include "gamedata/DataBlocks.h"
#include "hud/GamePanelWndQ.h"
#include "mainwnd/MainWnd.h"
#include "ui/ToolkitServices.h"
#include "hud/Wiring.h"

void InstallHudLinks() {
  ToolkitServices& toolkit = GetToolkitServices();
  toolkit.loudSpeakerDoc = []() -> CTextContext* {
    return g_pClientData != nullptr ? g_pClientData->m_extraMsgMgr.GetChannel(CExtraMsgMgr::kLatestHornChannel)
                                    : nullptr;
  };
  toolkit.loudSpeakerBottom = [](int& bottom) {
    const auto* panel = g_pMainWnd != nullptr ? dynamic_cast<const CGamePanelWndQ*>(g_pMainWnd->m_pGamePanelWnd) : nullptr;
    if (panel == nullptr) return false;
    const CControl* docked = g_pMainWnd->m_pExtraMsgWnd;
    if (docked == nullptr && !GetStandAloneChatHooks().popOutRoot()) return false;
    // The strip sits on the docked chat, else on the panel, where each starts: on the small
    // screen the panel's row above its buttons lifts both above the panel's own height.
    bottom = docked != nullptr && docked->IsVisible() ? docked->m_nScreenY : panel->m_nScreenY;
    return true;
  };
}
