// The assistant figure of the HUD, behind the help-elf switch: drawn at its place while the elf
// window is closed, the main guide is at no step, step 0 or from step 44 on, and the "ElfOn"
// setting holds; a click opens the elf window (918); a right click offers "隐藏" (the figure
// says goodbye and fades out over 5000 ms, and "ElfOn" goes off) and "换个地方站" (the figure
// follows the pointer until the next left press or release).
#include "core/Settings.h"
#include "core/TagClass.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "hud/HudMenu.h"
#include "hud/HudRoot.h"
#include "hud/MonitorWndQ.h"
#include "platform/Time.h"
#include "ui/MainWin.h"
#include "ui/ToolkitServices.h"

namespace {

constexpr int kCmdElfWindow = 918;
constexpr int kOpenElfWindow = 1;
constexpr int kElfHidden = 5;
constexpr int kHideItem = 5;
constexpr int kMoveItem = 7;
constexpr int kFirstFreeStep = 44;
constexpr DWORD kFigureColour = 0xCCFFFFFF;
constexpr DWORD kAssistantFadeTime = 5000;
constexpr int kDragOffset = 44;

bool ElfSettingOn() { return g_pGameData != nullptr && g_pGameData->GetConfig().m_bElfOn != 0; }

// The main guide leaves the figure alone at no step, at step 0 and from step 44 on.
bool GuideLeavesRoom() {
  const ToolkitServices& services = GetToolkitServices();
  GuideStepRef step;
  if (!services.getGuideStep || !services.getGuideStep(kGuideMain, step)) return true;
  return step.key == 0 || step.key >= kFirstFreeStep;
}

}  // namespace

bool CMonitorWndQ::InAssistant(int x, int y) const {
  return x >= m_rcAssistant.left && x < m_rcAssistant.right && y >= m_rcAssistant.top && y < m_rcAssistant.bottom;
}

bool CMonitorWndQ::AssistantShown() const {
  if (!IsHelpElfOn() || !GuideLeavesRoom()) return false;
  const CTagClass* elfWindow = CTagClass::FindType("CElfWnd");
  if (elfWindow != nullptr && m_pRootWnd != nullptr && m_pRootWnd->GetSonCtrl(elfWindow) != nullptr) return false;
  return ElfSettingOn() || (m_dwAssistantFade != 0 && GetTickCount() - m_dwAssistantFade < kAssistantFadeTime);
}

void CMonitorWndQ::DrawAssistant() {
  TRACE_SCOPE("CMonitorWndQ::DrawAssistant");
  m_rcAssistant = RECT{};
  if (!AssistantShown()) return;
  DWORD colour = kFigureColour;
  if (!ElfSettingOn()) {
    const DWORD left = kAssistantFadeTime - (GetTickCount() - m_dwAssistantFade);
    colour = ((kFigureColour >> 24) * left / kAssistantFadeTime) << 24 | (kFigureColour & 0xFFFFFF);
  }
  m_rcAssistant = CAssistant::Draw(this, m_ptAssistant.x, m_ptAssistant.y, colour, m_bAssistantHover != 0);
}

void CMonitorWndQ::AssistantCommand(int command) {
  TRACE_SCOPE("CMonitorWndQ::AssistantCommand");
  if (!IsHelpElfOn()) return;
  if (command == kMoveItem) {
    m_bDragging = 1;
    return;
  }
  g_AssTipMgr.ClearTips();
  g_AssTipMgr.PushAssTip(CAssTipMgr::kGoodbye);
  m_dwAssistantFade = GetTickCount();
  if (g_pGameData != nullptr) g_pGameData->GetConfig().m_bElfOn = 0;
  SetConfigString("ElfOn", "No");
  RootWndMsg(kCmdElfWindow, kElfHidden, 0);
}

bool CMonitorWndQ::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CMonitorWndQ::OnMouseMove");
  if (m_bDragging != 0) m_ptAssistant = POINT{x - kDragOffset, y - kDragOffset};
  m_bAssistantHover = InAssistant(x, y) ? 1 : 0;
  if (m_bAssistantHover == 0 && m_bFocused != 0 && m_pRootWnd != nullptr) m_pRootWnd->SetFocus();
  return false;
}

bool CMonitorWndQ::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CMonitorWndQ::OnLeftButtonDown");
  if (m_bDragging != 0) {
    m_bDragging = 0;
    return true;
  }
  if (!InAssistant(x, y)) return false;
  RootWndMsg(kCmdElfWindow, kOpenElfWindow, 0);
  return true;
}

bool CMonitorWndQ::OnLeftButtonUp(int, int) {
  if (m_bDragging == 0) return false;
  m_bDragging = 0;
  return true;
}

bool CMonitorWndQ::OnRightButtonDown(int x, int y) {
  return InAssistant(x, y) && CCtrlWindowS::OnRightButtonDown(x, y);
}

bool CMonitorWndQ::OnRightButtonUp(int x, int y) {
  TRACE_SCOPE("CMonitorWndQ::OnRightButtonUp");
  m_bDragging = 0;
  if (InAssistant(x, y))
    OpenHudMenu({HudMenuItem(kCmdAssistant, kHideItem, nullptr, "隐藏"),
                 HudMenuItem(kCmdAssistant, kMoveItem, nullptr, "换个地方站")},
                0);
  return CCtrlWindowS::OnRightButtonUp(x, y);
}
