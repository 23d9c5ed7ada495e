/*
 * Shows the board manager's data in the arena board window, sends the player's requests and runs
 * the small betting window. The board holds the view state: chosen level, page, first panel row
 * and whether the panel is expanded. A click on a contestant only sends a request; the watched
 * match changes when the manager takes the answer. Update settles the page, the button visibility
 * and the tabs, while ChangeDetailButtonType lays out the panel and the commentary under it. The
 * betting window gets its question and its contestant's number through command messages.
 */
#include "events/PkBoardWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "events/ArenaShared.h"
#include "gamedata/PKMgr.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/richtext/RichTextViewer.h"
#include "world/SelfHelper.h"
#include "events/Wiring.h"

IMPLEMENT_TAGCLASS(CPkBoardWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CPkBoardWnd, arena::kBoardSkin)
IMPLEMENT_TAGCLASS(CPkBoardMiscWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CPkBoardMiscWnd, arena::kBetSkin)

namespace {

using namespace arena;

constexpr int kCmdBoard = 890;
constexpr int kCmdBet = 891;
constexpr int kCmdBoxAnswer = 3111;
constexpr int kLinkClicked = 527;
// Operations of SEND_PkBoardOper. Asking has an empty body or the four bytes of a box answer,
// watching has a name or nothing, and betting has a stake and a name.
constexpr int kOpAsk = 0;
constexpr int kOpWatch = 1;
constexpr int kOpBet = 2;
constexpr int kCellBack = 4391;
constexpr int kWatchedCellBack = 4353;
constexpr int kPanelTop = 4354;
constexpr int kPanelMiddle = 4355;
constexpr int kPanelBottom = 4356;
constexpr int kClockBack = 4392;
constexpr int kExpandedSwitch = 524;
constexpr int kCollapsedSwitch = 543;
constexpr int kTabY = 56;
constexpr int kTabX = 25;
constexpr int kTabGap = 8;
// The betting window's close box, at its top right corner.
constexpr int kBetCloseInset = 24;
constexpr int kBetCloseTop = 6;

struct ButtonPlace {
  int x;
  int y;
  int texture;
};
// Indexed by the window's button constants. OnCreate builds the entries after kClose in a loop, so
// the close button has to stay first.
constexpr ButtonPlace kButtonPlaces[CPkBoardWnd::kButtonCount] = {
    {714, 565, 404}, {100, 542, 97}, {235, 542, 98}, {25, 565, 403},
    {100, 565, 542}, {720, 62, 543}, {740, 62, 90},  {740, 92, 91},
};

// Goes through the frame messages instead of closing directly, because the callers are still
// inside the window's own click handling.
void CloseLater(int command) {
  if (g_pSelfData != nullptr) g_pSelfData->m_helper.PushFrameMsg(command, 0, 0, nullptr);
}

void Show(CCtrlButtonS* button, bool shown) {
  if (button == nullptr) return;
  button->SetShow(shown);
  button->SetEnable(shown);
}

}  // namespace

void InstallBoardCalls() {
  FeatureWndCallsTable& calls = FeatureWndCalls();
  // The table serves callers that hold just a CControl. The class check before the cast makes a
  // null or different window a no-op.
  calls.pkBoardUpdate = [](CControl* window, int reset) {
    if (window != nullptr && window->IsKindOf(TAGCLASS(CPkBoardWnd))) static_cast<CPkBoardWnd*>(window)->Update(reset != 0);
  };
  calls.pkBoardClearMgrData = [](CControl* window) {
    if (window != nullptr && window->IsKindOf(TAGCLASS(CPkBoardWnd))) static_cast<CPkBoardWnd*>(window)->ClearMgrData();
  };
}

// ---- CPkBoardWnd ----

