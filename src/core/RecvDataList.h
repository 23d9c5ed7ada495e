// A table reply split into records and fields. A reply is a run of records, each ended by the
// record separator (0x0D); the fields of a record are separated by the field separator (0x0C),
// and the last field is ended by the record separator itself. Empty fields count; a record the
// text leaves unended is dropped. The windows that show such tables own one each, give it the
// number of columns they expect, clear it and analyse the reply when it arrives. A field's
// text stays valid until the list is cleared or analyses another reply.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

class CRecvDataList {
 public:
  static constexpr BYTE kFieldSeparator = 0x0C;
  static constexpr BYTE kRecordSeparator = 0x0D;

  // Splits the text at once unless it is null (a negative length runs to the terminating zero).
  CRecvDataList(int columns, const char* text, int length, BYTE fieldSeparator = kFieldSeparator,
                BYTE recordSeparator = kRecordSeparator);

  // Adds the complete records of the text to those held; answers how many were added, or -1
  // for a null text. A negative length runs to the terminating zero.
  int AnalyseTheData(const char* text, int length);
  // The field's text, or null when the row or the column does not exist.
  const char* GetField(int row, int column) const;
  // The first row in [first, end) whose field in the column equals the text; an end beyond the
  // rows is cut to the row count. -1 when none matches or the text is null.
  int FindRow(const char* text, int column, int first, int end) const;
  void Clear();

  int GetRowCount() const { return static_cast<int>(m_recordStarts.size()); }
  int GetColumnCount() const { return m_nColumns; }
  // The number of fields of a row (0 for a row that does not exist).
  int GetFieldCount(int row) const;

  // ---- Paging: a reply list fetched a page of rows at a time ----
  // Rows per page (default 10; below 1 no paging step is taken).
  void SetPageSize(int rows) { m_nPageSize = rows; }
  int GetPage() const { return m_nPage; }
  int GetPageCount() const { return m_nPageCount; }
  bool IsComplete() const { return m_bComplete; }
  // Moves one page on and names the rows [first, last) to ask for; nothing is to be asked
  // when first is not below last.
  void NextPage(int& first, int& last);
  void PrevPage() {
    if (m_nPage > 0) --m_nPage;
  }
  // Marks the list complete: the page count becomes exact and the page stays within it.
  void SetComplete(bool complete);
  // The rows the current page shows: [FirstShownRow, EndShownRow).
  int FirstShownRow() const;
  int EndShownRow() const;

 private:
  int m_nPageSize = 10;
  int m_nPage = 0;
  int m_nPageCount = 1;
  bool m_bComplete = false;

  BYTE m_cFieldSeparator;
  BYTE m_cRecordSeparator;
  // The records' bytes, each field ended by a zero where its separator stood; the fields as
  // offsets into them, and each record as the index of its first field.
  std::string m_text;
  std::vector<std::size_t> m_fieldOffsets;
  std::vector<std::size_t> m_recordStarts;
  int m_nColumns;
};
