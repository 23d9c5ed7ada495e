// Window commands of the arena, event, board and sign-in windows.
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "mainwnd/MsgBoxMgr.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"

namespace {

using enum WndOp;
using Row = CFeatureWndCommands::Row;

// The five arena windows of 871 share one slot; word 1-5 names the class.
constexpr const char* kArenaSlot = "arena";
struct ArenaKind {
  const char* className;
  std::uintptr_t param;
};
constexpr ArenaKind kArenaKinds[] = {
    {"CSingleChallengeWndS", 0}, {"CSingleArenaWndS", 3}, {"CMatchChallengeWnds", 0},
    {"CArenaEnterWnds", 0},      {"CArenaLeaveWnds", 0},
};

}  // namespace

std::span<const Row> CFeatureWndCommands::ArenaRows() {
  static constexpr Row kRows[] = {
      {849, WndStage::kAny, "CImageIdentifyWndQ", {kClose, kFocusOrOpen, kNothing, kNothing}},
      {850, WndStage::kAny, "CVorelSortWndQ", wndshape::T},
      {869, WndStage::kInGame, "CSingleArenaWndS", {}, &CFeatureWndCommands::SingleArena},
      {871, WndStage::kInGame, kArenaSlot, {}, &CFeatureWndCommands::ArenaWindow},
      {873, WndStage::kInGame, "CMeleeArenaWndS", {kClose, kReopen, kForward, kNothing}},
      {884, WndStage::kInGame, "CPKScoreWnd", {}, &CFeatureWndCommands::PkScore},
      {885, WndStage::kInGame, "CPKScoreRankWnd", {kClose, kReopen, kNothing, kNothing}},
      {891, WndStage::kInGame, "CPkBoardMiscWnd", wndshape::S},
      {892, WndStage::kInGame, "CEventsBoardWnd", wndshape::S},
      {894, WndStage::kInGame, "CPuppetScoreWnd", {kReopen, kClose, kToggle, kForward}},
      {895, WndStage::kInGame, "CPuppetEffectWnd", {}, &CFeatureWndCommands::PuppetEffect},
      {898, WndStage::kInGame, "CPlayerSearchWnd", wndshape::S},
      {899, WndStage::kInGame, "CBuOuRankWnd", wndshape::S},
      {909, WndStage::kInGame, "CIEBBSWnd", wndshape::O},
      {910, WndStage::kInGame, "CMessageBoardExplainWnd", wndshape::R},
      {918, WndStage::kInGame, "CElfWnd", {}, &CFeatureWndCommands::ElfWindow},
  };
  return kRows;
}

// The single arena: word 3 is the arena window's kind 2; every other word but 0 and 5
// rebuilds the window for that word.
void CFeatureWndCommands::SingleArena(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CFeatureWndCommands::SingleArena");
  if (wParam == 0) {
    Close("CSingleArenaWndS");
  } else if (wParam == 3) {
    Send(871, 2, 0);
  } else if (wParam != 5) {
    Close("CSingleArenaWndS");
    OpenWithParam("CSingleArenaWndS", "CSingleArenaWndS", wParam, true);
  }
}

// At most one arena window: opening a kind removes the current one.
void CFeatureWndCommands::ArenaWindow(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CFeatureWndCommands::ArenaWindow");
  if (wParam > 6 || wParam == 6) return;
  Close(kArenaSlot);
  if (wParam == 0) return;
  const ArenaKind& kind = kArenaKinds[wParam - 1];
  OpenWithParam(kArenaSlot, kind.className, kind.param, true);
}

// The arena score: word 1 rebuilds it while there are score data, else tells the player once
// that there are none; word 2 closes an open window and otherwise acts as word 1.
void CFeatureWndCommands::PkScore(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CFeatureWndCommands::PkScore");
  if (wParam == 0 || (wParam == 2 && IsOpen("CPKScoreWnd"))) {
    Close("CPKScoreWnd");
    return;
  }
  if (wParam != 1 && wParam != 2) return;
  FeatureWndServicesTable& services = FeatureWndServices();
  if (services.pkScoreReady()) {
    Close("CPKScoreWnd");
    Open("CPKScoreWnd", true);
  } else if (!services.pkScoreAsked()) {
    g_MsgBoxMgr.PopSimpleAlert("当前没有积分信息", 1609, 0, nullptr, false);
    services.setPkScoreAsked();
  }
}

// The puppet-show effect on the S shape, a new window being built for the long (500 when
// the long is 0).
void CFeatureWndCommands::PuppetEffect(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::PuppetEffect");
  constexpr const char* kClass = "CPuppetEffectWnd";
  const std::uintptr_t param = lParam != 0 ? static_cast<std::uintptr_t>(lParam) : 500;
  const bool open = IsOpen(kClass);
  switch (wndshape::S.For(wParam)) {
    case kClose:
      Close(kClass);
      break;
    case kReopen:
    case kToggle:
      Close(kClass);
      if (wParam == 1 || !open) OpenWithParam(kClass, kClass, param, true);
      break;
    default:
      if (open) m_root.RunWndOp({Slot(kClass), kClass, 0}, kForward, 895, wParam, lParam);
      break;
  }
}

// The assistant window only while the assistant feature switch is on.
void CFeatureWndCommands::ElfWindow(WPARAM wParam, LPARAM lParam) {
  if (!g_pGameData || !g_pGameData->GetConfig().m_bElfOn) return;
  m_root.RunWndOp({Slot("CElfWnd"), "CElfWnd", 0}, wndshape::S.For(wParam), 918, wParam, lParam);
}
