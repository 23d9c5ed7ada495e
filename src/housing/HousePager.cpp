/*
 * Page arithmetic for a list cut into pages of fixed size. Count has to run again whenever the
 * length of the list changes, because Next, Prev and Label work from the page count it stores.
 */
#include "housing/HousePager.h"

#include <algorithm>

#include "housing/HouseHelpers.h"
#include "ui/Control.h"

namespace housing {

void CHousePager::Count(int entries) {
  // Rounds up: 11 entries at 5 a page make 2 full pages and 1 more.
  m_pageCount = std::max(entries, 0) / m_perPage + (std::max(entries, 0) % m_perPage != 0 ? 1 : 0);
  // An empty list would give page -1; the outer max keeps it at 0.
  m_page = std::max(std::min(m_page, m_pageCount - 1), 0);
}

bool CHousePager::Next() {
  if (m_page + 1 >= m_pageCount) return false;
  ++m_page;
  return true;
}

bool CHousePager::Prev() {
  if (m_page < 1) return false;
  --m_page;
  return true;
}

std::string CHousePager::Label() const {
  return m_pageCount > 0 ? Fmt("%d / %d", m_page + 1, m_pageCount) : std::string("0 / 0");
}

void CHousePager::DrawLabel(CControl& window, const CControl& prev, const CControl& next, unsigned colour) const {
  const int left = prev.m_nX + prev.m_nWidth;
  const int width = std::max(next.m_nX - left, 0);
  window.DrawStringAlign(left, prev.m_nY + std::max(prev.m_nHeight - 12, 0) / 2, width, Label().c_str(), 1, colour, 0,
                         0, 0, 0);
}

}  // namespace housing
