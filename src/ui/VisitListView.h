// The list of the side games' visit windows (friends, club friends, strangers): ten rows of
// names from (14, 59), 173 wide and 21 high, a marker right-aligned at x 173 on a row, the
// hovered row outlined, and a text for an empty list. The window keeps the first visible row
// and the hovered row here; the rows it shows are its own list's.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

class CControl;

class CVisitListView {
 public:
  static constexpr int kLeft = 14;
  static constexpr int kTop = 59;
  static constexpr int kWidth = 173;
  static constexpr int kRowHeight = 21;
  static constexpr int kRows = 10;

  struct Row {
    std::string name;
    const char* marker = nullptr;  // null: none
  };

  // The row under a window point, or -1 (only rows that hold an entry count).
  int HitRow(int x, int y, int count) const;
  // The scroll range of a list of this many entries.
  static int ScrollRange(int count) { return count > kRows ? count - kRows : 0; }
  // The text of an empty list of a tab (0 friends, 1 club friends, 2 strangers).
  static const char* EmptyText(int tab);
  void Draw(CControl& window, const std::vector<Row>& rows, int tab) const;
  // The list index of the hovered row, or -1.
  int HoveredIndex(int count) const;

  int m_nFirst = 0;
  int m_nHover = -1;
};
