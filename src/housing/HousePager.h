// A list shown a page of icons at a time, as the recycle bin and the repair window page their
// furniture: the page count follows the list's length and the page stays inside it.
#pragma once

#include <string>

class CControl;

namespace housing {

class CHousePager {
 public:
  explicit CHousePager(int perPage) : m_perPage(perPage) {}

  // Counts the pages of a list of `entries`; a page past the end moves back to the last.
  void Count(int entries);
  // The next or previous page; false (and nothing changes) at either end.
  bool Next();
  bool Prev();
  void Reset() { m_page = 0; }
  // The list entry shown by the icon of a position on the page.
  int Entry(int position) const { return m_page * m_perPage + position; }
  int Page() const { return m_page; }
  int PageCount() const { return m_pageCount; }
  // "page / count" counted from 1, "0 / 0" without pages.
  std::string Label() const;
  // The label centred between the two page buttons of a window, at the buttons' height.
  void DrawLabel(CControl& window, const CControl& prev, const CControl& next, unsigned colour) const;

 private:
  int m_perPage;
  int m_page = 0;
  int m_pageCount = 0;
};

}  // namespace housing
