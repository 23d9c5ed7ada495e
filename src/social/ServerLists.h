// Two lists the server fills: the engagement book (rows of time, man, woman and a fourth text)
// and the common list (a title, columns, rows of cells and a notice). Both bodies are TLV lists.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct WeddingRow {
  std::string time;
  std::string man;
  std::string woman;
  std::string fourth;  // stored, not shown
};

class CWeddingListMgr {
 public:
  void Clear() { m_rows.clear(); }
  // Type 0 starts a row with its time; types 1-3 fill the newest row's other texts.
  void ParseData(const char* body, std::size_t length);
  const std::vector<WeddingRow>& GetRows() const { return m_rows; }

 private:
  std::vector<WeddingRow> m_rows;
};

class CCommonListMgr {
 public:
  // Title, columns and rows are rebuilt; the notice stays until a new one arrives.
  void ParseData(const char* body, std::size_t length);
  const std::string& GetTitle() const { return m_strTitle; }
  const std::vector<std::string>& GetColumns() const { return m_columns; }
  const std::vector<int>& GetWidths() const { return m_widths; }
  const std::vector<std::vector<std::string>>& GetRows() const { return m_rows; }
  const std::string& GetNotice() const { return m_strNotice; }

 private:
  std::string m_strTitle;
  std::vector<std::string> m_columns;
  std::vector<int> m_widths;
  std::vector<std::vector<std::string>> m_rows;
  std::string m_strNotice;
};

extern CWeddingListMgr g_WeddingListMgr;
extern CCommonListMgr g_CommonListMgr;
