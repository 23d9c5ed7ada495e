/*
 * Builds a search query from five choice edits and shows the answers as a paged list, and draws a
 * merit table from the same manager. A choice taken in an edit goes straight into the shared
 * criteria of g_PlayerSearchMgr, and Search sends whatever stands there. Results are not held by
 * the window: drawing, picking and the actions look them up by index in the manager each time, so
 * an index is good only while that result set lasts. Clicks and edit notices come in through Msg,
 * while presses on the list go through PickRow. The ranking window keeps no state of its own and
 * reads its rows afresh on each draw.
 */
#include "social/PlayerSearchWnds.h"

#include <algorithm>
#include <cstdio>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/PKMgr.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "social/PartnerUi.h"
#include "social/PlayerSearchMgr.h"
#include "social/SocialWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CPlayerSearchWnd, CCtrlWindowS)
IMPLEMENT_TAGCLASS(CBuOuRankWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CPlayerSearchWnd, 0)
IMPLEMENT_WINDOWS_STATE(CBuOuRankWnd, 0)

namespace {

// Choice index 0 of a level edit stands for level 30.
constexpr int kLevelBase = 30;
// Exclusive: the level edits offer 100 - 30 = 70 choices, 30 to 99.
constexpr int kLevelTop = 100;
constexpr int kPlayerSearch = 3;
constexpr int kPlayerListLeft = 35;
constexpr int kPlayerListTop = 100;
constexpr int kPlayerListWidth = 260;
constexpr int kPlayerRowHeight = 18;
constexpr int kJobCount = 5;
// Neither window has a skin. The search holds its choice edits, the search button at their
// right, the result list with its page buttons and the chat button below it; the ranking its
// ten rows of cells and its close button; each with a margin of some pixels.
constexpr SIZE kSearchSize{316, 252};
constexpr SIZE kRankSize{364, 312};
constexpr const char* kRanks[] = {"不限", "子爵", "伯爵", "侯爵", "公爵"};
constexpr const char* kSearchSexNames[] = {"男", "女", "不限"};
// Starting choice of each edit, in EditIndex order. Sex index 2 is "不限", the lowest level is 30,
// and the highest is index 100 - 1 - 30 = 69, which reads as 99.
constexpr int kInitial[CPlayerSearchWnd::kEdits] = {2, 0, kLevelTop - 1 - kLevelBase, 0, 0};

struct EditPlace {
  int x;
  int y;
};
// In EditIndex order: sex and the two levels on the upper line, job and rank on the lower.
constexpr EditPlace kEditPlaces[CPlayerSearchWnd::kEdits] = {{69, 38}, {179, 38}, {249, 38}, {69, 67}, {178, 67}};

// The sign test must come before the cast, since -1 (nothing selected) would turn into a huge
// index. The pointer leads into the manager's own data, so don't hold it across a new search or a
// clear.
const std::string* SearchResultField(int result, WORD field) {
  return result >= 0 ? g_PlayerSearchMgr.FindField(static_cast<std::size_t>(result), field) : nullptr;
}

// First byte of a field as 0 to 255, or -1 when the field is missing or empty. The BYTE cast keeps
// values from 128 up from turning negative where char is signed, which would mix them up with the
// -1.
int ResultByte(int result, WORD field) {
  const std::string* data = SearchResultField(result, field);
  return data != nullptr && !data->empty() ? static_cast<BYTE>((*data)[0]) : -1;
}

}  // namespace

// ---- CPlayerSearchWnd ----

std::vector<std::string> CPlayerSearchWnd::Choices(int edit) {
  std::vector<std::string> choices;
  // Stays 0 for an unknown edit, which then gets an empty list.
  int count = 0;
  switch (edit) {
    case kSex: count = 3; break;
    case kMinLevel:
    case kMaxLevel: count = kLevelTop - kLevelBase; break;
    case kJob: count = kJobCount; break;
    case kRank: count = 5; break;
    default: break;
  }
  for (int index = 0; index < count; ++index) choices.push_back(IndexToText(edit, index));
  return choices;
}

