// A list drawn as a table inside a window: columns side by side, a fixed row height, a hover
// row and a selected row with their own text colours and backgrounds, and hit tests that turn
// a window point into a row (relative to the first row shown) and a column. The window owns it
// and sets the row count and the first row shown.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

class ITexture;

struct TableColumn {
  int x = 0;  // in the window, the table's left included
  int width = 0;
};

class CTableDrawer {
 public:
  static constexpr int kDigitPackage = 3;
  static constexpr int kFirstDigit = 3900;

  CTableDrawer() = default;
  ~CTableDrawer();
  CTableDrawer(const CTableDrawer&) = delete;
  CTableDrawer& operator=(const CTableDrawer&) = delete;

  void Init(int left, int top, int right, int bottom, float rowHeight, int rowsPerPage, int font);
  // Appends a column right of the others.
  void AddColumn(int width);
  // Rows per page, or fewer when fewer rows remain below the first row.
  int GetVisibleRows() const;
  // A window point in the table (edges included) to a shown row and column; the hover row and
  // column follow. False outside the table, past the shown rows or off every column.
  bool HitTest(int x, int y, int& row, int& column);
  // The same test; the row becomes the selected row (-1 outside the table or past the shown
  // rows) and a hit column the selected column (0 for a row hit off every column, false).
  bool SelectAt(int x, int y, int& row, int& column);
  // Draws a cell's text (and, for column 0, the row's background) at a window's screen origin;
  // at most `length` bytes of the text (a negative length: all of it), cut on a character
  // boundary. In digit mode column 0 shows the digits of its text as pictures.
  void DrawCell(int xOrigin, int yOrigin, int row, int column, const char* text, int length, bool centred);
  void DrawCellEx(int xOrigin, int yOrigin, int row, int column, const char* text, int length, bool centred,
                  DWORD colour);
  // Empties the columns and lets the digit pictures go.
  void Clear();
  void SetDigitMode(bool on) { m_bDigitMode = on ? 1 : 0; }

  const std::vector<TableColumn>& GetColumns() const { return m_columns; }

  int m_nLeft = 0;
  int m_nTop = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nRowsPerPage = 0;
  float m_fRowHeight = 0.0f;
  int m_nRowCount = 0;
  int m_nFirstRow = 0;
  int m_nHoverRow = -1;
  int m_nHoverColumn = -1;
  int m_nSelectedRow = -1;
  int m_nSelectedColumn = -1;
  DWORD m_dwTextColour = 0xFFFFFFFF;
  DWORD m_dwHoverColour = 0xFFFF0000;
  DWORD m_dwSelectedColour = 0xFFFFFF00;
  DWORD m_dwRowBackground = 0;
  DWORD m_dwHoverBackground = 0xFFC0C0C0;
  DWORD m_dwSelectedBackground = 0xFF808080;
  int m_nFont = 1;

 private:
  // The row at a point, or -1 outside the table.
  int RowAt(int x, int y) const;
  int ColumnAt(int x) const;
  void DrawDigits(int x, int top, const std::string& text);
  void FreeDigits();

  std::vector<TableColumn> m_columns;
  BYTE m_bDigitMode = 0;
  ITexture* m_digits[10] = {};
};
