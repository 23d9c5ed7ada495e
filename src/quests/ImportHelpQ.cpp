/*
 * Shows one waiting imported help in a window, with a button that leads to the next urgent one.
 * Creation pops the front help from the shared manager, picks one of its scripts and builds the
 * page. Each draw reads the front of the waiting list again, so the button follows helps queued
 * while the page is open. The window does not swap its page: a click asks the root window to close
 * it, then sends the urgent kind.
 */
#include "quests/ImportHelpQ.h"

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MainWnd.h"
#include "quests/ImportHelpMgr.h"
#include "quests/QuestWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ScriptBox.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CImportHelpQ, CCtrlWindowS)
WindowClassState CImportHelpQ::s_classState{-54, 145, CImportHelpQ::kSkin, true, 0, 0};
IMPLEMENT_TAGCLASS(CHelpAlarmWnd, CCtrlWindowS)
WindowClassState CHelpAlarmWnd::s_classState{1, 67, 0, true, 0, 0};

CImportHelpQ* CImportHelpQ::s_pOpen = nullptr;

namespace {

constexpr RECT kScriptBox{25, 60, 200, 325};
constexpr POINT kNextPlace{75, 337};
constexpr POINT kImportHelpClosePlace{203, 28};
// Helps about a HUD window: part 1 names the kind, part 2 the window type.
constexpr int kHudHelp = 23;
constexpr int kHudHelpHigh = 42;
constexpr int kHighTypes = 32;

}  // namespace

CImportHelpMgr* ImportHelps() { return g_pClientData != nullptr ? &g_pClientData->m_importHelpMgr : nullptr; }

CImportHelpQ::~CImportHelpQ() {
  // A newer window's OnCreate may already have taken over s_pOpen, so it is cleared only while it
  // still names this window.
  if (s_pOpen == this) s_pOpen = nullptr;
  // AddImportHelp refuses the help that is being shown; forgetting it here lets the same help be
  // queued again.
  if (CImportHelpMgr* helps = ImportHelps()) helps->ResetLastShown();
}

void CImportHelpQ::OnCreate() {
  TRACE_SCOPE("CImportHelpQ::OnCreate");
  CCtrlWindowS::OnCreate();
  s_pOpen = this;
  CImportHelpMgr* helps = ImportHelps();
  // The pop comes before the script lookup, so a help without a script is used up as well and
  // cannot block the list.
  const PendingHelp help = helps != nullptr ? helps->PopFrontHelp() : PendingHelp{};
  CScriptData* script = helps != nullptr ? helps->GetHelpScript(help.part1, help.part2) : nullptr;
  SetCloseButton(kImportHelpClosePlace.x, kImportHelpClosePlace.y, tk::kCloseButtonType);
  // On this path m_pNext stays null, which is why UpdateNextButton and Msg test it.
  if (script == nullptr) {
    // Nothing to show: the window goes at the next frame.
    PushFrameMsg(kCmd, 0, 0, nullptr);
    return;
  }
  m_pScriptBox = new CCtrlScriptBox;
  AddControl(m_pScriptBox, -1);
  m_pScriptBox->Create(this, kScriptBox.left, kScriptBox.top, kScriptBox.right - kScriptBox.left,
                       kScriptBox.bottom - kScriptBox.top, script, CImportHelpMgr::kLinkedHelpTarget);
  m_pScriptBox->SetLastY(questwnd::kHelpPageLastY);
  m_nNextKind = helps->GetFrontHelp();
  m_pNext = CCtrlButtonS::AddTo(this, kNextPlace.x, kNextPlace.y, kNextButtonType);
  m_pNext->SetText("显示下一篇");
  m_pNext->SetShow(false);
  m_pNext->SetEnable(false);
  PlaceBesideHud(help.part1, help.part2);
}

void CImportHelpQ::PlaceBesideHud(int part1, int part2) {
  if (part1 != kHudHelp && part1 != kHudHelpHigh) return;
  if (g_pMainWnd == nullptr) return;
  // Part 1 of 42 with part 2 of 5 means type 37; with 23 it means type 5.
  const int type = part2 + (part1 == kHudHelpHigh ? kHighTypes : 0);
  const HudWndRect rect = g_pMainWnd->GetHudWndRect(type);
  if (rect.x == 0 && rect.y == 0 && rect.width == 0 && rect.height == 0) return;
  // With a page 200 wide, a HUD window at x 150 and 80 wide puts the page on its right at 230; one
  // at x 600 puts it on the left at 400.
  const int x = rect.x < m_nWidth ? rect.x + rect.width : rect.x - m_nWidth;
  Move(x, rect.y);
}

void CImportHelpQ::UpdateNextButton() {
  CImportHelpMgr* helps = ImportHelps();
  m_nNextKind = helps != nullptr ? helps->GetFrontHelp() : 0;
  if (m_pNext == nullptr) return;
  m_pNext->SetShow(m_nNextKind == PendingHelp::kUrgent);
  m_pNext->SetEnable(m_nNextKind == PendingHelp::kUrgent);
}

void CImportHelpQ::OnDraw() {
  TRACE_SCOPE("CImportHelpQ::OnDraw");
  UpdateNextButton();
  CCtrlWindowS::OnDraw();
}

bool CImportHelpQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CImportHelpQ::Msg");
  if (code == kNtClicked && m_pNext != nullptr && ParamCtrl(second) == m_pNext) {
    CImportHelpMgr* helps = ImportHelps();
    // Read before the close command goes out, so the choice does not depend on what handling that
    // command does to the list.
    const bool urgentNext = helps != nullptr && helps->GetFrontHelp() == PendingHelp::kUrgent;
    RootWndMsg(kCmd, 0, 0);  // this window goes
    if (urgentNext) RootWndMsg(kCmd, PendingHelp::kUrgent, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CImportHelpQ::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }

// ---- The help alarm ----------------------------------------------------------------------------

bool CHelpAlarmWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CHelpAlarmWnd::Msg");
  if (code == CImportHelpQ::kCmd && first == 1) return true;
  return CCtrlWindowS::Msg(code, first, second);
}