// Sex and rank give an empty text for an index out of range; the level edits do no such check and
// just add the base, so index 5 reads "35".
std::string CPlayerSearchWnd::IndexToText(int edit, int index) {
  switch (edit) {
    case kSex: return index >= 0 && index < 3 ? kSearchSexNames[index] : "";
    case kMinLevel:
    case kMaxLevel: return std::to_string(index + kLevelBase);
    case kJob: return CPKMgr::GetJobName(index);
    case kRank: return index >= 0 && index < 5 ? kRanks[index] : "";
    default: return {};
  }
}

void CPlayerSearchWnd::SetCondition(int edit, int index) {
  SearchCondition& criteria = g_PlayerSearchMgr.Criteria();
  switch (edit) {
    // The query counts sex from 1: "男" is 1, "女" is 2 and "不限" is 3. The result field drawn in
    // Draw counts from 0 instead, so the two codes can't be exchanged.
    case kSex: criteria.sex = static_cast<BYTE>(index + 1); break;
    // Both levels share one word, the lowest in the low byte and the highest in the high byte;
    // each case masks out its own half and keeps the other. The starting choices 30 and 99 give
    // 0x631E.
    case kMinLevel: criteria.value12 = static_cast<WORD>((criteria.value12 & 0xFF00) | ((index + kLevelBase) & 0xFF)); break;
    case kMaxLevel: criteria.value12 = static_cast<WORD>((criteria.value12 & 0x00FF) | ((index + kLevelBase) & 0xFF) << 8); break;
    case kJob: criteria.byte10 = static_cast<BYTE>(index); break;
    case kRank: criteria.byte11 = static_cast<BYTE>(index); break;
    default: break;
  }
}

