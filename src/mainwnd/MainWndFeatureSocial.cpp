// Window commands of the team, club, guild, lovers' and mail windows.
#include <cstring>

#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "ui/WindowS.h"

namespace {

using Row = CFeatureWndCommands::Row;

constexpr const char* kEgg = "CSendEggWndQ";
constexpr const char* kActivitySlot = "activity";
constexpr const char* kLoveSlotA = "love A";
constexpr const char* kLoveSlotB = "love B";
constexpr const char* kMarkWnd = "CMarkWnd";
constexpr std::size_t kMsgHeaderBytes = 12;
constexpr LPARAM kLoveFocusOnly = 2;
constexpr LPARAM kLoveKeepKind = 1;
// Team-room operations sent from the member list.
constexpr int kTeamRoomLeave = 2;
constexpr int kTeamRoomStart = 4;
constexpr int kTeamRoomRemove = 5;
constexpr WPARAM kFirstMemberWord = 10;

}  // namespace

std::span<const Row> CFeatureWndCommands::SocialRows() {
  static constexpr Row kRows[] = {
      {775, WndStage::kInGame, "CTeamWndQ", {}, &CFeatureWndCommands::TeamWindow},
      {789, WndStage::kInGame, "CGuildCreateWndQ", {}, &CFeatureWndCommands::GuildCreate},
      {791, WndStage::kAny, "club pages", {}, &CFeatureWndCommands::ClubPages},
      {806, WndStage::kInGame, "CMMClubWndS", wndshape::C, nullptr, 0, &CMainWnd::m_pMMClubWnd},
      {807, WndStage::kInGame, "CClubWndS_Friend", wndshape::C, nullptr, 0, &CMainWnd::m_pClubFriendWnd},
      {808, WndStage::kInGame, "CClubWndS_Lover", wndshape::C, nullptr, 0, &CMainWnd::m_pClubLoverWnd},
      {809, WndStage::kInGame, "CClubWndS_Group", wndshape::C, nullptr, 0, &CMainWnd::m_pClubGroupWnd},
      {810, WndStage::kInGame, "CClubWndS_Guild", wndshape::C, nullptr, 0, &CMainWnd::m_pClubGuildWnd},
      {829, WndStage::kInGame, "CNameCardWnd", {}, &CFeatureWndCommands::NameCard},
      {831, WndStage::kInGame, "CGuildEditWndS", {WndOp::kClose, WndOp::kToggle, WndOp::kOpen, WndOp::kNothing}},
      {834, WndStage::kAny, kEgg, {}, &CFeatureWndCommands::EggMailActivity},
      // Word 0 closes an open window; every word opens a closed one.
      {839, WndStage::kAny, "CRecruitLoverWndQ", {WndOp::kToggle, WndOp::kOpen, WndOp::kOpen, WndOp::kOpen}},
      {852, WndStage::kAny, kLoveSlotA, {}, &CFeatureWndCommands::LoveWindow},
      {853, WndStage::kAny, kLoveSlotB, {}, &CFeatureWndCommands::SecondLoveWindow},
      {854, WndStage::kAny, "CDrifterSendWnd", {}, &CFeatureWndCommands::DrifterSend},
      {855, WndStage::kAny, "CDrifterRecvWnd", {}, &CFeatureWndCommands::DrifterRecv},
      {856, WndStage::kAny, "CMakeAWishWnd", {}, &CFeatureWndCommands::MakeAWish},
      {858, WndStage::kAny, kMarkWnd, {}, &CFeatureWndCommands::MarkWindow},
      {859, WndStage::kAny, "CLoveTreeWnd", wndshape::T},
      {860, WndStage::kAny, "CEditPopWnd", {}, &CFeatureWndCommands::EditPop},
      {862, WndStage::kAny, "CLoveTreeStockWnd", wndshape::T},
      {863, WndStage::kAny, "CLoveTreeConsignWnd", wndshape::T},
      {867, WndStage::kAny, "CLookForMasterWnd", {}, &CFeatureWndCommands::MasterSearch},
      {877, WndStage::kAny, "CDarkContractWnd",
       {WndOp::kClose, WndOp::kFocusOrOpen, WndOp::kFocusOrOpen, WndOp::kFocusOrOpen}},
      {907, WndStage::kInGame, "CMiscSelPlyWnd", {}, &CFeatureWndCommands::PlayerSelection},
      {912, WndStage::kInGame, "CTypeinNameWnd", wndshape::S},
      {913, WndStage::kInGame, "CWeddingListWnd", {}, &CFeatureWndCommands::WeddingList},
      {915, WndStage::kInGame, "CVoteResultWnd", wndshape::S},
      {916, WndStage::kInGame, "CCommonListWnd", wndshape::S},
      {921, WndStage::kInGame, "CTeamRoomWnd", wndshape::S},
      {922, WndStage::kInGame, "CTeamMemberWnd", {}, &CFeatureWndCommands::TeamMembers},
  };
  return kRows;
}

