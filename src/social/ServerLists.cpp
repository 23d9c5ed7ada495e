/*
 * Turns two TLV bodies from the server into rows of text that the list windows read from the
 * global managers. Both parsers depend on the order of the items, since an item belongs to the row
 * or columns begun before it.
 */
#include "social/ServerLists.h"

#include <cstring>

#include "core/Trace.h"
#include "net/Tlv.h"
#include "social/IndexedFields.h"

CWeddingListMgr g_WeddingListMgr;
CCommonListMgr g_CommonListMgr;

// Adds to the rows already held, so a list can come in several bodies; a fresh one needs Clear
// first.
void CWeddingListMgr::ParseData(const char* body, std::size_t length) {
  TRACE_SCOPE("CWeddingListMgr::ParseData");
  std::vector<TlvView> items;
  TlvSplitBuffer(body, length, items);
  for (const TlvView& item : items) {
    if (item.type == 0) {
      m_rows.push_back(WeddingRow{TlvText(item), {}, {}, {}});
      continue;
    }
    // Texts that come before the first type 0 have no row to go to and are dropped. Types above 3
    // must be stopped here, as the type picks the entry in fields below.
    if (m_rows.empty() || item.type > 3) continue;
    WeddingRow& row = m_rows.back();
    std::string* fields[] = {&row.man, &row.woman, &row.fourth};
    *fields[item.type - 1] = TlvText(item);
  }
}

void CCommonListMgr::ParseData(const char* body, std::size_t length) {
  TRACE_SCOPE("CCommonListMgr::ParseData");
  m_strTitle.clear();
  m_columns.clear();
  m_widths.clear();
  m_rows.clear();
  std::vector<TlvView> items;
  TlvSplitBuffer(body, length, items);
  for (const TlvView& item : items) {
    switch (item.type) {
      // Type 0 ends the list; what was read before it stays.
      case 0: return;
      case 1000: m_strTitle = TlvText(item); break;
      case 1001:
        m_columns.push_back(TlvText(item));
        // The item's length in bytes serves as the column's width.
        m_widths.push_back(item.length);
        break;
      case 1002:
        // Cells come in one run and are cut into rows by the number of columns: with 3 columns, 7
        // cells make rows of 3, 3 and 1. The column items must therefore come first.
        if (m_rows.empty() || m_rows.back().size() >= m_columns.size()) m_rows.emplace_back();
        m_rows.back().push_back(TlvText(item));
        break;
      case 1003: m_strNotice = TlvText(item); break;
      default: break;
    }
  }
}