void CPlayerSearchWnd::OnCreate() {
  TRACE_SCOPE("CPlayerSearchWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  TakeCodeSize(kSearchSize.cx, kSearchSize.cy);
  SetCloseButton(277, 8, 1);
  m_pSearch = CCtrlButtonS::AddTo(this, 241, 64, 430);
  m_pPrev = CCtrlButtonS::AddTo(this, 277, 100, 90);
  m_pNext = CCtrlButtonS::AddTo(this, 277, 190, 91);
  m_pChat = CCtrlButtonS::AddTo(this, 107, 216, 547);
  // Has to come before the loop, which writes the starting choices into the criteria.
  g_PlayerSearchMgr.ResetCriteria();
  // The window has no skin: its choice edits fill their own grounds.
  constexpr bool kOwnGround = true;
  for (int edit = 0; edit < kEdits; ++edit) {
    m_pEdits[edit] = partner::AddChoiceEdit(this, kEditPlaces[edit].x, kEditPlaces[edit].y, 48,
                                            IndexToText(edit, kInitial[edit]).c_str(), 100, kOwnGround);
    // Sets the criteria to match the text just shown, so a search works even if the player touches
    // no edit.
    SetCondition(edit, kInitial[edit]);
  }
  g_PlayerSearchMgr.ClearSearchData();
}

void CPlayerSearchWnd::Search() {
  TRACE_SCOPE("CPlayerSearchWnd::Search");
  // The selection is an index into the results about to be cleared, so it must go with them.
  m_nSelected = -1;
  g_PlayerSearchMgr.ClearSearchData();
  g_PlayerSearchMgr.Criteria().PacketAndSendSearch(kPlayerSearch, 0);
}

void CPlayerSearchWnd::PrevPage() {
  if (m_nPage > 0) --m_nPage;
}

void CPlayerSearchWnd::NextPage() {
  const int results = static_cast<int>(g_PlayerSearchMgr.GetResults().size());
  // The page count is rounded up: 13 results give (13 + 5) / 6 = 3 pages, so page 2 is the last.
  // With no results the limit is -1 and the page stays.
  if (m_nPage < (results + kRows - 1) / kRows - 1) ++m_nPage;
}

void CPlayerSearchWnd::PickRow(int x, int y) {
  // Points above the list must be turned away before the division, which rounds toward zero: y =
  // 95 would give -5 / 18 = 0 and pick the first row.
  if (x < kPlayerListLeft || x >= kPlayerListLeft + kPlayerListWidth || y < kPlayerListTop) return;
  const int row = (y - kPlayerListTop) / kPlayerRowHeight;
  // On page 1, y = 140 gives row 40 / 18 = 2 and so result 1 * 6 + 2 = 8. A press below the last
  // row or past the last result leaves the old selection standing.
  const int result = m_nPage * kRows + row;
  if (row < kRows && result < static_cast<int>(g_PlayerSearchMgr.GetResults().size())) m_nSelected = result;
}

bool CPlayerSearchWnd::OnLeftButtonDown(int x, int y) {
  PickRow(x, y);
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

// Picks the row as the left button does, so the base window handles the press with the selection
// already moved.
bool CPlayerSearchWnd::OnRightButtonDown(int x, int y) {
  PickRow(x, y);
  return CCtrlWindowS::OnRightButtonDown(x, y);
}

std::string CPlayerSearchWnd::ResultName(int result) const {
  const std::string* name = SearchResultField(result, 0);
  // Going through c_str() cuts the name at its first zero byte, should the field carry padding
  // behind it.
  return name != nullptr ? std::string(name->c_str()) : std::string();
}

void CPlayerSearchWnd::Chat(int result) {
  // Reached with m_nSelected from the chat button, which is -1 when nothing is picked, and with a
  // result index from OnResultAction. Both failures end in the same prompt.
  if (result < 0 || SearchResultField(result, 0) == nullptr) {
    PopAlert("请先选择聊天对象");
    return;
  }
  partner::StartPrivateChat(ResultName(result));
}

void CPlayerSearchWnd::OnResultAction(int action, int result) {
  TRACE_SCOPE("CPlayerSearchWnd::OnResultAction");
  // The index comes in by message and is checked against the results held now; one that no longer
  // fits is dropped without a prompt.
  if (result < 0 || SearchResultField(result, 0) == nullptr) return;
  const std::string name = ResultName(result);
  switch (action) {
    case kInvite:
      if (g_pGameControl != nullptr) g_pGameControl->SEND_Group_Add(name.c_str());
      break;
    case kBefriend: partner::BefriendPlayer(name); break;
    case kChat: Chat(result); break;
    default: break;
  }
}

bool CPlayerSearchWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPlayerSearchWnd::Msg");
  // Must be tested before the edits are compared: here second is a result index, not a control.
  if (code == kResultAction) {
    OnResultAction(static_cast<int>(first), static_cast<int>(second));
    return true;
  }
  for (int edit = 0; edit < kEdits; ++edit) {
    if (ParamCtrl(second) != m_pEdits[edit]) continue;
    // The list is built when the edit asks for it, and the index that comes back with
    // kNtChoiceTaken counts in that same order. Choices, IndexToText and SetCondition must
    // therefore agree on the order.
    if (code == kNtChoiceFill) {
      partner::ShowChoices(m_pEdits[edit], Choices(edit));
      return true;
    }
    if (code == kNtChoiceTaken) {
      SetCondition(edit, static_cast<int>(first));
      return true;
    }
  }
  if (code != kNtClicked) return CCtrlWindowS::Msg(code, first, second);
  const CControl* sender = ParamCtrl(second);
  if (sender == m_pSearch) Search();
  else if (sender == m_pPrev) PrevPage();
  else if (sender == m_pNext) NextPage();
  else if (sender == m_pChat) Chat(m_nSelected);
  else return CCtrlWindowS::Msg(code, first, second);
  return true;
}

void CPlayerSearchWnd::OnClickCloseButton() {
  g_PlayerSearchMgr.ClearSearchData();
  RootWndMsg(kCommand, 0, 0);
}

void CPlayerSearchWnd::Draw() {
  TRACE_SCOPE("CPlayerSearchWnd::Draw");
  CCtrlWindowS::Draw();
  for (int row = 0; row < kRows; ++row) {
    const int result = m_nPage * kRows + row;
    // Results have no gaps, so the first missing name ends the page.
    if (SearchResultField(result, 0) == nullptr) break;
    const DWORD colour = m_dwTextColors[result == m_nSelected ? 1 : 0];
    const int y = kPlayerListTop + kPlayerRowHeight * row;
    const int sex = ResultByte(result, 8);
    const int rank = ResultByte(result, 12);
    DrawWndText(*this, 35, y, ResultName(result).c_str(), colour);
    DrawWndText(*this, 135, y, sex == 0 ? "男" : sex == 1 ? "女" : "未知", colour);
    // A missing level byte comes back as -1 and is shown as 0.
    DrawWndText(*this, 155, y, std::to_string(std::max(ResultByte(result, 1), 0)).c_str(), colour);
    DrawWndText(*this, 183, y, CPKMgr::GetJobName(ResultByte(result, 11)), colour);
    // kRanks has five entries, so a missing rank (-1) or one above 4 draws nothing rather than
    // reading outside the table.
    if (rank >= 0 && rank <= 4) DrawWndText(*this, 215, y, kRanks[rank], colour);
  }
}

// ---- CBuOuRankWnd ----

void CBuOuRankWnd::OnCreate() {
  TRACE_SCOPE("CBuOuRankWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  TakeCodeSize(kRankSize.cx, kRankSize.cy);
  SetCloseButton(334, 15, 1);
  CCtrlButtonS::AddTo(this, 17, 55, 549);
}

void CBuOuRankWnd::OnClickCloseButton() { RootWndMsg(kCommand, 0, 0); }

void CBuOuRankWnd::Draw() {
  TRACE_SCOPE("CBuOuRankWnd::Draw");
  CCtrlWindowS::Draw();
  struct Cell {
    int centre;
    int width;
    const char* heading;
  };
  static constexpr Cell kCells[4] = {{130, 32, "名次"}, {200, 104, "玩 家 姓 名"}, {277, 48, "职业"}, {328, 48, "功勋"}};
  for (int row = 0; row < CPLayerSearchMgr::kRankRows; ++row) {
    const MeritRankRecord& record = g_PlayerSearchMgr.GetMeritRank(row);
    const std::string name = g_PlayerSearchMgr.GetRankName(row);
    // A row without a name is skipped but keeps its place, since top is worked out from the row
    // number.
    if (name.empty()) continue;
    const int top = 76 + 23 * row;
    for (const Cell& cell : kCells) {
      // The rectangle is drawn in screen coordinates, so the window's position is added here; the
      // text helpers take the window and window-relative points. The first cell runs from 130 - 16
      // = 114 to 146.
      const int left = m_nScreenX + cell.centre - cell.width / 2;
      tk::DrawRect(kWhite, left, m_nScreenY + top, left + cell.width, m_nScreenY + top + 18, 1);
      // The headings go in once, with row 0, 13 pixels above that row's top.
      if (row == 0) DrawWndTextCentred(*this, cell.centre, top + 3 - 16, cell.heading, kWhite);
    }
    DrawWndTextCentred(*this, 130, top + 3, std::to_string(row).c_str(), kWhite);
    DrawWndText(*this, 152, top + 3, name.c_str(), kWhite);
    DrawWndTextCentred(*this, 277, top + 3, CPKMgr::GetJobName(record.job), kWhite);
    const std::string merit = std::to_string(record.merit);
    // Aligns the figure to the right at x 348, counting 6 pixels a digit: "12345" starts at 348 -
    // 30 = 318.
    DrawWndText(*this, 348 - 6 * static_cast<int>(merit.size()), top + 3, merit.c_str(), kWhite);
  }
}
