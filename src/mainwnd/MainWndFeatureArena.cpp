// Window commands of the arena, event, board and sign-in windows.
#include <algorithm>

#include "core/HelpElfSwitch.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "ui/CtrlLifetime.h"
#include "ui/WindowS.h"

namespace {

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
constexpr WPARAM kArenaRefresh = 6;
constexpr const char* kRegister = "CRegisterSuccess";
constexpr int kRegisterCommand = 805;
constexpr POINT kRegisterPosWide{282, 292};
constexpr POINT kRegisterPosNarrow{170, 208};
constexpr const char* kPkBoard = "CPkBoardWnd";
constexpr LPARAM kFirstIntroduction = 37;
constexpr LPARAM kIntroductionBase = 36;
constexpr const char* kKelvo = "CKelvoWnd";
constexpr std::uintptr_t kKelvoGameMode = 1;

}  // namespace

std::span<const Row> CFeatureWndCommands::ArenaRows() {
  static constexpr Row kRows[] = {
      {805, WndStage::kAny, kRegister, {}, &CFeatureWndCommands::RegisterSuccess},
      {849, WndStage::kAny, "CImageIdentifyWndQ",
       {WndOp::kClose, WndOp::kFocusOrOpen, WndOp::kNothing, WndOp::kNothing}},
      {850, WndStage::kAny, "CVorelSortWndQ", wndshape::T},
      {866, WndStage::kInGame, "notice", {}, &CFeatureWndCommands::BulletinWindows},
      {869, WndStage::kInGame, "CSingleArenaWndS", {}, &CFeatureWndCommands::SingleArena},
      {870, WndStage::kInGame, "CGroupArenaWndS", {}, &CFeatureWndCommands::GroupArena},
      {871, WndStage::kInGame, kArenaSlot, {}, &CFeatureWndCommands::ArenaWindow},
      {872, WndStage::kInGame, "CArenaOberveListWnd", {}, &CFeatureWndCommands::SpectatorList},
      {873, WndStage::kInGame, "CMeleeArenaWndS", {WndOp::kClose, WndOp::kReopen, WndOp::kForward, WndOp::kNothing}},
      {874, WndStage::kInGame, "CPKSkillStudyNPCWndS", {}, &CFeatureWndCommands::PkSkillTeacher},
      {879, WndStage::kAny, "CXmasBlessWnd", {}, &CFeatureWndCommands::XmasBless},
      {884, WndStage::kInGame, "CPKScoreWnd", {}, &CFeatureWndCommands::PkScore},
      {885, WndStage::kInGame, "CPKScoreRankWnd", {WndOp::kClose, WndOp::kReopen, WndOp::kNothing, WndOp::kNothing}},
      {890, WndStage::kInGame, kPkBoard, {}, &CFeatureWndCommands::PkBoard},
      {891, WndStage::kInGame, "CPkBoardMiscWnd", wndshape::S},
      {892, WndStage::kInGame, "CEventsBoardWnd", wndshape::S},
      {893, WndStage::kAny, "CBUOUIntroduceWnd", {}, &CFeatureWndCommands::PuppetIntroduction},
      {894, WndStage::kInGame, "CPuppetScoreWnd", {WndOp::kReopen, WndOp::kClose, WndOp::kToggle, WndOp::kForward}},
      {895, WndStage::kInGame, "CPuppetEffectWnd", {}, &CFeatureWndCommands::PuppetEffect},
      {898, WndStage::kInGame, "CPlayerSearchWnd", wndshape::S},
      {899, WndStage::kInGame, "CBuOuRankWnd", wndshape::S},
      {908, WndStage::kInGame, "CLoveAdWnd", {}, &CFeatureWndCommands::LoveAdvert},
      {909, WndStage::kInGame, "CIEBBSWnd", wndshape::O},
      {910, WndStage::kInGame, "CMessageBoardExplainWnd", wndshape::R},
      {911, WndStage::kInGame, "CMessageBoard", {}, &CFeatureWndCommands::MessageBoard},
      {918, WndStage::kInGame, "CElfWnd", {}, &CFeatureWndCommands::ElfWindow},
      {923, WndStage::kAny, kKelvo, {}, &CFeatureWndCommands::TokenEntry},
  };
  return kRows;
}

