#include "core/RecvDataList.h"

#include <cstring>

#include "core/Trace.h"

CRecvDataList::CRecvDataList(int columns, const char* text, int length, BYTE fieldSeparator, BYTE recordSeparator)
    : m_cFieldSeparator(fieldSeparator), m_cRecordSeparator(recordSeparator), m_nColumns(columns) {
  TRACE_SCOPE("CRecvDataList::CRecvDataList");
  if (text != nullptr) AnalyseTheData(text, length);
}

int CRecvDataList::AnalyseTheData(const char* text, int length) {
  TRACE_SCOPE("CRecvDataList::AnalyseTheData");
  if (text == nullptr) return -1;
  const std::size_t size = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
  int added = 0;
  std::vector<std::string> record;
  std::size_t start = 0;
  for (std::size_t at = 0; at < size; ++at) {
    const BYTE byte = static_cast<BYTE>(text[at]);
    if (byte != m_cFieldSeparator && byte != m_cRecordSeparator) continue;
    record.emplace_back(text + start, at - start);
    start = at + 1;
    if (byte == m_cRecordSeparator) {
      m_records.push_back(std::move(record));
      record.clear();
      ++added;
    }
  }
  // The bytes after the last record separator make no record.
  return added;
}

const char* CRecvDataList::GetField(int row, int column) const {
  if (row < 0 || column < 0 || row >= GetRowCount()) return nullptr;
  const std::vector<std::string>& record = m_records[static_cast<std::size_t>(row)];
  if (column >= static_cast<int>(record.size())) return nullptr;
  return record[static_cast<std::size_t>(column)].c_str();
}

int CRecvDataList::FindRow(const char* text, int column, int first, int end) const {
  TRACE_SCOPE("CRecvDataList::FindRow");
  if (text == nullptr) return -1;
  if (end > GetRowCount() || m_records.empty()) end = GetRowCount();
  for (int row = first < 0 ? 0 : first; row < end; ++row) {
    const char* field = GetField(row, column);
    if (field != nullptr && std::strcmp(field, text) == 0) return row;
  }
  return -1;
}