// The team window opens only with a team, quietly, among the head-up display's bars right
// below the external chat window.
void CFeatureWndCommands::TeamWindow(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CFeatureWndCommands::TeamWindow");
  const bool open = IsOpen("CTeamWndQ");
  if (wParam == 0 || (wParam == 1 && open)) {
    Close("CTeamWndQ");
    return;
  }
  if ((wParam != 1 && wParam != 2) || open) return;
  if (!g_pGameData || g_pGameData->m_simpleData.m_teamMemberNames.empty()) return;
  CControl* window = Open("CTeamWndQ", wndopening::kHudBar);
  if (window && m_root.m_pExtraMsgWnd) m_root.PlaceBelow(window, m_root.m_pExtraMsgWnd);
}

void CFeatureWndCommands::GuildCreate(WPARAM wParam, LPARAM) {
  constexpr const char* kGuild = "CGuildCreateWndQ";
  if (IsOpen(kGuild)) {
    Close(kGuild);
  } else if (wParam != 0) {
    OpenWithParam(kGuild, kGuild, wParam, true);
  }
}

// The club pages take the command as 3616.
void CFeatureWndCommands::ClubPages(WPARAM wParam, LPARAM lParam) { Send(3616, wParam, lParam); }

// The name card: word 2 asks the server for the own details, words 1 and 3 open the card in
// that mode.
void CFeatureWndCommands::NameCard(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CFeatureWndCommands::NameCard");
  if (wParam == 2) {
    if (g_pGameControl && g_pGameData) g_pGameControl->SEND_Require_Friend_Detail(g_pGameData->GetCharName());
  } else if (wParam <= 3) {
    ShapeWithParam("CNameCardWnd", wParam == 0 ? WndOp::kClose : WndOp::kOpen, {wParam});
  }
}

// The egg window (word 0), the mail window (word 1) and the activity window of the word's
// kind; a non-zero long closes all three.
void CFeatureWndCommands::EggMailActivity(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::EggMailActivity");
  CControl** activity = Slot(kActivitySlot);
  if (lParam != 0) {
    for (const char* slot : {kEgg, kMail, kActivitySlot}) Close(slot);
    return;
  }
  if (wParam == 0) {
    Shape(kEgg, WndOp::kToggle, 834, wParam, lParam);
    return;
  }
  if (wParam == 1) {
    if (!IsOpen(kMail)) Close(kActivitySlot);
    Shape(kMail, WndOp::kToggle, 834, wParam, lParam);
    return;
  }
  Close(kMail);
  const int kind = static_cast<int>(wParam);
  if (*activity) {
    const bool sameKind = FeatureWndCalls().activityKind(*activity) == kind;
    Close(kActivitySlot);
    if (sameKind) return;
  }
  CControl* window = FeatureWndCalls().createActivityWnd(kind);
  if (!window) return;
  Place(activity, window, wndopening::kFocused);
}

// The love window: the same kind focuses (long 2) or closes; another kind replaces it in place.
void CFeatureWndCommands::LoveWindow(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::LoveWindow");
  CControl* window = *Slot(kLoveSlotA);
  const int kind = static_cast<int>(wParam);
  if (!window) {
    OpenLoveWnd(kLoveSlotA, kind);
  } else if (FeatureWndCalls().loveKind(window) != kind) {
    ReplaceLoveWnd(kLoveSlotA, kind);
  } else if (lParam == kLoveFocusOnly) {
    window->SetFocus();
  } else {
    Close(kLoveSlotA);
  }
}

// The second love window: long 1 keeps the kind (it closes), long 2 keeps the window; a new
// one stands at the left edge, centred vertically.
void CFeatureWndCommands::SecondLoveWindow(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::SecondLoveWindow");
  CControl* window = *Slot(kLoveSlotB);
  const int kind = static_cast<int>(wParam);
  if (window) {
    if (FeatureWndCalls().loveKind(window) != kind && lParam != kLoveKeepKind) {
      ReplaceLoveWnd(kLoveSlotB, kind);
    } else if (lParam != kLoveFocusOnly) {
      Close(kLoveSlotB);
    }
    return;
  }
  CControl* opened = OpenLoveWnd(kLoveSlotB, kind);
  if (opened && opened->IsKindOf(TAGCLASS(CCtrlWindowS))) {
    static_cast<CCtrlWindowS*>(opened)->MoveScreen(0, (m_root.m_nHeight - opened->m_nHeight) >> 1);
  }
}

CControl* CFeatureWndCommands::OpenLoveWnd(const char* slotName, int kind) {
  CControl* window = FeatureWndCalls().createLoveWnd(kind);
  if (!window) return nullptr;
  return Place(Slot(slotName), window, wndopening::kFocused);
}

bool CFeatureWndCommands::ReplaceLoveWnd(const char* slotName, int kind) {
  TRACE_SCOPE("CFeatureWndCommands::ReplaceLoveWnd");
  CControl* old = *Slot(slotName);
  CControl* window = FeatureWndCalls().createLoveWnd(kind);
  if (!window) return false;
  const int x = old->m_nScreenX;
  const int y = old->m_nScreenY;
  Close(slotName);
  if (Place(Slot(slotName), window, wndopening::kFocused) && window->IsKindOf(TAGCLASS(CCtrlWindowS)))
    static_cast<CCtrlWindowS*>(window)->MoveScreen(x, y);
  return true;
}

