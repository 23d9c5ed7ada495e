// What the head-up display, the root window and the arena messages ask of the arena manager:
// the fight's clock for the monitor, the minimap's PK button rules, the arena state of the own
// character, the shortcut bar's page kept while an arena runs and the score block's flags,
// with the answer of the no-score alert.
#include "events/ArenaShared.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/PKMgr.h"
#include "hud/HudHooks.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "mainwnd/RootKeyServices.h"
#include "protocol/ProtocolServices.h"
#include "ui/WindowQ.h"
#include "hud/Wiring.h"

namespace {

constexpr int kNoScoreAnswer = 1609;

// The no-score alert's answer: the notice flag follows the box's word, so a closed alert can
// be shown again.
void AnswerNoScoreNotice(CMainWnd&, const BoxAnswer& answer) {
  if (CPKMgr* manager = arena::PkManager()) manager->m_score.SetNoScoreNotice(answer.word != 0);
}

const EnteredBoxAnswer kNoScoreNoticeAnswer{kNoScoreAnswer, BoxAnswerKind::kQueued, AnswerNoScoreNotice};

}  // namespace

void InstallArenaHud() {
  HudHooks& hooks = GetHudHooks();
  hooks.arenaStart = [] {
    const CPKMgr* manager = arena::PkManager();
    return manager != nullptr ? manager->m_challenger.m_dwReceiptTime : DWORD{0};
  };
  hooks.arenaSeconds = [] {
    const CPKMgr* manager = arena::PkManager();
    return manager != nullptr ? DWORD{manager->m_challenger.m_wExtraValue} : DWORD{0};
  };
  hooks.showPKButton = &CPKMgr::IsShowPKButton;
  hooks.enablePKButton = &CPKMgr::IsEnablePKButton;
  RootKeyServices().isArenaState = [] {
    return g_pSelfData != nullptr && CPKMgr::IsArenaState(g_pSelfData->m_character.m_record.pkState);
  };
  FeatureWndServicesTable& feature = FeatureWndServices();
  feature.pkScoreReady = [] { return arena::PkManager() != nullptr && arena::PkManager()->m_score.HasData(); };
  feature.pkScoreAsked = [] { return arena::PkManager() != nullptr && arena::PkManager()->m_score.NoScoreNoticeShown(); };
  feature.setPkScoreAsked = [] {
    if (CPKMgr* manager = arena::PkManager()) manager->m_score.SetNoScoreNotice();
  };
  GetProtocolServices().accelCurrentPage = [] {
    CControl* bar = g_pMainWnd != nullptr ? g_pMainWnd->m_pAccelWnd : nullptr;
    if (bar == nullptr || !bar->IsKindOf(TAGCLASS(CCtrlWindowQ))) return static_cast<int>(CPKMgr::kNoShortcutBar);
    return static_cast<CCtrlWindowQ*>(bar)->m_nCurPage;
  };
}
