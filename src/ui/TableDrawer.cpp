/*
 * Lays out, hit-tests and draws a table whose cells are addressed by column and by row on the
 * current page. Init comes first, as it drops the columns, and AddColumn then places new ones from
 * the table's left. The hit tests store the hover and selected rows, which DrawCellEx reads to
 * pick background and ink. Column 0 has to be drawn before the rest of its row, since its
 * background spans the full width and would cover text already there.
 */
#include "ui/TableDrawer.h"

#include <algorithm>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "ui/ToolkitRender.h"

void CTableDrawer::Init(int left, int top, int right, int bottom, float rowHeight, int rowsPerPage, int font) {
  TRACE_SCOPE("CTableDrawer::Init");
  m_columns.clear();
  m_nLeft = left;
  m_nTop = top;
  m_nWidth = right - left;
  m_nHeight = bottom - top;
  m_fRowHeight = rowHeight;
  m_nRowsPerPage = rowsPerPage;
  m_nFont = font;
  m_nRowCount = 0;
  m_nFirstRow = 0;
  m_nHoverRow = m_nHoverColumn = m_nSelectedRow = m_nSelectedColumn = -1;
}

void CTableDrawer::AddColumn(int width) {
  int x = m_nLeft;
  // The position is worked out once, here: at left 10, widths 50 and 30 give x 10 and 60. A later
  // change of m_nLeft does not move the columns.
  for (const TableColumn& column : m_columns) x += column.width;
  m_columns.push_back(TableColumn{x, width});
}

// The result is negative when the first row lies beyond the row count; the hit tests then reject
// any row.
int CTableDrawer::GetVisibleRows() const { return std::min(m_nRowsPerPage, m_nRowCount - m_nFirstRow); }

int CTableDrawer::RowAt(int x, int y) const {
  if (!(m_fRowHeight > 0.0f)) return -1;  // a table without a row height has no rows to hit
  if (x < m_nLeft || x > m_nLeft + m_nWidth || y < m_nTop || y > m_nTop + m_nHeight) return -1;
  // The bottom edge counts as inside, so a height of 60 with rows of 20 can give row 3; the
  // callers compare with GetVisibleRows to reject it.
  return static_cast<int>(static_cast<float>(y - m_nTop) / m_fRowHeight);
}

int CTableDrawer::ColumnAt(int x) const {
  for (std::size_t i = 0; i < m_columns.size(); ++i) {
    // Neighbours share an edge and the left one wins: with columns from 10 to 60 and 60 to 90, x
    // 60 is column 0.
    if (m_columns[i].x <= x && x <= m_columns[i].x + m_columns[i].width) return static_cast<int>(i);
  }
  return -1;
}

bool CTableDrawer::HitTest(int x, int y, int& row, int& column) {
  const int hit = RowAt(x, y);
  if (hit < 0 || hit >= GetVisibleRows()) {
    m_nHoverRow = m_nHoverColumn = -1;
    return false;
  }
  m_nHoverRow = row = hit;
  m_nHoverColumn = column = ColumnAt(x);
  return column >= 0;
}

bool CTableDrawer::SelectAt(int x, int y, int& row, int& column) {
  const int hit = RowAt(x, y);
  m_nSelectedRow = hit >= 0 && hit < GetVisibleRows() ? hit : -1;
  row = m_nSelectedRow;
  if (m_nSelectedRow < 0) return false;
  column = ColumnAt(x);
  if (column < 0) {
    // The caller's column is -1 here, while the stored one falls back to 0; the row stays
    // selected.
    m_nSelectedColumn = 0;
    return false;
  }
  m_nSelectedColumn = column;
  return true;
}

CTableDrawer::~CTableDrawer() { FreeDigits(); }

void CTableDrawer::Clear() {
  TRACE_SCOPE("CTableDrawer::Clear");
  m_columns.clear();
  FreeDigits();
}

void CTableDrawer::FreeDigits() {
  // DeleteTexture nulls the array slot through its reference, so Clear followed by the destructor
  // frees nothing twice.
  for (ITexture*& digit : m_digits) tk::DeleteTexture(digit);
}

void CTableDrawer::DrawDigits(int x, int top, const std::string& text) {
  TRACE_SCOPE("CTableDrawer::DrawDigits");
  // The first picture stands for the whole set: it is null before the first use and again after
  // FreeDigits, which makes the next draw load the set.
  if (m_digits[0] == nullptr) {
    for (int i = 0; i < 10; ++i) {
      m_digits[i] = tk::NewTexture();
      if (m_digits[i] != nullptr) tk::LoadTexture(m_digits[i], kDigitPackage, kFirstDigit + i);
    }
  }
  // Only the digits have pictures; any other character leaves its place empty.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch < '0' || ch > '9' || m_digits[ch - '0'] == nullptr) continue;
    tk::DrawTextureNL(x + 4 + 8 * static_cast<int>(i), top + 4, m_digits[ch - '0'], 0xFFFFFFFF);
  }
}

void CTableDrawer::DrawCell(int xOrigin, int yOrigin, int row, int column, const char* text, int length,
                            bool centred) {
  DrawCellEx(xOrigin, yOrigin, row, column, text, length, centred, m_dwTextColour);
}

void CTableDrawer::DrawCellEx(int xOrigin, int yOrigin, int row, int column, const char* text, int length,
                              bool centred, DWORD colour) {
  TRACE_SCOPE("CTableDrawer::DrawCellEx");
  if (row < 0 || column < 0 || row >= m_nRowsPerPage || static_cast<std::size_t>(column) >= m_columns.size()) return;
  const TableColumn& cell = m_columns[static_cast<std::size_t>(column)];
  // The product is cut to whole pixels, so fractions do not add up from row to row: at a height of
  // 18.5, row 3 starts 55 pixels down.
  const int top = yOrigin + m_nTop + static_cast<int>(static_cast<float>(row) * m_fRowHeight);
  std::string shown = text != nullptr ? text : "";
  if (length >= 0) shown.resize(GbkFitLength(shown, static_cast<std::size_t>(length)));
  int x = xOrigin + cell.x;
  if (centred) x += (cell.width - STRLEN(shown.c_str(), m_nFont)) / 2;
  if (m_bDigitMode != 0 && column == 0) {
    DrawDigits(x, top, shown);
    return;
  }
  if (column == 0) {
    const int left = xOrigin + m_nLeft;
    const int bottom = top + static_cast<int>(m_fRowHeight) - 2;
    if (m_dwRowBackground != 0) tk::FillRect(m_dwRowBackground, left + 1, top, m_nWidth + left + 1, bottom);
    // Selection wins over hover, but with a selected background of 0 a row that is both gets the
    // hover background under the selected ink.
    if (row == m_nSelectedRow && m_dwSelectedBackground != 0)
      tk::FillRect(m_dwSelectedBackground, left + 1, top, m_nWidth + left + 1, bottom);
    else if (row == m_nHoverRow && m_dwHoverBackground != 0)
      tk::FillRect(m_dwHoverBackground, left + 1, top, m_nWidth + left + 1, bottom);
  }
  const DWORD ink = row == m_nSelectedRow ? m_dwSelectedColour : row == m_nHoverRow ? m_dwHoverColour : colour;
  tk::DrawText(x + 3, top + 3, shown.c_str(), ink, m_nFont, 0, 0, 0);
}
