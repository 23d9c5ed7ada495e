/*
 * Splits replies in one pass into a single text buffer plus two index lists: where each field
 * begins, and which field begins each record. Lookups go from row to first field to text offset,
 * without copying. Later replies are appended behind the earlier ones, so row numbers already in
 * use keep their meaning until Clear.
 */
#include "core/RecvDataList.h"

#include <cstring>

#include "core/Trace.h"

CRecvDataList::CRecvDataList(int columns, const char* text, int length, BYTE fieldSeparator, BYTE recordSeparator)
    : m_cFieldSeparator(fieldSeparator), m_cRecordSeparator(recordSeparator), m_nColumns(columns) {
  TRACE_SCOPE("CRecvDataList::CRecvDataList");
  if (text != nullptr) AnalyseTheData(text, length);
}

// With the default separators, "a", 0x0C, "b", 0x0D, "c", 0x0D gives field offsets 0, 2 and 4 and
// record starts 0 and 2, and answers 2.
int CRecvDataList::AnalyseTheData(const char* text, int length) {
  TRACE_SCOPE("CRecvDataList::AnalyseTheData");
  if (text == nullptr) return -1;
  const std::size_t size = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
  const std::size_t base = m_text.size();
  m_text.append(text, size);
  // Taken after the append, which may move the buffer; for the same reason fields are kept as
  // offsets and not as pointers.
  char* data = m_text.data();
  const char fieldSeparator = static_cast<char>(m_cFieldSeparator);
  const char recordSeparator = static_cast<char>(m_cRecordSeparator);
  int added = 0;
  std::size_t recordFirstField = m_fieldOffsets.size();
  std::size_t start = base;
  for (std::size_t at = base; at < base + size; ++at) {
    const char byte = data[at];
    if (byte != fieldSeparator && byte != recordSeparator) continue;
    // The separator becomes the field's terminator, so GetField can hand out a plain C string from
    // inside the buffer.
    data[at] = '\0';
    m_fieldOffsets.push_back(start);
    start = at + 1;
    if (byte == recordSeparator) {
      m_recordStarts.push_back(recordFirstField);
      recordFirstField = m_fieldOffsets.size();
      ++added;
    }
  }
  // The fields after the last record separator make no record.
  m_fieldOffsets.resize(recordFirstField);
  // Drops the bytes after the last separator too, so that the next reply's first field does not
  // begin with them.
  m_text.resize(start);
  return added;
}

// The paging state (page, page count, complete flag) is not touched here.
void CRecvDataList::Clear() {
  m_text.clear();
  m_fieldOffsets.clear();
  m_recordStarts.clear();
}

int CRecvDataList::GetFieldCount(int row) const {
  if (row < 0 || row >= GetRowCount()) return 0;
  const std::size_t first = m_recordStarts[static_cast<std::size_t>(row)];
  // A record ends where the next one begins; the last record ends with the field list. Starts 0
  // and 2 with three fields give rows of 2 and 1 fields.
  const std::size_t next = static_cast<std::size_t>(row) + 1 < m_recordStarts.size()
                               ? m_recordStarts[static_cast<std::size_t>(row) + 1]
                               : m_fieldOffsets.size();
  return static_cast<int>(next - first);
}

const char* CRecvDataList::GetField(int row, int column) const {
  // The bound is the row's own field count, not the expected column number, since rows may differ
  // in length. A bad row has 0 fields and so fails here as well.
  if (column < 0 || column >= GetFieldCount(row)) return nullptr;
  const std::size_t field = m_recordStarts[static_cast<std::size_t>(row)] + static_cast<std::size_t>(column);
  return m_text.c_str() + m_fieldOffsets[field];
}

int CRecvDataList::FindRow(const char* text, int column, int first, int end) const {
  TRACE_SCOPE("CRecvDataList::FindRow");
  if (text == nullptr) return -1;
  if (end > GetRowCount() || m_recordStarts.empty()) end = GetRowCount();
  for (int row = first < 0 ? 0 : first; row < end; ++row) {
    const char* field = GetField(row, column);
    // A row too short to have the column is passed over.
    if (field != nullptr && std::strcmp(field, text) == 0) return row;
  }
  return -1;
}
