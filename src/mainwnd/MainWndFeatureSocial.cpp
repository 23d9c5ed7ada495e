// Window commands of the team, club, guild, lovers' and mail windows.
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"
#include "ui/WindowS.h"

namespace {

using enum WndOp;
using Row = CFeatureWndCommands::Row;

}  // namespace

std::span<const Row> CFeatureWndCommands::SocialRows() {
  static constexpr Row kRows[] = {
      {775, WndStage::kInGame, "CTeamWndQ", {}, &CFeatureWndCommands::TeamWindow},
      {806, WndStage::kInGame, "CMMClubWndS", wndshape::C, nullptr, 0, &CMainWnd::m_pMMClubWnd},
      {807, WndStage::kInGame, "CClubWndS_Friend", wndshape::C, nullptr, 0, &CMainWnd::m_pClubFriendWnd},
      {808, WndStage::kInGame, "CClubWndS_Lover", wndshape::C, nullptr, 0, &CMainWnd::m_pClubLoverWnd},
      {809, WndStage::kInGame, "CClubWndS_Group", wndshape::C, nullptr, 0, &CMainWnd::m_pClubGroupWnd},
      {810, WndStage::kInGame, "CClubWndS_Guild", wndshape::C, nullptr, 0, &CMainWnd::m_pClubGuildWnd},
      {831, WndStage::kInGame, "CGuildEditWndS", {kClose, kToggle, kOpen, kNothing}},
      // Word 0 closes an open window; every word opens a closed one.
      {839, WndStage::kAny, "CRecruitLoverWndQ", {kToggle, kOpen, kOpen, kOpen}},
      {855, WndStage::kAny, "CDrifterRecvWnd", {}, &CFeatureWndCommands::DrifterRecv},
      {856, WndStage::kAny, "CMakeAWishWnd", {}, &CFeatureWndCommands::MakeAWish},
      {859, WndStage::kAny, "CLoveTreeWnd", wndshape::T},
      {862, WndStage::kAny, "CLoveTreeStockWnd", wndshape::T},
      {863, WndStage::kAny, "CLoveTreeConsignWnd", wndshape::T},
      {877, WndStage::kAny, "CDarkContractWnd", {kClose, kFocusOrOpen, kFocusOrOpen, kFocusOrOpen}},
      {912, WndStage::kInGame, "CTypeinNameWnd", wndshape::S},
      {915, WndStage::kInGame, "CVoteResultWnd", wndshape::S},
      {916, WndStage::kInGame, "CCommonListWnd", wndshape::S},
      {921, WndStage::kInGame, "CTeamRoomWnd", wndshape::S},
  };
  return kRows;
}

// The team window opens only with a team, quietly, right after the external chat window.
void CFeatureWndCommands::TeamWindow(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CFeatureWndCommands::TeamWindow");
  const bool open = IsOpen("CTeamWndQ");
  if (wParam == 0 || (wParam == 1 && open)) {
    Close("CTeamWndQ");
    return;
  }
  if ((wParam != 1 && wParam != 2) || open) return;
  if (!g_pGameData || g_pGameData->m_simpleData.m_teamMembers.empty()) return;
  CControl* window = Open("CTeamWndQ", false);
  CControl* extra = m_root.m_pExtraMsgWnd;
  if (!window || !extra || window == extra || !m_root.HasChild(extra) || window->m_pNext || !window->m_pPrev) return;
  // The new window is the last child: it moves up behind the external chat window.
  window->m_pPrev->m_pNext = nullptr;
  m_root.InsertAfter(extra, window);
}

// The wish-bottle reading and wishing windows: a closed window opens for every word but 2
// (the windows send 2 only to close themselves: a stray 2 builds nothing); an open one closes
// for every word but 1.
void CFeatureWndCommands::DrifterRecv(WPARAM wParam, LPARAM) { ClosedOnlyOpens("CDrifterRecvWnd", wParam); }

void CFeatureWndCommands::MakeAWish(WPARAM wParam, LPARAM) { ClosedOnlyOpens("CMakeAWishWnd", wParam); }

void CFeatureWndCommands::ClosedOnlyOpens(const char* className, WPARAM wParam) {
  if (!IsOpen(className)) {
    if (wParam != 2) Open(className, true);
  } else if (wParam != 1) {
    Close(className);
  }
}
