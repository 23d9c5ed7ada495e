/*
 * Builds a switch button with a row of buttons below it, and turns clicks on them into commands
 * for the root window. OnDraw decides whether the level-help button shows or flashes and leaves
 * the result in m_wMode, m_wKind and m_wSubId. A later click on that button acts on these stored
 * values, so what it does depends on the last draw.
 */
#include "hud/LowerRightWndQ.h"

#include "core/Trace.h"
#include "hud/HudRoot.h"
#include "quests/ImportHelpMgr.h"
#include "quests/ImportHelpQ.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CLowerRightWndQ, CCtrlWindowS)
WindowClassState CLowerRightWndQ::s_classState{-1, 465, 0, true, 0, 0};

namespace {

constexpr int kGuideMask = 47;
constexpr int kLevelHelpSound = 16;

}  // namespace

CLowerRightWndQ::CLowerRightWndQ() {
  // The start height depends on the screen width, and it is set while firstOpen holds so that a
  // position saved later is not overwritten.
  if (s_classState.firstOpen) s_classState.savedY = tk::ScreenWidth() == 800 ? 465 : 530;
}

void CLowerRightWndQ::OnCreate() {
  TRACE_SCOPE("CLowerRightWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  m_pQuickBar = CCtrlButtonS::AddTo(this, 0, 0, kQuickBarSwitchType, "切换/关闭快捷栏(F)");
  const int switchWidth = m_pQuickBar->m_nWidth;
  const int rowY = m_pQuickBar->m_nHeight;
  int x = 0;
  // The status is read once, at creation. Without it m_pCrawl stays null and the row starts at x 0
  // with the level help.
  if (g_pSelfData != nullptr && g_pSelfData->m_helper.IsStatusOn(5)) {
    m_pCrawl = CCtrlButtonS::AddTo(this, 0, rowY, 466, "查看晴岚爬爬榜");
    x = m_pCrawl->m_nWidth;
  }
  m_pLevelHelp = CCtrlButtonS::AddTo(this, x, rowY, 209);
  m_pLevelHelp->SetState(1);
  m_pLevelHelp->SetClickSound(kLevelHelpSound);
  m_pLevelHelp->m_nNewbieUnlock = kGuideMask;
  x += m_pLevelHelp->m_nWidth;
  m_pRanking = CCtrlButtonS::AddTo(this, x, rowY, 766, "查看排行榜");
  m_pRanking->m_nNewbieUnlock = kGuideMask;
  x += m_pRanking->m_nWidth;
  m_pHelp = CCtrlButtonS::AddTo(this, x, rowY, 452);
  m_pHelp->m_nNewbieUnlock = kGuideMask;
  ReSize(x + m_pHelp->m_nWidth, rowY + m_pHelp->m_nHeight);
  Move(m_nX - (switchWidth + m_pLevelHelp->m_nWidth + m_pRanking->m_nWidth), m_nY);
  // The switch was added at x 0 because the width of the row was not known then; now it goes to
  // the right end of the upper row.
  m_pQuickBar->Move(m_nWidth - switchWidth, 0);
}

bool CLowerRightWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CLowerRightWndQ::Msg");
  if (code == kNtClicked) {
    const CControl* sender = ParamCtrl(second);
    // A null sender must leave here, since it would otherwise compare equal to a button that was
    // not created, such as m_pCrawl.
    if (sender == nullptr) return CCtrlWindowS::Msg(code, first, second);
    if (sender == m_pQuickBar) {
      RootWndMsg(kCmdQuickBar, 1, CtrlParam(this));
    } else if (sender == m_pCrawl) {
      RootWndMsg(kCmdCrawlRanking, 0, 0);
    } else if (sender == m_pLevelHelp) {
      // Mode 0 covers the important help, which goes straight to the root. Otherwise the level
      // help must first be queued, and a failed AddImportHelp sends nothing.
      if (m_wMode == 0)
        RootWndMsg(kCmdImportHelp, 2, CtrlParam(this));
      else if (CImportHelpMgr* helps = ImportHelps(); helps != nullptr && helps->AddImportHelp(m_wKind, m_wSubId, 2))
        RootWndMsg(kCmdImportHelp, 2, 0);
    } else if (sender == m_pRanking) {
      RootWndMsg(kCmdRanking, 2, 0);
    } else if (sender == m_pHelp) {
      RootWndMsg(kCmdHelp, 2, 0);
    } else {
      return CCtrlWindowS::Msg(code, first, second);
    }
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

CLowerRightWndQ::HelpKey CLowerRightWndQ::LevelHelpKey(int level, int classId) {
  // The class keys start with the class choice at level 9.
  if ((classId == 0 || classId == 1) && level >= 9) {
    // Class 1 gets {28, 2} at level 9 and {25, 4} at level 12.
    if (level == 9) return {28, classId + 1};
    return {24 + classId, level - 8};
  }
  if (level == 1) return {22, 1};
  // Level 5 gives {9, 4}; a character of another class stays on this path after level 9 too, so
  // level 12 gives {9, 11}.
  return {9, level - 1};
}

void CLowerRightWndQ::OnDraw() {
  TRACE_SCOPE("CLowerRightWndQ::OnDraw");
  if (m_pLevelHelp == nullptr) return;
  // A normal help waits at the front, or the important-help window exists and is hidden.
  CImportHelpMgr* helps = ImportHelps();
  const CImportHelpQ* helpWnd = CImportHelpQ::GetOpen();
  const bool due = (helps != nullptr && helps->GetFrontHelp() == 1) || (helpWnd != nullptr && helpWnd->m_bShow == 0);
  m_pLevelHelp->m_bFlashing = due ? 1 : 0;
  // An important help outranks the level help: the return keeps the script lookup below from
  // changing the mode, and the old key stays as it was.
  if (due) {
    m_wMode = 0;
    m_pLevelHelp->SetShow(true);
    m_pLevelHelp->SetEnable(true);
    return;
  }
  const CharacterRecord* own = g_pSelfData != nullptr ? &g_pSelfData->m_character.m_record : nullptr;
  const HelpKey key = own != nullptr ? LevelHelpKey(own->level, own->classId) : HelpKey{};
  m_wKind = static_cast<WORD>(key.kind);
  m_wSubId = static_cast<WORD>(key.sub);
  m_wMode = helps != nullptr && helps->GetHelpScript(key.kind, key.sub) != nullptr ? 2 : 0;
  m_pLevelHelp->SetShow(m_wMode != 0);
  m_pLevelHelp->SetEnable(m_wMode != 0);
}
