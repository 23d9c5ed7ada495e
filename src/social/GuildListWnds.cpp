/*
 * Runs four guild windows, each of which draws from data it holds or reads from the client. The
 * public list requests a page on creation; the arrival message copies that page from the shared
 * list manager into m_rowsSeen, from which drawing, paging and the action buttons work. Its first
 * button opens the application window and passes on the leader's name, which OnOk sends with the
 * typed reason. The two rankings derive from CRankTableWnd, which ties table, scroll bar, hover
 * and selection together, and supply the layout, colours and cells.
 */
#include "social/GuildListWnds.h"

#include <algorithm>

#include "core/Colours.h"
#include "core/TextColor.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "social/GuildMgr.h"
#include "social/SocialUi.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/Scroll.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CGuildEditWndS, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CGuildEditWndS, CGuildEditWndS::kSkin)
IMPLEMENT_TAGCLASS(CGuildInputWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGuildInputWnd, CGuildInputWnd::kSkin)
IMPLEMENT_TAGCLASS_ABSTRACT(CRankTableWnd, CCtrlWindowSAuto)
IMPLEMENT_TAGCLASS(CAssnRankWnd, CRankTableWnd)
IMPLEMENT_WINDOWS_STATE(CAssnRankWnd, CAssnRankWnd::kSkin)
IMPLEMENT_TAGCLASS(CCoreRankWnd, CRankTableWnd)
IMPLEMENT_WINDOWS_STATE(CCoreRankWnd, CCoreRankWnd::kSkin)

namespace {

constexpr WORD kGuildListRequest = 115;
constexpr WORD kApplyRequest = 109;
constexpr WORD kLeaderRequest = 123;
constexpr int kApplyWindow = 4452;
// Offsets from kListX for the columns after the guild name: with kListX at 35 the leader starts at
// x 165, the members at 275 and the level at 365.
constexpr int kColumnX[3] = {130, 240, 330};

// Without a game control the request is dropped silently. An empty body goes out as a null pointer
// with length 0.
void SendGuild(WORD subType, WORD p2, WORD p3, const std::string& body) {
  if (g_pGameControl == nullptr) return;
  MsgHeader header{};
  header.at6 = subType;
  header.at8 = p2;
  header.at10 = p3;
  g_pGameControl->SEND_Guild(header, body.empty() ? nullptr : body.data(), body.size());
}

DWORD KindColour(int kind) { return GetPaletteColor(CTextColor::GetColorIndex(kind)); }

std::string Number(int value) { return std::to_string(value); }

}  // namespace

// ---- The public guild list ----

void CGuildEditWndS::RequestPage(int page) { SendGuild(kGuildListRequest, 0, static_cast<WORD>(page), {}); }

// The first page is requested here and its answer comes back as kPageArrived; until then
// m_nRowsShown is 0 and no row is drawn.
void CGuildEditWndS::OnCreate() {
  TRACE_SCOPE("CGuildEditWndS::OnCreate");
  CCtrlWindowS::OnCreate();
  RequestPage(0);
  SetCloseButton(414, 7, tk::kCloseButtonType);
  m_pPrev = CCtrlButtonS::AddTo(this, 80, 317, 297);
  m_pNext = CCtrlButtonS::AddTo(this, 310, 317, 298);
  for (int i = 0; i < 3; ++i) {
    // The buttons land at x 35, 175 and 315 with types 299, 300 and 301, all disabled until
    // ApplyRights picks the ones to enable.
    m_pActions[i] = CCtrlButtonS::AddTo(this, 35 + 140 * i, 340, 299 + i);
    m_pActions[i]->SetEnable(false);
  }
  ApplyRights();
}

// Enables buttons but disables none, so it relies on OnCreate having switched all three off. An
// empty own text 5 allows applying; otherwise the leader title in own text 6 opens the two leader
// buttons, and everyone else keeps all three disabled.
void CGuildEditWndS::ApplyRights() {
  if (OwnText(5).empty()) {
    m_pActions[0]->SetEnable(true);
  } else if (OwnText(6) == kLeaderTitle) {
    m_pActions[1]->SetEnable(true);
    m_pActions[2]->SetEnable(true);
  }
}