// The registration notice of the log-in stage, placed by the screen's width.
void CFeatureWndCommands::RegisterSuccess(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::RegisterSuccess");
  if (IsOpen(kRegister)) {
    Close(kRegister);
    return;
  }
  const WndParamPair pair{wParam, kRegisterCommand};
  CControl* window = Construct(kRegister, reinterpret_cast<std::uintptr_t>(&pair));
  if (!window) return;
  FeatureWndCalls().registerSetContent(window, wParam, lParam);
  if (!Place(Slot(kRegister), window, wndopening::kFocused)) return;
  const POINT place = m_root.m_nWidth == CMainWnd::kWideScreen ? kRegisterPosWide : kRegisterPosNarrow;
  if (window->IsKindOf(TAGCLASS(CCtrlWindowS))) static_cast<CCtrlWindowS*>(window)->MoveScreen(place.x, place.y);
}

// The event bulletins' notice windows: words 1-3 make one, above 3 feed one, 0 removes one.
// Only a window the root made for them is fed or removed.
void CFeatureWndCommands::BulletinWindows(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::BulletinWindows");
  std::vector<CControl*>& notices = m_root.m_noticeWnds;
  std::erase_if(notices, [this](CControl* window) { return !m_root.HasChild(window); });
  if (wParam >= 1 && wParam <= 3) {
    // A notice lies on top of the windows (above the head-up display's bars), without the focus.
    if (CControl* window = m_root.OpenLoose(FeatureWndCalls().createBulletinWnd(static_cast<int>(wParam)),
                                            wndopening::kOnTop))
      notices.push_back(window);
    return;
  }
  CControl* target = m_root.FindCtrlParam(lParam);
  const auto known = std::ranges::find(notices, target);
  if (!target || known == notices.end()) return;
  if (wParam > 3) {
    DeliverMsg(target, 866, wParam, lParam);
  } else {
    notices.erase(known);
    m_root.RemoveControl(&target);
  }
}

// The single arena: word 3 is the arena window's kind 2; word 5 refreshes; every other word
// but 0 rebuilds the window for that word.
void CFeatureWndCommands::SingleArena(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CFeatureWndCommands::SingleArena");
  constexpr const char* kSingle = "CSingleArenaWndS";
  if (wParam == 3) {
    Send(871, 2, 0);
  } else if (wParam == 5) {
    if (IsOpen(kSingle)) FeatureWndCalls().arenaRefresh(*Slot(kSingle));
  } else {
    ShapeWithParam(kSingle, wParam == 0 ? WndOp::kClose : WndOp::kReopen, {wParam});
  }
}

void CFeatureWndCommands::GroupArena(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CFeatureWndCommands::GroupArena");
  constexpr const char* kGroup = "CGroupArenaWndS";
  if (wParam == 3) {
    if (IsOpen(kGroup)) FeatureWndCalls().arenaRefresh(*Slot(kGroup));
  } else if (wParam == 0) {
    Close(kGroup);
  } else if (wParam <= 2) {
    Close(kGroup);
    if (CControl* window = Open(kGroup, wndopening::kFocused)) FeatureWndCalls().groupArenaSetMode(window, wParam == 2 ? 2 : 1);
  }
}

// At most one arena window: opening a kind removes the current one.
void CFeatureWndCommands::ArenaWindow(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CFeatureWndCommands::ArenaWindow");
  if (wParam == kArenaRefresh) {
    if (IsOpen(kArenaSlot)) FeatureWndCalls().arenaRefresh(*Slot(kArenaSlot));
    return;
  }
  if (wParam > kArenaRefresh) return;
  Close(kArenaSlot);
  if (wParam == 0) return;
  const ArenaKind& kind = kArenaKinds[wParam - 1];
  OpenWithParam(kArenaSlot, kind.className, kind.param, true);
}