void CPkBoardWnd::OnCreate() {
  TRACE_SCOPE("CPkBoardWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  // The close button is the window's own: its click and Escape close the board.
  SetCloseButton(kButtonPlaces[kClose].x, kButtonPlaces[kClose].y, kButtonPlaces[kClose].texture);
  m_pButtons[kClose] = m_pCloseBtn;
  for (int i = kClose + 1; i < kButtonCount; ++i)
    m_pButtons[i] = CCtrlButtonS::AddTo(this, kButtonPlaces[i].x, kButtonPlaces[i].y, kButtonPlaces[i].texture);
  m_pViewer = new CRichTextViewer;
  AddControl(m_pViewer, -1);
  // The height of 100 is provisional: the Update(true) below has ChangeDetailButtonType fit the
  // viewer under the panel, which is why it runs after all controls exist.
  m_pViewer->Create(this, kPanelOrigin.x, kPanelOrigin.y + kPanelBase + 8, 362, 100, kStyleNoBack, 0xFFFFFFFF, nullptr);
  m_pViewer->SetDoc(GetPkBoardMgr().GetLiveMessages());
  if (g_pGameControl != nullptr) g_pGameControl->SEND_PkBoardOper(kOpAsk, nullptr, 0);
  Update(true);
}

void CPkBoardWnd::OnClickCloseButton() { CloseLater(kCmdBoard); }

void CPkBoardWnd::ClearMgrData() {
  TRACE_SCOPE("CPkBoardWnd::ClearMgrData");
  if (g_pGameControl != nullptr) g_pGameControl->SEND_PkBoardOper(kOpWatch, nullptr, 0);
  GetPkBoardMgr().Clear();
}

// The panel and its arrows go by the longer side, so both sides scroll together: 3 and 5 players
// give 5, and without a watched match the result is 0.
int CPkBoardWnd::LargerSide() const {
  CPkBoardMgr& board = GetPkBoardMgr();
  int larger = 0;
  for (int side = 0; side < 2; ++side)
    if (const CPkBoardMgr::CPkPlayerGroup* group = board.FindCurWatchingGroup(side))
      larger = std::max(larger, group->GetPlayerCount());
  return larger;
}

void CPkBoardWnd::Update(bool reset) {
  TRACE_SCOPE("CPkBoardWnd::Update");
  CPkBoardMgr& board = GetPkBoardMgr();
  // Rounds up: one group more than a page holds makes two pages. With no groups the count is 0,
  // and the clamp below keeps the page at 0.
  m_nPageCount = (board.GetGroupCount() + kCellsPerPage - 1) / kCellsPerPage;
  m_nPage = std::clamp(m_nPage, 0, std::max(0, m_nPageCount - 1));
  if (reset) {
    m_nFirstRow = 0;
    m_bExpanded = false;
  }
  const int larger = LargerSide();
  const bool many = larger > kPanelRows;
  // A reset collapses the panel and hides the switch; a later plain update shows it again if a
  // side has more than one player.
  Show(m_pButtons[kSwitch], !reset && larger > 1);
  Show(m_pButtons[kUp], m_bExpanded && many && m_nFirstRow != 0);
  // Stays visible while rows remain below: with two players more than kPanelRows it shows for
  // first rows 0 and 1 and is gone at 2.
  Show(m_pButtons[kDown], m_bExpanded && many && m_nFirstRow + kPanelRows < larger);
  // In both cases the arrows were hidden above, so clearing the row after them does not affect
  // them.
  if (!m_bExpanded || (larger >= 2 && larger <= kPanelRows)) m_nFirstRow = 0;
  if (reset) ChangeDetailButtonType();
  RebuildLevelTabs();
}

void CPkBoardWnd::RebuildLevelTabs() {
  m_linkTexts.clear();
  CPkBoardMgr& board = GetPkBoardMgr();
  int x = kTabX;
  for (int i = 0; i < board.GetLevelCount(); ++i) {
    const std::string& text = board.GetLevel(i)->description;
    // The command carries the tab's index, which Msg gets back as its first parameter. Tabs are
    // spaced by text width: after a first tab 24 wide the next starts at 25 + 24 + 8 = 57.
    const CLinkText::Command command{kLinkClicked, i, 0};
    AddLinkedText(text.c_str(), x, kTabY, nullptr, &command, nullptr);
    x += STRLEN(text.c_str(), 1) + kTabGap;
  }
}

void CPkBoardWnd::ChangeDetailButtonType() {
  TRACE_SCOPE("CPkBoardWnd::ChangeDetailButtonType");
  // Collapsed, the panel has one row. DrawPanel works its row count back out of m_nPanelHeight, so
  // the height formula here and the division there must change together.
  const int rows = m_bExpanded ? std::min(LargerSide(), kPanelRows) : 1;
  m_nPanelHeight = kPanelBase + rows * kPanelRowHeight;
  const int bottom = kPanelOrigin.y + m_nPanelHeight;
  const int right = kPanelOrigin.x + 2 * kPanelColumn;
  if (CCtrlButtonS* button = m_pButtons[kSwitch]) {
    button->ChangeType(m_bExpanded ? kExpandedSwitch : kCollapsedSwitch);
    button->Move(kPanelOrigin.x, bottom - button->m_nHeight);
  }
  if (CCtrlButtonS* button = m_pButtons[kUp]) button->Move(right, kPanelOrigin.y);
  if (CCtrlButtonS* button = m_pButtons[kDown]) button->Move(right, bottom - button->m_nHeight);
  if (m_pViewer != nullptr) {
    // The commentary gets what is left between the panel and kViewerBottom; the limit of 0 keeps a
    // tall panel from giving a negative height.
    const int top = bottom + 8;
    m_pViewer->Move(kPanelOrigin.x, top);
    m_pViewer->ReSize(362, std::max(0, kViewerBottom - top));
  }
}

const CPkBoardMgr::CPkPlayerGroup* CPkBoardWnd::CellGroup(int row, int column) const {
  CPkBoardMgr& board = GetPkBoardMgr();
  // Counts through the chosen level's list, two to a row: row 1, column 1 of the first page is
  // index 3. Past the end GetLevelGroup gives 0, which FindGroup turns into null.
  const int index = m_nPage * kCellsPerPage + row * 2 + column;
  return board.FindGroup(board.GetLevelGroup(m_nChosenLevel, index));
}

bool CPkBoardWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CPkBoardWnd::OnLeftButtonUp");
  // Checked before dividing, because integer division rounds toward zero and a click just left of
  // or above the cells would otherwise count as column or row 0.
  if (x >= kCellOrigin.x && y >= kCellOrigin.y) {
    const int column = (x - kCellOrigin.x) / kCellSize.cx;
    const int row = (y - kCellOrigin.y) / kCellSize.cy;
    const CPkBoardMgr::CPkPlayerGroup* group = column < 2 && row < kPanelRows ? CellGroup(row, column) : nullptr;
    if (group != nullptr && group->m_dwNumber != 0 && g_pGameControl != nullptr) {
      g_pGameControl->SEND_PkBoardOper(kOpWatch, group->m_strName.c_str(), group->m_strName.size());
      m_bExpanded = false;
      Update(true);
    }
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CPkBoardWnd::OnBet() {
  TRACE_SCOPE("CPkBoardWnd::OnBet");
  CPkBoardMgr& board = GetPkBoardMgr();
  const CPkBoardMgr::CPkPlayerGroup* group = board.FindCurWatchingGroup(0);
  if (group == nullptr) {
    g_MsgBoxMgr.PopSimpleAlert("请先选择您要竞猜的竞赛单位", 0, 0, nullptr, false);
    return;
  }
  const CPkBoardMgr::CMatchLevel* level = board.GetLevel(m_nChosenLevel);
  // kAllLevels is the collective entry and not a contestant's own level, so its text stays out of
  // the question.
  const char* description = level != nullptr && level->number != CPkBoardMgr::kAllLevels ? level->description.c_str() : "";
  char question[512];
  std::snprintf(question, sizeof question, "您想为您心目中的英雄--%s%u号选手%s投入多少晴岚币？", description,
                static_cast<unsigned>(group->m_dwNumber), group->m_strName.c_str());
  const DWORD number = group->m_dwNumber;
  // Commands 3 and 4 are handled by the betting window itself, so command 1 has to go before them.
  // The question is a local buffer, which the receiver copies during the call.
  RootWndMsg(kCmdBet, 1, 0);
  RootWndMsg(kCmdBet, 3, reinterpret_cast<LPARAM>(question));
  RootWndMsg(kCmdBet, 4, static_cast<LPARAM>(number));
}

bool CPkBoardWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPkBoardWnd::Msg");
  if (code == kLinkClicked) {
    // The levels may have changed since the tab was built, so an index past the present list is
    // ignored.
    if (first < static_cast<WPARAM>(GetPkBoardMgr().GetLevelCount())) m_nChosenLevel = static_cast<int>(first);
    return true;
  }
  if (code == kCmdBoxAnswer) {
    const auto value = static_cast<std::uint32_t>(first);
    if (g_pGameControl != nullptr)
      g_pGameControl->SEND_PkBoardOper(kOpAsk, reinterpret_cast<const char*>(&value), sizeof value);
    return true;
  }
  CControl* sender = ParamCtrl(second);
  if (code != kNtClicked || sender == nullptr) return CCtrlWindowS::Msg(code, first, second);
  if (sender == m_pButtons[kPrevious] || sender == m_pButtons[kNext]) {
    const int step = sender == m_pButtons[kNext] ? 1 : -1;
    m_nPage = std::clamp(m_nPage + step, 0, std::max(0, m_nPageCount - 1));
    Update(false);
  } else if (sender == m_pButtons[kRefresh]) {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_PkBoardOper(kOpAsk, nullptr, 0);
  } else if (sender == m_pButtons[kSwitch]) {
    m_bExpanded = !m_bExpanded;
    // Update(false) does not lay out the panel, so the new state is laid out here.
    ChangeDetailButtonType();
    Update(false);
  } else if (sender == m_pButtons[kUp] || sender == m_pButtons[kDown]) {
    // Just the lower end is limited here; Update guards the upper end by hiding the down arrow
    // once the last row shows.
    m_nFirstRow = std::max(0, m_nFirstRow + (sender == m_pButtons[kDown] ? 1 : -1));
    Update(false);
  } else if (sender == m_pButtons[kBet]) {
    OnBet();
  } else {
    return CCtrlWindowS::Msg(code, first, second);
  }
  return true;
}

void CPkBoardWnd::DrawCell(int row, int column) {
  const CPkBoardMgr::CPkPlayerGroup* group = CellGroup(row, column);
  if (group == nullptr) return;
  // The cell is drawn from the record of the player whose name the group bears, so it stays blank
  // until that player's entry has arrived.
  const CPkBoardMgr::PlayerRecord* leader = group->FindPlayer(group->m_strName);
  if (leader == nullptr) return;
  const int x = kCellOrigin.x + column * kCellSize.cx;
  const int y = kCellOrigin.y + row * kCellSize.cy;
  // With nothing watched sides[0] is 0, which no drawn group has, because FindGroup refuses that
  // number.
  const bool watched = group->m_dwNumber == GetPkBoardMgr().GetMatch().sides[0];
  DrawTextureByNum(x, y, watched ? kWatchedCellBack : kCellBack, kInterfacePackage, kWhite);
  DrawString(x + 90, y + 16, group->m_strName.c_str(), m_dwTextColors[1], 0, 0, 0, 1);
  char text[48];
  DrawString(x + 90, y + 32, "段位:", m_dwTextColors[0], 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "%d", leader->rank);
  DrawString(x + 71 - STRLEN(text, 1) / 2, y + 47, text, m_dwTextColors[0], 0, 0, 0, 1);
  const char* job = CPKMgr::GetJobName(leader->job);
  std::snprintf(text, sizeof text, "职业: %s", job != nullptr ? job : "");
  DrawString(x + 90, y + 48, text, m_dwTextColors[0], 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "编号: %u", static_cast<unsigned>(group->m_dwNumber));
  DrawString(x + 90, y + 64, text, m_dwTextColors[0], 0, 0, 0, 1);
  CSelfHelper::DrawPortait(this, x + 5, y + 5, 62, 62, leader->look, (leader->flags & 2) != 0 ? 1 : 0, 0, 0.7f);
  std::snprintf(text, sizeof text, "%d胜/%d负", leader->wins, leader->losses);
  DrawString(x + 45 - STRLEN(text, 1) / 2, y + 68, text, kWhite, 0, 0, 0, 1);
}

void CPkBoardWnd::DrawPanel() {
  CPkBoardMgr& board = GetPkBoardMgr();
  const int left = kPanelOrigin.x;
  const int top = kPanelOrigin.y;
  DrawTextureByNum(left, top, kPanelTop, kInterfacePackage, kWhite);
  // The middle piece is stretched between the two 10-pixel ends: a height of 120 gives (120 - 20)
  // / 10 = 10 times.
  DrawTextureZoom(left, top + 10, 1.0f, static_cast<float>(std::max(0, m_nPanelHeight - 20)) / 10.0f, kPanelMiddle,
                  kInterfacePackage, kWhite);
  DrawTextureByNum(left, top + m_nPanelHeight - 10, kPanelBottom, kInterfacePackage, kWhite);
  const int rows = (m_nPanelHeight - kPanelBase) / kPanelRowHeight;
  int remaining = 0;
  const DWORD now = GetTickCount();
  for (int side = 0; side < 2; ++side) {
    const CPkBoardMgr::CPkPlayerGroup* group = board.FindCurWatchingGroup(side);
    if (group == nullptr) continue;
    // Both sides share one clock, which shows the longer remaining time; a side without a limit
    // counts as 0.
    remaining = std::max(remaining, group->RemainingSeconds(now));
    const int x = left + side * kPanelColumn;
    for (int row = 0; row < rows; ++row) {
      const std::string* name = group->GetPlayerName(m_nFirstRow + row);
      if (name == nullptr) break;
      const CPkBoardMgr::PlayerRecord* player = group->FindPlayer(*name);
      const int y = top + 10 + row * kPanelRowHeight;
      DrawString(x + kPanelColumn / 2 - STRLEN(name->c_str(), 1) / 2, y, name->c_str(), kWhite, 0, 0, 0, 1);
      // The bar takes a fraction, so 75 percent becomes 0.75; a player without a record gets an
      // empty bar.
      DrawBar(x + 20, y + 18, 10, player != nullptr ? static_cast<float>(player->hp) / 100.0f : 0.0f, 0);
    }
    char count[32];
    std::snprintf(count, sizeof count, "人数 %d/%d", group->GetPlayerCount() - static_cast<int>(group->m_dwPlayersOut),
                  group->GetPlayerCount());
    DrawString(x + 20, top + m_nPanelHeight - 16, count, kWhite, 0, 0, 0, 1);
  }
  // The clock needs both sides; 125 seconds then read "2 : 05".
  if (!board.GetMatch().BothKnown()) return;
  char clock[24];
  std::snprintf(clock, sizeof clock, "%d : %02d", remaining / 60, remaining % 60);
  DrawTextureByNum(left + kPanelColumn - 30, top - 20, kClockBack, kInterfacePackage, kWhite);
  DrawString(left + kPanelColumn - STRLEN(clock, 1) / 2, top - 14, clock, kWhite, 0, 0, 0, 1);
}

void CPkBoardWnd::OnDraw() {
  TRACE_SCOPE("CPkBoardWnd::OnDraw");
  CPkBoardMgr& board = GetPkBoardMgr();
  char text[256];
  std::snprintf(text, sizeof text, "%s [%s]", board.GetCaption().c_str(), board.GetSubTitle().c_str());
  DrawString(380 - STRLEN(text, 1) / 2, 12, text, kWhite, 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "选手信息[%s]", board.GetBoardTitle().c_str());
  DrawString(25, 38, text, m_dwTextColors[0], 0, 0, 0, 1);
  if (board.GetMatch().BothKnown()) {
    std::snprintf(text, sizeof text, "直播室[%u vs %u]", static_cast<unsigned>(board.GetMatch().sides[0]),
                  static_cast<unsigned>(board.GetMatch().sides[1]));
    DrawString(600 - STRLEN(text, 1) / 2, 42, text, kWhite, 0, 0, 0, 1);
  }
  std::snprintf(text, sizeof text, "%d / %d", m_nPageCount > 0 ? m_nPage + 1 : 0, m_nPageCount);
  DrawString((100 + 235 + 20) / 2 - STRLEN(text, 1) / 2, 545, text, kWhite, 0, 0, 0, 1);
  for (int row = 0; row < kPanelRows; ++row)
    for (int column = 0; column < 2; ++column) DrawCell(row, column);
  DrawPanel();
}

// ---- CPkBoardMiscWnd ----

void CPkBoardMiscWnd::OnCreate() {
  TRACE_SCOPE("CPkBoardMiscWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  SetCloseButton(m_nWidth - kBetCloseInset, kBetCloseTop, tk::kCloseButtonType);
  // One more than the stakes: the last link cancels and carries the amount 0. The links run in two
  // columns, so i = 3 lands at x 132, y 52 + 18 = 70.
  constexpr int kCount = static_cast<int>(std::size(kStakes)) + 1;
  for (int i = 0; i < kCount; ++i) {
    const int amount = i < kCount - 1 ? kStakes[i] : 0;
    char caption[16];
    std::snprintf(caption, sizeof caption, "%d", amount);
    const CLinkText::Command command{kLinkClicked, amount, 0};
    AddLinkedText(amount != 0 ? caption : "取消", i % 2 == 0 ? 32 : 132, 52 + 18 * (i / 2), nullptr, &command, nullptr);
  }
}

void CPkBoardMiscWnd::OnClickCloseButton() {
  // Both a link click and the close button end here; the flag lets the closing command go out
  // once.
  if (m_bClosing) return;
  m_bClosing = true;
  CloseLater(kCmdBet);
}

bool CPkBoardMiscWnd::Bet(int amount) {
  TRACE_SCOPE("CPkBoardMiscWnd::Bet");
  // Looked up at the moment of the bet, since the board may have been emptied after the question
  // was asked; then nothing is sent.
  const CPkBoardMgr::CPkPlayerGroup* group = GetPkBoardMgr().FindGroup(m_dwContestant);
  if (group == nullptr || g_pGameControl == nullptr) return false;
  // The body keeps 124 bytes for the name: a longer name is refused, not cut or overrun.
  if (group->m_strName.size() > kNameBytes) return false;
  char body[4 + kNameBytes];
  const auto stake = static_cast<std::uint32_t>(amount);
  // The stake takes the first four bytes and the name follows without a zero, so the length passed
  // on marks its end: a name of 5 bytes makes 9.
  std::memcpy(body, &stake, sizeof stake);
  std::memcpy(body + 4, group->m_strName.data(), group->m_strName.size());
  g_pGameControl->SEND_PkBoardOper(kOpBet, body, 4 + group->m_strName.size());
  return true;
}

bool CPkBoardMiscWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPkBoardMiscWnd::Msg");
  if (code == kLinkClicked) {
    // Amount 0 is the cancel link. The window closes whether or not the bet could be sent.
    if (first != 0) Bet(static_cast<int>(first));
    OnClickCloseButton();
    return true;
  }
  if (code == kCmdBet && first == 3) {
    const auto* text = reinterpret_cast<const char*>(second);
    // Copied because the pointer leads to a local buffer of OnBet.
    m_strQuestion = text != nullptr ? text : "";
    return true;
  }
  if (code == kCmdBet && first == 4) {
    m_dwContestant = static_cast<DWORD>(second);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CPkBoardMiscWnd::OnDraw() {
  TRACE_SCOPE("CPkBoardMiscWnd::OnDraw");
  std::vector<std::string> lines;
  ParseStringToMultiLine(m_strQuestion.c_str(), 256, 1, lines);
  // Lines that would reach more than 48 pixels below the top of the first are left out.
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i + 1) * kLineStep <= 48; ++i)
    DrawString(32, 20 + kLineStep * static_cast<int>(i), lines[i].c_str(), kWhite, 0, 0, 0, 1);
}