void CGuildEditWndS::OnClickCloseButton() {
  TRACE_SCOPE("CGuildEditWndS::OnClickCloseButton");
  RootWndMsg(kId, 0);
}

void CGuildEditWndS::OnPageArrived() {
  TRACE_SCOPE("CGuildEditWndS::OnPageArrived");
  if (g_pClientData == nullptr) return;
  const CGuildListMgr& list = g_pClientData->m_guildListMgr;
  // Only the first arrival sizes the store. A total of 23 gives (23 + 10 - 1) / 10 = 3 pages, 30
  // slots with level -1, and 10 rows shown.
  if (m_nUpdates++ == 0) {
    m_nPageCount = (list.GetTotal() + kRows - 1) / kRows;
    m_rowsSeen.assign(static_cast<std::size_t>(m_nPageCount) * kRows, GuildListViewRow{});
    m_nRowsShown = std::min<int>(list.GetTotal(), kRows);
  }
  for (int row = 0; row < list.GetCount(); ++row) {
    const std::size_t at = static_cast<std::size_t>(list.GetPage()) * kRows + static_cast<std::size_t>(row);
    // A page outside the range sized at the first arrival ends the copy before it could write past
    // the vector.
    if (list.GetPage() < 0 || at >= m_rowsSeen.size()) return;
    const CGuildList& entry = *list.GetEntry(row);
    m_rowsSeen[at] = GuildListViewRow{entry.GetName(), entry.GetHeaderName(), entry.GetMembers(), entry.GetMaxMembers(),
                                      entry.GetLevel()};
  }
}

void CGuildEditWndS::Turn(int step) {
  TRACE_SCOPE("CGuildEditWndS::Turn");
  if (g_pClientData == nullptr) return;
  const CGuildListMgr& list = g_pClientData->m_guildListMgr;
  const int requested = list.GetPage() + step;
  if (step > 0 && m_nViewPage + 1 < m_nPageCount) ++m_nViewPage;
  if (step < 0 && m_nViewPage > 0) --m_nViewPage;
  // Every page but the last is full; with 23 guilds page 2 shows min(10, 23 - 20) = 3 rows. The
  // clamp below covers a total that has shrunk since, where the difference can turn negative.
  m_nRowsShown = m_nViewPage + 1 < m_nPageCount ? kRows : std::min<int>(kRows, list.GetTotal() - kRows * m_nViewPage);
  m_nRowsShown = std::max(m_nRowsShown, 0);
  // Page 0 was requested on creation, so only later pages qualify. Level -1 in a page's first slot
  // means its rows are not stored yet.
  if (requested > 0 && requested < m_nPageCount &&
      m_rowsSeen[static_cast<std::size_t>(requested) * kRows].level == -1) {
    RequestPage(requested);
  }
}

bool CGuildEditWndS::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CGuildEditWndS::OnLeftButtonUp");
  // The division truncates toward zero, so the 25 pixels just above the first row give it too.
  const int row = (y - kListY) / kRowHeight;
  // Both bounds are exclusive, so x must lie from 36 to 299. A release beside the list or below
  // the last shown row clears the selection.
  const bool inList = x - kListX > 0 && x - kListX < kListWidth;
  m_nSelectedRow = inList && row >= 0 && row < m_nRowsShown ? row : -1;
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

// Index 0 starts an application to the selected guild. Indices 1 and 2 send the leader request
// with p2 0 and 1 and the guild's name as the body.
void CGuildEditWndS::OnAction(int index) {
  TRACE_SCOPE("CGuildEditWndS::OnAction");
  if (m_nSelectedRow < 0 || m_nSelectedRow >= m_nRowsShown) return;
  const std::size_t at = static_cast<std::size_t>(m_nViewPage) * kRows + static_cast<std::size_t>(m_nSelectedRow);
  // A row whose page has not arrived names nobody.
  if (at >= m_rowsSeen.size() || m_rowsSeen[at].level == -1) return;
  const GuildListViewRow& row = m_rowsSeen[at];
  if (index == 0) {
    // The window command goes out before the target, because the application window is what
    // answers kSetTarget.
    RootWndMsg(kApplyWindow, 2);
    RootWndMsg(CGuildInputWnd::kSetTarget, 0, reinterpret_cast<LPARAM>(row.leaderName.c_str()));
    return;
  }
  SendGuild(kLeaderRequest, static_cast<WORD>(index - 1), 0, row.name);
}