void CFeatureWndCommands::SpectatorList(WPARAM wParam, LPARAM) {
  constexpr const char* kList = "CArenaOberveListWnd";
  if (wParam == 2) {
    if (IsOpen(kList)) FeatureWndCalls().arenaRefresh(*Slot(kList));
  } else if (wParam <= 1) {
    ShapeWithParam(kList, wParam == 0 ? WndOp::kClose : WndOp::kReopen, {});
  }
}

// The PK skill teacher: word -1 never opens, word 1 never closes; the long sets its flag.
void CFeatureWndCommands::PkSkillTeacher(WPARAM wParam, LPARAM lParam) {
  constexpr const char* kTeacher = "CPKSkillStudyNPCWndS";
  if (!IsOpen(kTeacher)) {
    if (wParam != static_cast<WPARAM>(-1)) Open(kTeacher, wndopening::kFocused);
  } else if (wParam != 1) {
    Close(kTeacher);
  }
  if (CControl* window = *Slot(kTeacher)) FeatureWndCalls().pkSkillSetFlag(window, lParam != 0);
}

void CFeatureWndCommands::XmasBless(WPARAM wParam, LPARAM lParam) {
  constexpr const char* kBless = "CXmasBlessWnd";
  if (wParam > 1) return;
  Shape(kBless, wParam == 0 ? WndOp::kClose : WndOp::kFocusOrOpen, 879, wParam, lParam);
  if (wParam == 1 && IsOpen(kBless)) FeatureWndCalls().xmasUpdate(*Slot(kBless));
}

// The arena score: word 1 rebuilds it while there are score data, else tells the player once
// that there are none (every time while there is no own character); word 2 closes an open
// window and otherwise acts as word 1.
void CFeatureWndCommands::PkScore(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CFeatureWndCommands::PkScore");
  if (wParam == 0 || (wParam == 2 && IsOpen("CPKScoreWnd"))) {
    Close("CPKScoreWnd");
    return;
  }
  if (wParam != 1 && wParam != 2) return;
  CPkScore* score = g_pSelfData != nullptr ? &g_pSelfData->m_pkMgr.m_score : nullptr;
  if (score != nullptr && score->HasData()) {
    Close("CPKScoreWnd");
    Open("CPKScoreWnd", wndopening::kFocused);
  } else if (score == nullptr || !score->NoScoreNoticeShown()) {
    g_MsgBoxMgr.PopSimpleAlert("当前没有积分信息", 1609, 0, nullptr, false);
    if (score != nullptr) score->SetNoScoreNotice();
  }
}

// The arena board lets its manager's data go whenever it closes.
void CFeatureWndCommands::PkBoard(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::PkBoard");
  CControl* window = *Slot(kPkBoard);
  if (wParam == 3) {
    if (window) FeatureWndCalls().pkBoardUpdate(window, 0);
    return;
  }
  if (wParam > 2) return;
  if (window && (wParam == 0 || wParam == 2)) {
    FeatureWndCalls().pkBoardClearMgrData(window);
    Close(kPkBoard);
    return;
  }
  if (wParam != 0) Shape(kPkBoard, WndOp::kOpen, 890, wParam, lParam);
}

// The puppet-show introduction: longs from 37 on name its page (long - 36), smaller ones the
// first page.
void CFeatureWndCommands::PuppetIntroduction(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::PuppetIntroduction");
  constexpr const char* kIntro = "CBUOUIntroduceWnd";
  if (IsOpen(kIntro)) {
    Close(kIntro);
    return;
  }
  CControl* window = Construct(kIntro, 0);
  if (!window) return;
  const int index = lParam >= kFirstIntroduction ? static_cast<int>(lParam - kIntroductionBase) : 0;
  FeatureWndCalls().buouSetData(window, index, wParam);
  Place(Slot(kIntro), window, wndopening::kFocused);
}

