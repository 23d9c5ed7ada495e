// What the root window asks of the arena manager: the arena state of the own character and the
// answer of the no-score alert.
#include "events/ArenaShared.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/PKMgr.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "mainwnd/RootKeyServices.h"
#include "hud/Wiring.h"

namespace {

constexpr int kNoScoreAnswer = 1609;

// The no-score alert's answer: the notice flag follows the box's word, so a closed alert can
// be shown again.
void AnswerNoScoreNotice(CMainWnd&, const BoxAnswer& answer) {
  if (CPKMgr* manager = arena::PkManager()) manager->m_score.SetNoScoreNotice(answer.word != 0);
}

constexpr BoxAnswerEntry kArenaAnswers[] = {
    {kNoScoreAnswer, BoxAnswerKind::kQueued, AnswerNoScoreNotice},
};

}  // namespace

void InstallArenaHud() {
  EnterBoxAnswers(kArenaAnswers);
  RootKeyServices().isArenaState = [] {
    return g_pSelfData != nullptr && CPKMgr::IsArenaState(g_pSelfData->m_character.m_record.pkState);
  };
}