bool CGuildEditWndS::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGuildEditWndS::Msg");
  if (code == kPageArrived) {
    OnPageArrived();
    return true;
  }
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pPrev || sender == m_pNext) {
      Turn(sender == m_pNext ? 1 : -1);
      return true;
    }
    for (int i = 0; i < 3; ++i) {
      if (sender == m_pActions[i]) {
        OnAction(i);
        return true;
      }
    }
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CGuildEditWndS::OnDraw() {
  TRACE_SCOPE("CGuildEditWndS::OnDraw");
  DrawString(178, 14, "加入旅团", kYellow, 0, 0, 0, 1);
  constexpr std::pair<int, const char*> kHeads[] = {{50, "旅团名称"}, {180, "旅团长"}, {274, "旅团人数"}, {350, "旅团等级"}};
  for (const auto& [x, text] : kHeads) DrawString(x, 42, text, kYellow, 0, 0, 0, 1);
  for (int i = 0; i < m_nRowsShown; ++i) {
    const std::size_t at = static_cast<std::size_t>(m_nViewPage) * kRows + static_cast<std::size_t>(i);
    if (at >= m_rowsSeen.size()) break;
    const GuildListViewRow& row = m_rowsSeen[at];
    const DWORD colour = KindColour(i == m_nSelectedRow ? 7 : 0);
    const int y = kListY + kRowHeight * i;
    DrawString(kListX, y, row.name.c_str(), colour, 0, 0, 0, 1);
    DrawString(kListX + kColumnX[0], y, row.leaderName.c_str(), colour, 0, 0, 0, 1);
    const std::string members = Number(row.members) + "/" + Number(row.maxMembers);
    DrawString(kListX + kColumnX[1], y, members.c_str(), colour, 0, 0, 0, 1);
    DrawString(kListX + kColumnX[2], y, Number(row.level).c_str(), colour, 0, 0, 0, 1);
  }
}

// ---- The application ----

