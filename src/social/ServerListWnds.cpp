/*
 * Draws a paged table whose contents come from a derived window. The base class handles the
 * buttons, paging and layout, and asks the derived class for row count, title, notice, columns and
 * cells through virtual methods; the two derived windows answer from the global list managers. The
 * page count is taken once, in OnCreate, so the manager must be filled before the window is
 * created. The texts themselves are fetched again on each draw.
 */
#include "social/ServerListWnds.h"

#include <cstdio>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "social/ServerLists.h"
#include "social/SocialUi.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS_ABSTRACT(CServerListWnd, CCtrlWindowS)
IMPLEMENT_TAGCLASS(CWeddingListWnd, CServerListWnd)
IMPLEMENT_WINDOWS_STATE(CWeddingListWnd, CWeddingListWnd::kSkin)
IMPLEMENT_TAGCLASS(CCommonListWnd, CServerListWnd)
IMPLEMENT_WINDOWS_STATE(CCommonListWnd, CCommonListWnd::kSkin)

namespace {

constexpr int kBookBackground = 4457;
constexpr RECT kNoticeBox{30, 355, 488, 409};

}  // namespace

void CServerListWnd::OnCreate() {
  TRACE_SCOPE("CServerListWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  SetCloseButton(482, 7, tk::kCloseButtonType);
  m_pPrev = CCtrlButtonS::AddTo(this, 118, 315, 97);
  m_pNext = CCtrlButtonS::AddTo(this, 356, 315, 98);
  m_nPage = 0;
  // Rounds up: 25 rows give (25 + 9) / 10 = 3 pages, and no rows give 0.
  m_nPageCount = (RowCount() + kRowsPerPage - 1) / kRowsPerPage;
  // The notice scrolls from this moment.
  m_dwOpened = GetTickCount();
}

void CServerListWnd::OnClickCloseButton() {
  TRACE_SCOPE("CServerListWnd::OnClickCloseButton");
  RootWndMsg(CommandId(), 0);
}

bool CServerListWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CServerListWnd::Msg");
  CControl* sender = ParamCtrl(second);
  // The null test matters because both button pointers are null until OnCreate, and a click
  // without a sender would match them.
  if (code == kNtClicked && sender != nullptr && (sender == m_pPrev || sender == m_pNext)) {
    if (sender == m_pNext && m_nPage + 1 < m_nPageCount) ++m_nPage;
    if (sender == m_pPrev && m_nPage > 0) --m_nPage;
    // A click on either button is used up here even at the first or last page, where it changes
    // nothing.
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CServerListWnd::OnDraw() {
  TRACE_SCOPE("CServerListWnd::OnDraw");
  DrawBackground();
  const std::string title = Title();
  // Centres the title on x 93 by taking off half its drawn width.
  DrawString(93 - STRLEN(title.c_str(), 1) / 2, 16, title.c_str(), kWhite, 0, 0, 0, 1);
  const std::string notice = Notice();
  if (!notice.empty()) {
    // The scroll position follows from elapsed time, not from the number of draws, so the frame
    // rate doesn't alter the speed. The unsigned subtraction stays right when the tick count wraps
    // round to 0.
    const int offset = static_cast<int>((GetTickCount() - m_dwOpened) / kNoticeScrollPace);
    tk::DrawScrollText(m_nScreenX + kNoticeBox.left, m_nScreenY + kNoticeBox.top, notice.c_str(), kWhite,
                       kNoticeBox.right - kNoticeBox.left, kNoticeBox.bottom - kNoticeBox.top, offset, 16, 4, 0);
  }
  char figure[32];
  // Pages are shown from 1, and an empty list reads "0 / 0".
  std::snprintf(figure, sizeof figure, "%d / %d", m_nPageCount > 0 ? m_nPage + 1 : 0, m_nPageCount);
  const int middle = (118 + 356) / 2 + 16;
  DrawString(middle - STRLEN(figure, 1) / 2, 319, figure, kWhite, 0, 0, 0, 1);
  const int first = m_nPage * kRowsPerPage;
  // Leaves before the column heads, so an empty list shows neither heads nor cells.
  if (first >= RowCount()) return;
  const std::vector<Column> columns = Columns();
  for (const Column& column : columns) DrawString(column.x, 44, column.head.c_str(), kWhite, 0, 0, 0, 1);
  for (int i = 0; i < kRowsPerPage && first + i < RowCount(); ++i) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const std::string cell = Cell(first + i, static_cast<int>(c));
      DrawString(columns[c].x, 72 + 22 * i, cell.c_str(), kWhite, 0, 0, 0, 1);
    }
  }
}

// ---- The engagement book ----

int CWeddingListWnd::RowCount() const { return static_cast<int>(g_WeddingListMgr.GetRows().size()); }

std::string CWeddingListWnd::Notice() const {
  // A null text becomes an empty string, for which OnDraw leaves the notice box out.
  const char* text = GetText();
  return text != nullptr ? text : "";
}

std::vector<CServerListWnd::Column> CWeddingListWnd::Columns() const {
  return {{30, "订婚时间"}, {170, "风流才子"}, {310, "绝代佳人"}};
}

std::string CWeddingListWnd::Cell(int row, int column) const {
  const WeddingRow& entry = g_WeddingListMgr.GetRows()[static_cast<std::size_t>(row)];
  // Same order as the heads in Columns, which must stay in step: column has to be 0 to 2, and
  // nothing here checks it.
  const std::string* cells[] = {&entry.time, &entry.man, &entry.woman};
  return *cells[column];
}

void CWeddingListWnd::DrawBackground() { DrawTextureByNum(0, 0, kBookBackground, kInterfacePackage, kWhite); }

// ---- The common list ----

int CCommonListWnd::RowCount() const { return static_cast<int>(g_CommonListMgr.GetRows().size()); }

std::string CCommonListWnd::Title() const { return g_CommonListMgr.GetTitle(); }

std::string CCommonListWnd::Notice() const { return g_CommonListMgr.GetNotice(); }

std::vector<CServerListWnd::Column> CCommonListWnd::Columns() const {
  std::vector<Column> columns;
  int x = 30;
  const std::vector<int>& widths = g_CommonListMgr.GetWidths();
  // Widths and column heads run in parallel, since the manager's ParseData adds one of each
  // together.
  for (std::size_t j = 0; j < widths.size(); ++j) {
    columns.push_back({x, g_CommonListMgr.GetColumns()[j]});
    // The width is a count of characters at 6 pixels, with 6 more as a gap: widths 10 and 8 put
    // the first three columns at 30, 96 and 150.
    x += widths[j] * 6 + 6;
  }
  return columns;
}

std::string CCommonListWnd::Cell(int row, int column) const {
  const std::vector<std::string>& cells = g_CommonListMgr.GetRows()[static_cast<std::size_t>(row)];
  // A row can hold fewer cells than there are columns when the server's list ends partway through
  // it.
  return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : std::string();
}
