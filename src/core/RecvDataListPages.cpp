// Paging of a reply list whose rows the server sends a page at a time.
#include <algorithm>

#include "core/RecvDataList.h"
#include "core/Trace.h"

// Asks only for rows not yet held. With 10 rows, page size 10 and page 0, the page count becomes
// 2, the page 1 and the range [10, 20).
void CRecvDataList::NextPage(int& first, int& last) {
  TRACE_SCOPE("CRecvDataList::NextPage");
  first = last = 0;
  if (m_nPageSize < 1) return;
  const int rows = GetRowCount();
  // While the list is incomplete one page beyond the full ones is assumed, so there is a page to
  // move on to.
  if (!m_bComplete) m_nPageCount = rows / m_nPageSize + 1;
  m_nPage = std::min(m_nPageCount - 1, m_nPage + 1);
  first = rows;
  const int end = m_nPageSize * (m_nPage + 1);
  // A complete list, or a page that ends within the rows held, gives last equal to first: nothing
  // to ask for.
  last = end >= rows && !m_bComplete ? end : rows;
}

void CRecvDataList::SetComplete(bool complete) {
  TRACE_SCOPE("CRecvDataList::SetComplete");
  m_bComplete = complete;
  if (!complete || m_nPageSize < 1) return;
  const int rows = GetRowCount();
  // Takes back the extra page NextPage assumed: 20 rows at 10 a page counted 3 and now count 2.
  // With 25 rows the 3 was right and stays.
  if (rows % m_nPageSize == 0) m_nPageCount = rows / m_nPageSize;
  if (m_nPage > m_nPageCount - 1) m_nPage = std::max(0, m_nPageCount - 1);
}

int CRecvDataList::FirstShownRow() const {
  const int start = m_nPageSize * m_nPage;
  if (start < GetRowCount()) return start;
  // The page has no rows yet, so the one before it stays on show: page 2 of size 10 with 20 rows
  // shows [10, 20).
  return std::max(0, m_nPageSize * (m_nPage - 1));
}

int CRecvDataList::EndShownRow() const {
  const int rows = GetRowCount();
  return m_nPageSize * m_nPage < rows ? std::min(m_nPageSize * (m_nPage + 1), rows) : rows;
}
