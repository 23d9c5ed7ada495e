/*
 * Shows the open rooms page by page and the joined room with its countdown. Both windows read the
 * managers' lists anew whenever they draw, so a refilled list appears without further notice.
 * OnCreate makes the buttons once, OnDraw shows or hides the row buttons to fit the data, and Draw
 * paints the texts. Clicks arrive in Msg: a join goes straight to the server, while leave, start,
 * dissolve and kick first open a question box.
 */
#include "social/TeamRoomWnd.h"

#include <cstdio>
#include <string>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "social/SocialWndHelpers.h"
#include "social/TeamRooms.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CTeamRoomWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CTeamRoomWnd, 0)
IMPLEMENT_TAGCLASS(CTeamMemberWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CTeamMemberWnd, 0)

namespace {

constexpr DWORD kRoomCyan = 0xFF00FFF1;
constexpr int kJoinOperation = 1;

// The room list.
constexpr SIZE kRoomListSize{360, 310};
constexpr POINT kRoomClose{333, 4};
constexpr POINT kRoomPrevPagePlace{80, 274};
constexpr POINT kRoomNextPagePlace{233, 274};
constexpr int kPrevStyle = 97;
constexpr int kNextStyle = 98;
constexpr int kJoinX = 317;
constexpr int kJoinStyle = 740;
constexpr int kRoomRowTop = 55;
constexpr int kRoomRowStep = 26;
constexpr int kRoomColumns[4] = {19, 95, 196, 260};
constexpr const char* kHeaders[4] = {"房间序号", "队长", "加入条件", "当前人数"};

// The joined room.
constexpr SIZE kMemberSize{175, 400};
constexpr POINT kOpenPlace{10, 100};
// Folded, the 175 pixel wide window keeps its last 25 pixels on screen. The fold buttons at x 152
// then lie at -150 + 152 = 2 and can still be clicked.
constexpr POINT kFoldedPlace{-150, 100};
constexpr POINT kFoldPlace{152, 5};
constexpr int kCollapseStyle = 88;
constexpr int kExpandStyle = 89;
constexpr int kCommandStyle = 741;
constexpr int kKickStyle = 742;
constexpr POINT kStartPlace{50, 339};
constexpr POINT kDissolvePlace{50, 368};
constexpr POINT kLeavePlace{50, 358};
constexpr int kKickX = 155;
constexpr int kMemberTop = 62;
constexpr int kMemberStep = 22;

// Null past the end of the list, which is how callers recognise an empty row. The pointer leads
// into the manager's vector and holds only until that list is cleared or refilled, so fetch it
// anew for each use.
const tagTeamRoomInfo* RoomAt(std::size_t index) {
  const auto& rooms = g_TeamRoomMgr.Rooms();
  return index < rooms.size() ? &rooms[index] : nullptr;
}

// Sets both flags together, so a hidden button is disabled as well; null is passed over.
void ShowAndEnable(CCtrlButtonS* button, bool shown) {
  if (button == nullptr) return;
  button->SetShow(shown);
  button->SetEnable(shown);
}

// Carries nothing out itself: the box is given the window's command and the code that tells the
// questions apart.
void ConfirmRoomCommand(const char* text, int code) {
  g_MsgBoxMgr.PopSimpleComfirm(text, CTeamMemberWnd::kCommand, code, nullptr, false, 4, 5);
}

}  // namespace

// ---- CTeamRoomWnd ----

CTeamRoomWnd::CTeamRoomWnd()
    : m_nPageCount(static_cast<int>((g_TeamRoomMgr.Rooms().size() + kRows - 1) / kRows)) {}