// The puppet-show effect on the S shape, a new window being built for the long (500 when
// the long is 0); word 3 sets the open window's mode to a long below 2.
void CFeatureWndCommands::PuppetEffect(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::PuppetEffect");
  constexpr const char* kClass = "CPuppetEffectWnd";
  if (wParam == 3) {
    if (IsOpen(kClass) && lParam < 2) FeatureWndCalls().puppetSetMode(*Slot(kClass), lParam);
    return;
  }
  const WndOp op = wndshape::S.For(wParam);
  if (op == WndOp::kForward) {
    Shape(kClass, WndOp::kForward, 895, wParam, lParam);
    return;
  }
  ShapeWithParam(kClass, op, {lParam != 0 ? static_cast<std::uintptr_t>(lParam) : 500});
}

// The love advertisement takes its board before it is created.
void CFeatureWndCommands::LoveAdvert(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::LoveAdvert");
  constexpr const char* kAdvert = "CLoveAdWnd";
  const WndOp op = wndshape::S.For(wParam);
  const bool wasOpen = IsOpen(kAdvert);
  if (op == WndOp::kForward) {
    Shape(kAdvert, WndOp::kForward, 908, wParam, lParam);
    return;
  }
  Close(kAdvert);
  if (op == WndOp::kClose || (op == WndOp::kToggle && wasOpen)) return;
  CControl* window = Construct(kAdvert, 0);
  if (!window) return;
  FeatureWndCalls().loveAdSetBoardInfo(window, lParam);
  Place(Slot(kAdvert), window, wndopening::kFocused);
}

// The message board on the R shape; words 3 and 4 give it its title and its text.
void CFeatureWndCommands::MessageBoard(WPARAM wParam, LPARAM lParam) {
  constexpr const char* kBoard = "CMessageBoard";
  CControl* window = *Slot(kBoard);
  const auto* text = reinterpret_cast<const char*>(lParam);
  if (wParam == 3) {
    if (window) FeatureWndCalls().boardSetTitleText(window, text);
  } else if (wParam == 4) {
    if (window) FeatureWndCalls().boardSetContentText(window, text);
  } else {
    Shape(kBoard, wndshape::R.For(wParam), 911, wParam, lParam);
  }
}

// The assistant window only while the help-elf switch is on.
void CFeatureWndCommands::ElfWindow(WPARAM wParam, LPARAM lParam) {
  if (!IsHelpElfOn()) return;
  Shape("CElfWnd", wndshape::S.For(wParam), 918, wParam, lParam);
}

// The token window of the game: the long holds the challenge (the wanted digit positions),
// the word its length, which is the digit count the window makes its boxes for. The window
// gets a copy of the challenge, not the caller's pointer; it is no stage window. A challenge
// of no digit, or of more boxes than the window holds, leaves no window open: it could take
// no answer.
void CFeatureWndCommands::TokenEntry(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::TokenEntry");
  if (IsOpen(kKelvo)) {
    Close(kKelvo);
    return;
  }
  if (wParam == 0 && lParam == 0) return;
  const auto* positions = reinterpret_cast<const char*>(lParam);
  const std::string challenge = positions ? std::string(positions, wParam) : std::string();
  FeatureWndCalls().kelvoSetDigitCount(static_cast<int>(wParam));
  CControl* window = Construct(kKelvo, kKelvoGameMode);
  if (!window) return;
  // On top of the log-in window; its first box takes the focus itself.
  if (Place(Slot(kKelvo), window, wndopening::kOnTop, 0, false) &&
      !FeatureWndCalls().kelvoSetChallenge(window, challenge)) {
    Close(kKelvo);
  }
}
