/*
 * Draws one page of a list of names with optional markers, and turns pointer positions into rows
 * of that page. The caller passes the rows, or their count, on each call. m_nFirst is the index
 * shown at the top, and m_nHover is a row counted from there.
 */
#include "ui/VisitListView.h"

#include "core/Trace.h"
#include "ui/Control.h"
#include "ui/ToolkitRender.h"

namespace {
constexpr int kTextDx = 2;
constexpr int kTextDy = 5;
constexpr DWORD kVisitHoverColour = 0xFF40FDFB;
constexpr DWORD kVisitNameColour = 0xFFFFFF00;
constexpr DWORD kMarkerColour = 0xFF00FF00;
constexpr DWORD kEmptyColour = 0xFFFFFFFF;
}  // namespace

int CVisitListView::HitRow(int x, int y, int count) const {
  const int dx = x - kLeft;
  const int dy = y - kTop;
  // The first pixel at the left and top does not count. The answer is a row of the page, not an
  // index: with m_nFirst 3 and 5 entries only rows 0 and 1 can answer, as 3 + 2 is past the end.
  if (dx < 1 || dx >= kWidth || dy < 1) return -1;
  const int row = dy / kRowHeight;
  if (row >= kRows || m_nFirst + row >= count) return -1;
  return row;
}

int CVisitListView::HoveredIndex(int count) const {
  if (m_nHover < 0) return -1;
  // Checked against the count again, since the list may be shorter now than when the hover was
  // set.
  const int index = m_nFirst + m_nHover;
  return index < count ? index : -1;
}

const char* CVisitListView::EmptyText(int tab) {
  switch (tab) {
    case 1: return "没有可访问的旅团好友";
    case 2: return "没有可访问的陌生人";
    default: return "没有可访问的好友";
  }
}

void CVisitListView::Draw(CControl& window, const std::vector<Row>& rows, int tab) const {
  TRACE_SCOPE("CVisitListView::Draw");
  const int count = static_cast<int>(rows.size());
  if (count == 0) {
    window.DrawString(kLeft + kTextDx, kTop + kTextDy, EmptyText(tab), kEmptyColour, 0, 0, 0, 1);
    return;
  }
  if (m_nHover >= 0) {
    // DrawRect gets screen coordinates, while the DrawString calls take positions relative to the
    // window.
    tk::DrawRect(kVisitHoverColour, window.m_nScreenX + kLeft, window.m_nScreenY + kTop + kRowHeight * m_nHover,
                 window.m_nScreenX + kLeft + kWidth, window.m_nScreenY + kTop + kRowHeight * (m_nHover + 1), 1);
  }
  for (int i = 0; i < kRows && m_nFirst + i < count; ++i) {
    const Row& row = rows[static_cast<std::size_t>(m_nFirst + i)];
    const int y = kTop + kTextDy + kRowHeight * i;
    window.DrawString(kLeft + kTextDx, y, row.name.c_str(), i == m_nHover ? kVisitHoverColour : kVisitNameColour, 0, 0,
                      0, 1);
    if (row.marker != nullptr) window.DrawStringAlign(0, y, kWidth, row.marker, 2, kMarkerColour, 0, 0, 0, 1);
  }
}