void CTeamRoomWnd::OnCreate() {
  TRACE_SCOPE("CTeamRoomWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  TakeCodeSize(kRoomListSize.cx, kRoomListSize.cy);
  SetCloseButton(kRoomClose.x, kRoomClose.y, tk::kCloseButtonType);
  m_pPrev = CCtrlButtonS::AddTo(this, kRoomPrevPagePlace.x, kRoomPrevPagePlace.y, kPrevStyle);
  m_pNext = CCtrlButtonS::AddTo(this, kRoomNextPagePlace.x, kRoomNextPagePlace.y, kNextStyle);
  // Makes buttons for a full page; OnDraw hides those whose row has no room.
  for (int row = 0; row < kRows; ++row) {
    m_pJoin[static_cast<std::size_t>(row)] =
        CCtrlButtonS::AddTo(this, kJoinX, kRoomRowTop + kRoomRowStep * row, kJoinStyle, "加入房间");
  }
}

bool CTeamRoomWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CTeamRoomWnd::Msg");
  CControl* sender = code == kNtClicked ? ParamCtrl(second) : nullptr;
  if (sender != nullptr && sender == m_pNext) {
    // The page count was rounded up in the constructor: 17 rooms give (17 + 7) / 8 = 3 pages, so
    // the zero-based page stops at 2.
    if (m_nPage + 1 < m_nPageCount) ++m_nPage;
    return true;
  }
  if (sender != nullptr && sender == m_pPrev) {
    if (m_nPage > 0) --m_nPage;
    return true;
  }
  // The sender test in the loop condition keeps a message without a sender from matching a join
  // button that is null.
  for (int row = 0; sender != nullptr && row < kRows; ++row) {
    if (sender != m_pJoin[static_cast<std::size_t>(row)]) continue;
    // Row 3 on zero-based page 2 is room 2 * 8 + 3 = 19. If the list has shrunk meanwhile, the
    // click is used up without sending anything.
    if (const tagTeamRoomInfo* room = RoomAt(static_cast<std::size_t>(m_nPage * kRows + row))) {
      // The request names the room by its leader, not by its number.
      if (g_pGameControl != nullptr)
        g_pGameControl->SEND_TeamRoom_Oper(kJoinOperation, room->leader.data(), room->leader.size());
      // The same message as from the close button, so a join also dismisses the list.
      RootWndMsg(kCommand, 0, 0);
    }
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CTeamRoomWnd::OnDraw() {
  TRACE_SCOPE("CTeamRoomWnd::OnDraw");
  for (int row = 0; row < kRows; ++row) {
    ShowAndEnable(m_pJoin[static_cast<std::size_t>(row)],
                  RoomAt(static_cast<std::size_t>(m_nPage * kRows + row)) != nullptr);
  }
}

void CTeamRoomWnd::Draw() {
  TRACE_SCOPE("CTeamRoomWnd::Draw");
  CCtrlWindowS::Draw();
  DrawWndTextCentred(*this, 171, 14, "组队房间", kYellow);
  char pages[32];
  // The page is kept from zero and shown from one; an empty list reads 0 / 0.
  std::snprintf(pages, sizeof pages, "%d / %d", m_nPageCount > 0 ? m_nPage + 1 : 0, m_nPageCount);
  DrawWndTextCentred(*this, (kRoomPrevPagePlace.x + kRoomNextPagePlace.x + 16) / 2, kRoomPrevPagePlace.y + 2, pages, kWhite);
  // The headings go by the page's first row, so a page without rooms shows none.
  if (RoomAt(static_cast<std::size_t>(m_nPage * kRows)) != nullptr) {
    for (int column = 0; column < 4; ++column) DrawWndText(*this, kRoomColumns[column], 37, kHeaders[column], kYellow);
  }
  for (int row = 0; row < kRows; ++row) {
    const tagTeamRoomInfo* room = RoomAt(static_cast<std::size_t>(m_nPage * kRows + row));
    if (room == nullptr) continue;
    const int y = 58 + kRoomRowStep * row;
    // The label sits four pixels in from the corner of the row's join button at 317, 55 + 26 *
    // row. These numbers don't follow kJoinX and kRoomRowTop, so change them together.
    DrawWndText(*this, 321, 59 + kRoomRowStep * row, "加入", kRoomCyan);
    // The order must match kHeaders and kRoomColumns, which are indexed by the same column.
    const std::string* texts[4] = {&room->number, &room->leader, &room->condition, &room->headCount};
    for (int column = 0; column < 4; ++column)
      DrawWndText(*this, kRoomColumns[column], y, texts[column]->c_str(), kWhite);
  }
}

void CTeamRoomWnd::OnClickCloseButton() { RootWndMsg(kCommand, 0, 0); }

// ---- CTeamMemberWnd ----

CTeamMemberWnd::CTeamMemberWnd() : m_dwOpened(GetTickCount()) {
  // The saved place belongs to the class, so each new window sets it back to the open place.
  s_classState.savedX = kOpenPlace.x;
  s_classState.savedY = kOpenPlace.y;
  if (const tagTeamRoomEntry* room = g_TeamMemberMgr.First()) {
    // The empty test keeps a nameless owner from equalling an empty login name, which would make
    // the player leader.
    m_bLeader = !room->owner.empty() && room->owner == LoginCharName();
    m_nCountdown = room->countdown;
  }
}

void CTeamMemberWnd::OnCreate() {
  TRACE_SCOPE("CTeamMemberWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  ReSize(kMemberSize.cx, kMemberSize.cy);
  MoveScreen(kOpenPlace.x, kOpenPlace.y);
  m_pCollapse = CCtrlButtonS::AddTo(this, kFoldPlace.x, kFoldPlace.y, kCollapseStyle, "界面缩进");
  m_pExpand = CCtrlButtonS::AddTo(this, kFoldPlace.x, kFoldPlace.y, kExpandStyle, "界面展开");
  // Both fold buttons share one spot, so just one of them may be shown at a time.
  ShowAndEnable(m_pExpand, false);
  // The role is fixed in the constructor, so the buttons of the other role stay null for the
  // window's whole life.
  if (!m_bLeader) {
    m_pLeave = CCtrlButtonS::AddTo(this, kLeavePlace.x, kLeavePlace.y, kCommandStyle, "退出当前组队");
    return;
  }
  m_pStart = CCtrlButtonS::AddTo(this, kStartPlace.x, kStartPlace.y, kCommandStyle, "立即出发");
  m_pDissolve = CCtrlButtonS::AddTo(this, kDissolvePlace.x, kDissolvePlace.y, kCommandStyle, "解散房间");
  for (int row = 0; row < kKickButtons; ++row) {
    m_pKick[static_cast<std::size_t>(row)] =
        CCtrlButtonS::AddTo(this, kKickX, kMemberTop + kMemberStep * row, kKickStyle, "将该队员踢出房间");
  }
}

void CTeamMemberWnd::Fold(bool folded) {
  ShowAndEnable(m_pCollapse, !folded);
  ShowAndEnable(m_pExpand, folded);
  const POINT place = folded ? kFoldedPlace : kOpenPlace;
  MoveScreen(place.x, place.y);
}

bool CTeamMemberWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CTeamMemberWnd::Msg");
  CControl* sender = code == kNtClicked ? ParamCtrl(second) : nullptr;
  // Null must leave here: the buttons this role lacks are null too, and a message without a sender
  // would match them below.
  if (sender == nullptr) return CCtrlWindowS::Msg(code, first, second);
  if (sender == m_pCollapse || sender == m_pExpand) {
    Fold(sender == m_pCollapse);
  } else if (sender == m_pLeave) {
    ConfirmRoomCommand("你确定要离开房间吗？", kLeaveCode);
  } else if (sender == m_pStart) {
    ConfirmRoomCommand("你确定要立即出发吗？", kStartCode);
  } else if (sender == m_pDissolve) {
    ConfirmRoomCommand("你确定要取消组队房间吗？", kDissolveCode);
  } else {
    // The row travels in the code: row 3 asks with 10 + 3 = 13. Ten rows take up codes 10 to 19,
    // clear of 7 to 9 for the other questions.
    for (int row = 0; row < kKickButtons; ++row) {
      if (sender == m_pKick[static_cast<std::size_t>(row)])
        ConfirmRoomCommand("你确定要请该队员离开房间吗？", kFirstKickCode + row);
    }
  }
  return true;
}

int CTeamMemberWnd::SecondsLeft() const {
  // The unsigned tick difference stays right when GetTickCount wraps. With a countdown of 90,
  // 15500 ms after opening leave 90 - 15 = 75.
  return m_nCountdown - static_cast<int>((GetTickCount() - m_dwOpened) / 1000);
}

void CTeamMemberWnd::OnDraw() {
  TRACE_SCOPE("CTeamMemberWnd::OnDraw");
  if (!m_bLeader) return;
  const tagTeamRoomEntry* room = g_TeamMemberMgr.First();
  for (int row = 0; row < kKickButtons; ++row) {
    // The owner's own row gets no kick button, nor does a row past the last member.
    const bool other = room != nullptr && static_cast<std::size_t>(row) < room->members.size() &&
                       room->members[static_cast<std::size_t>(row)].name != room->owner;
    ShowAndEnable(m_pKick[static_cast<std::size_t>(row)], other);
  }
}

void CTeamMemberWnd::Draw() {
  TRACE_SCOPE("CTeamMemberWnd::Draw");
  CCtrlWindowS::Draw();
  DrawWndTextCentred(*this, 83, 7, "当前房间信息", kRoomCyan);
  if (m_bLeader) {
    DrawWndText(*this, 60, 344, "立即出发", kWhite);
    DrawWndText(*this, 60, 373, "解散房间", kWhite);
  } else {
    DrawWndText(*this, 60, 363, "离开队伍", kWhite);
  }
  const int left = SecondsLeft();
  char countdown[64];
  // 125 seconds read as 2 minutes and 5 seconds.
  std::snprintf(countdown, sizeof countdown, "出发倒计时:%d分%d秒", left / 60, left % 60);
  DrawWndText(*this, 30, 320, countdown, kWhite);
  DrawWndText(*this, 10, 44, "成员", kYellow);
  DrawWndText(*this, 84, 44, "等级", kYellow);
  DrawWndText(*this, 113, 44, "职业", kYellow);
  const tagTeamRoomEntry* room = g_TeamMemberMgr.First();
  // The title, buttons and countdown don't need the room; only the member rows do.
  if (room == nullptr) return;
  for (std::size_t row = 0; row < room->members.size(); ++row) {
    const tagTeamRoomMember& member = room->members[row];
    const int y = kMemberTop + kMemberStep * static_cast<int>(row);
    DrawWndText(*this, 10, y, member.name.c_str(), kWhite);
    DrawWndText(*this, 84, y, member.level.c_str(), kWhite);
    DrawWndText(*this, 113, y, member.job.c_str(), kWhite);
    if (member.name == room->owner) DrawTextureByNum(150, y - 6, kLeaderMark, kInterfacePackage, kWhite);
  }
}