void CFeatureWndCommands::DrifterSend(WPARAM wParam, LPARAM) {
  ShapeWithParam("CDrifterSendWnd", wParam == 0 ? WndOp::kClose : WndOp::kReopen, {wParam});
}

// The wish-bottle reading and wishing windows: a closed window opens for every word but 2
// (the windows send 2 only to close themselves: a stray 2 builds nothing); an open one closes
// for every word but 1.
void CFeatureWndCommands::DrifterRecv(WPARAM wParam, LPARAM) { ClosedOnlyOpens("CDrifterRecvWnd", wParam); }

void CFeatureWndCommands::MakeAWish(WPARAM wParam, LPARAM) { ClosedOnlyOpens("CMakeAWishWnd", wParam); }

void CFeatureWndCommands::ClosedOnlyOpens(const char* className, WPARAM wParam) {
  if (!IsOpen(className)) {
    if (wParam != 2) Open(className, wndopening::kFocused);
  } else if (wParam != 1) {
    Close(className);
  }
}

// The mark form: the long is the whole server message (its body the form, its first word the
// form id); the word holds the body length (low half) and the picks (high half). Without a
// message the form gets an empty text and id 0.
void CFeatureWndCommands::MarkWindow(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::MarkWindow");
  if (IsOpen(kMarkWnd)) {
    Close(kMarkWnd);
    if (wParam == 0) return;
  }
  CControl* window = Construct(kMarkWnd, 0);
  if (!window) return;
  const auto* message = reinterpret_cast<const char*>(lParam);
  DWORD formId = 0;
  if (message) std::memcpy(&formId, message, sizeof formId);
  const int length = message ? static_cast<int>(wParam & 0xFFFF) : 0;
  FeatureWndCalls().markSetWndData(window, message ? message + kMsgHeaderBytes : "", length,
                                   static_cast<int>((wParam >> 16) & 0xFFFF), formId);
  Place(Slot(kMarkWnd), window, wndopening::kFocused);
}

void CFeatureWndCommands::EditPop(WPARAM wParam, LPARAM lParam) {
  constexpr const char* kEditPop = "CEditPopWnd";
  if (IsOpen(kEditPop)) {
    Close(kEditPop);
  } else if (CControl* window = Open(kEditPop, wndopening::kFocused)) {
    FeatureWndCalls().editPopSetTipText(window, wParam, lParam);
  }
}

// The master search keeps an open window while the long is not 0.
void CFeatureWndCommands::MasterSearch(WPARAM wParam, LPARAM lParam) {
  constexpr const char* kSearch = "CLookForMasterWnd";
  if (IsOpen(kSearch)) {
    if (lParam == 0) Close(kSearch);
    return;
  }
  CControl* window = Open(kSearch, wndopening::kOnTop);
  if (!window) return;
  FeatureWndCalls().lookForMasterSetType(window, wParam);
  window->SetFocus();
}

// The challenge picker is made with the mode the long carries (the NPC's byte).
void CFeatureWndCommands::PlayerSelection(WPARAM wParam, LPARAM lParam) {
  ShapeWithParam("CMiscSelPlyWnd", wndshape::R.For(wParam), {static_cast<std::uintptr_t>(lParam), wndopening::kFocused, 1});
}

// The wedding list on the S shape; a new list shows the long as its text.
void CFeatureWndCommands::WeddingList(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::WeddingList");
  constexpr const char* kList = "CWeddingListWnd";
  const WndOp op = wndshape::S.For(wParam);
  if (op == WndOp::kForward) {
    Shape(kList, WndOp::kForward, 913, wParam, lParam);
    return;
  }
  const bool wasOpen = IsOpen(kList);
  Close(kList);
  if (op == WndOp::kClose || (op == WndOp::kToggle && wasOpen)) return;
  CControl* window = Open(kList, wndopening::kOnTop);
  if (!window) return;
  if (lParam != 0) window->SetText(reinterpret_cast<const char*>(lParam));
  window->SetFocus();
}

// The team member list: words 7 to 9 start or leave the team room; word 10 and above remove
// the member at index word - 10 of the first team-room record.
void CFeatureWndCommands::TeamMembers(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::TeamMembers");
  constexpr const char* kMembers = "CTeamMemberWnd";
  if (wParam <= 2) {
    Shape(kMembers, wndshape::S.For(wParam), 922, wParam, lParam);
  } else if (wParam <= 6) {
    Shape(kMembers, WndOp::kForward, 922, wParam, lParam);
  } else if (!g_pGameControl) {
    return;
  } else if (wParam == 7) {
    g_pGameControl->SEND_TeamRoom_Oper(kTeamRoomStart, nullptr, 0);
  } else if (wParam < kFirstMemberWord) {
    g_pGameControl->SEND_TeamRoom_Oper(kTeamRoomLeave, nullptr, 0);
  } else {
    std::string name;
    if (FeatureWndServices().teamRoomEntry(wParam - kFirstMemberWord, &name)) {
      g_pGameControl->SEND_TeamRoom_Oper(kTeamRoomRemove, name.data(), name.size());
    }
  }
}