void CGuildInputWnd::OnCreate() {
  TRACE_SCOPE("CGuildInputWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(167, 7, tk::kCloseButtonType);
  // The limit counts bytes: 40 of them hold the 20 two-byte characters that the prompt allows.
  m_pReason = new CCtrlMultiEdit(kReasonBytes);
  AddControl(m_pReason, -1);
  m_pReason->Create(this, 0, 21, 64, 150, 20);
  m_pReason->SetInitText("最多输入20字。");
  m_pOk = CCtrlButtonS::AddTo(this, 73, 192, tk::kOkButtonType);
}

// The body is target, zero byte, reason, with no closing zero: target "A" and reason "B" give
// three bytes. The window then closes without waiting for an answer.
void CGuildInputWnd::OnOk() {
  TRACE_SCOPE("CGuildInputWnd::OnOk");
  std::string body = m_strTarget;
  // Appended as a char, since a string literal holding just a zero byte would add nothing.
  body += '\0';
  body += TypedText(*m_pReason);
  SendGuild(kApplyRequest, 0, 0, body);
  RootWndMsg(kId, 0);
}

bool CGuildInputWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGuildInputWnd::Msg");
  if (code == kSetTarget) {
    const char* text = reinterpret_cast<const char*>(second);
    // The pointer leads into the sender's row, so the text is copied; null gives an empty target.
    m_strTarget = text != nullptr ? text : "";
    return true;
  }
  if (code == kNtClicked && ParamCtrl(second) == m_pOk && m_pOk != nullptr) {
    OnOk();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CGuildInputWnd::OnDraw() { DrawString(15, 38, "请输入您的入团申请理由：", kYellow, 0, 0, 0, 1); }

// ---- The ranking tables ----

void CRankTableWnd::BuildTable(const Layout& layout) {
  m_table.Init(layout.table.left, layout.table.top, layout.table.right, layout.table.bottom, layout.rowHeight,
               kVisibleRows, 1);
  for (const int width : layout.columns) m_table.AddColumn(width);
  m_table.m_dwRowBackground = 0;
  m_table.m_dwHoverBackground = 0;
  m_table.m_dwSelectedBackground = 0;
  m_pScroll = new CCtrlScroll(CCtrlScroll::kFactorySkin);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, layout.scroll.left, layout.scroll.top, layout.scroll.right, layout.scroll.bottom,
                    CCtrlScroll::kFactorySkin);
  m_pScroll->SetPos(0);
}

// Runs on creation and again while drawing, because the data can change while the window is open.
// With 25 rows the range is 15, so the last ten rows fill the table at the end of the bar; with 10
// or fewer it is 0.
void CRankTableWnd::UpdateRows(int rows) {
  m_table.m_nRowCount = rows;
  const int range = std::max(rows - kVisibleRows, 0);
  if (m_pScroll->GetRange() != range) m_pScroll->SetRange(range);
  // Without this, data that shrinks could leave the table starting past its last row.
  m_table.m_nFirstRow = std::min(m_table.m_nFirstRow, range);
}

// The number of cells decides what is drawn, so an empty vector leaves the row blank.
void CRankTableWnd::DrawRow(int shownRow, const std::vector<std::string>& cells) {
  for (std::size_t column = 0; column < cells.size(); ++column)
    m_table.DrawCell(m_nScreenX, m_nScreenY, shownRow, static_cast<int>(column), cells[column].c_str(), -1, true);
}

bool CRankTableWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRankTableWnd::Msg");
  if (code == kNtScrollPos && ParamCtrl(second) == m_pScroll && m_pScroll != nullptr) {
    const int top = m_pScroll->GetPos();
    // m_nSelRow counts from the top of the shown rows, so it moves against the scrolling, and that
    // needs the old m_nFirstRow. With row 4 selected at top 0, scrolling to 3 gives row 1, and
    // scrolling to 5 gives -1, which clears it.
    if (m_nSelRow >= 0) {
      m_nSelRow += m_table.m_nFirstRow - top;
      if (m_nSelRow < 0 || m_nSelRow >= kVisibleRows) m_nSelRow = -1;
    }
    m_table.m_nFirstRow = top;
    m_table.m_nSelectedRow = m_nSelRow;
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

bool CRankTableWnd::OnWheel(SHORT delta) {
  TRACE_SCOPE("CRankTableWnd::OnWheel");
  // A derived window can refuse the wheel through WheelAllowed; the base window then gets it.
  if (m_pScroll != nullptr && WheelAllowed()) return m_pScroll->OnWheel(delta);
  return CCtrlWindowSAuto::OnWheel(delta);
}

int CRankTableWnd::ShownRowAt(int x, int y) {
  int row = -1;
  int column = -1;
  m_table.HitTest(x, y, row, column);
  const bool hit = row >= 0 && row < m_table.GetVisibleRows() && column >= 0 &&
                   column < static_cast<int>(m_table.GetColumns().size());
  return hit ? row : -1;
}

bool CRankTableWnd::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CRankTableWnd::OnMouseMove");
  // Kept in the window as well as in the table, because CCoreRankWnd::WheelAllowed reads it.
  m_nHoverRow = ShownRowAt(x, y);
  m_table.m_nHoverRow = m_nHoverRow;
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CRankTableWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CRankTableWnd::OnLeftButtonUp");
  // A click that misses the rows keeps the old selection, unlike in the public list.
  if (const int row = ShownRowAt(x, y); row >= 0) m_nSelRow = row;
  m_table.m_nSelectedRow = m_nSelRow;
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

void CAssnRankWnd::OnCreate() {
  TRACE_SCOPE("CAssnRankWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(415, 1, tk::kCloseButtonType);
  BuildTable(Layout{{25, 58, 405, 320}, 26.0f, {40, 100, 100, 70, 70}, {415, 54, 19, 270}});
  m_table.m_dwTextColour = kWhite;
  m_table.m_dwSelectedColour = kYellow;
  m_table.m_dwHoverColour = kYellow;
  UpdateRows(g_pGameData != nullptr ? static_cast<int>(g_pGameData->m_guildRanks.size()) : 0);
}

void CAssnRankWnd::OnDraw() {
  TRACE_SCOPE("CAssnRankWnd::OnDraw");
  DrawString(178, 12, "旅团等级排行榜", kYellow, 0, 0, 0, 1);
  constexpr std::pair<int, const char*> kHeads[] = {
      {32, "名次"}, {90, "旅团名称"}, {202, "旅团长"}, {285, "旅团等级"}, {349, "旅团人数"}};
  for (const auto& [x, text] : kHeads) DrawString(x, 39, text, kWhite, 0, 0, 0, 1);
  constexpr const char* kNotes[] = {"1、旅团排行榜每日凌晨0：00刷新；", "2、按照旅团等级及当前人数进行排名；",
                                    "3、等级1级以上的旅团才上榜，排行榜排列前60名旅团。"};
  for (int i = 0; i < 3; ++i) DrawString(21, 321 + 14 * i, kNotes[i], kCyan, 0, 0, 0, 1);
  if (g_pGameData == nullptr) return;
  // Counted again on each draw, so that rankings arriving after creation still set the rows and
  // the scroll range.
  UpdateRows(static_cast<int>(g_pGameData->m_guildRanks.size()));
  const int top = m_table.m_nFirstRow;
  for (int i = 0; i < m_table.GetVisibleRows(); ++i) DrawRow(i, CellsOf(top + i));
}

// A row past the data gives no cells. The rank is the position plus one, so it relies on the
// entries being stored in ranking order.
std::vector<std::string> CAssnRankWnd::CellsOf(int row) {
  if (g_pGameData == nullptr || row < 0 || row >= static_cast<int>(g_pGameData->m_guildRanks.size())) return {};
  const GuildRankEntry& rank = g_pGameData->m_guildRanks[static_cast<std::size_t>(row)];
  // The names are fixed-width fields that may lack a closing zero byte, so strnlen bounds the
  // read.
  return {Number(row + 1), std::string(rank.guildName, strnlen(rank.guildName, sizeof rank.guildName)),
          std::string(rank.leaderName, strnlen(rank.leaderName, sizeof rank.leaderName)), Number(rank.level),
          Number(rank.members) + "/" + Number(rank.maximum)};
}

void CCoreRankWnd::OnCreate() {
  TRACE_SCOPE("CCoreRankWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(331, 5, tk::kCloseButtonType);
  BuildTable(Layout{{15, 56, 320, 310}, 27.0f, {130, 90, 75}, {328, 55, 19, 257}});
  m_table.m_dwTextColour = kYellow;
  m_table.m_dwSelectedColour = kWhite;
  m_table.m_dwHoverColour = kWhite;
  const CGuildMgr* guild = OwnGuild();
  UpdateRows(guild != nullptr ? static_cast<int>(guild->coreList.size()) : 0);
}

void CCoreRankWnd::OnDraw() {
  TRACE_SCOPE("CCoreRankWnd::OnDraw");
  constexpr std::pair<int, const char*> kHeads[] = {{60, "角色名"}, {167, "本周贡献"}, {255, "累计贡献"}};
  for (const auto& [x, text] : kHeads) DrawString(x, 38, text, kYellow, 0, 0, 0, 2);
  const CGuildMgr* guild = OwnGuild();
  if (guild == nullptr) return;
  // The rows keep the order of coreList, which CGuildMgr::SortMemberMoHe sorts.
  UpdateRows(static_cast<int>(guild->coreList.size()));
  if (guild->coreList.empty()) return;
  const int top = m_table.m_nFirstRow;
  for (int i = 0; i < m_table.GetVisibleRows(); ++i)
    DrawRow(i, CellsOf(guild->coreList[static_cast<std::size_t>(top + i)]));
}

std::vector<std::string> CCoreRankWnd::CellsOf(const GuildCoreEntry& entry) {
  return {entry.name, Number(entry.weekly), Number(entry.total)};
}
