/*
 * Keeps entered lines in a ring of optional strings: m_nHistoryWrite is the slot for the next
 * line, and entries are counted back from it, so 1 is the newest.
 */
#include "ui/HistoryEdit.h"

#include <algorithm>
#include <cstddef>

#include "core/KeyState.h"
#include "core/Trace.h"

void CHistoryEdit::OnEntry() {
  TRACE_SCOPE("CHistoryEdit::OnEntry");
  if (!m_strEdit.empty()) {
    if (m_nHistoryCount < kHistorySize) ++m_nHistoryCount;
    // The slot before the write position, 49 when that is 0. In a fresh history it is empty, so
    // the first line is stored.
    const std::optional<std::string>& previous = m_history[(m_nHistoryWrite + kHistorySize - 1) % kHistorySize];
    if (!previous || *previous != m_strEdit) {
      m_history[m_nHistoryWrite] = m_strEdit;
      m_nHistoryWrite = (m_nHistoryWrite + 1) % kHistorySize;
    }
    m_nHistoryBrowse = 0;
  }
  CCtrlEdit::OnEntry();
}

void CHistoryEdit::ClearHistory() {
  for (auto& line : m_history) line.reset();
  m_nHistoryCount = m_nHistoryWrite = m_nHistoryBrowse = 0;
}

void CHistoryEdit::RecallHistory(int entriesBack) {
  // Adding the size before the second remainder keeps the index in range: write position 0 and one
  // entry back give -1, then 49.
  const int index = ((m_nHistoryWrite - entriesBack) % kHistorySize + kHistorySize) % kHistorySize;
  const std::optional<std::string>& line = m_history[static_cast<std::size_t>(index)];
  SetText(line ? line->c_str() : nullptr);
  // The old caret and selection offsets belonged to the replaced text.
  m_nCaret = TextLength();
  m_bSelecting = 0;
  m_nSelStart = m_nSelEnd = 0;
  UpdateView();
}

bool CHistoryEdit::OnUp() {
  TRACE_SCOPE("CHistoryEdit::OnUp");
  if (!IsShiftDown()) return false;
  if (m_nHistoryBrowse < m_nHistoryCount) {
    RecallHistory(m_nHistoryBrowse + 1);
    m_nHistoryBrowse = std::min(m_nHistoryBrowse + 1, m_nHistoryCount - 1);
  }
  return true;
}

bool CHistoryEdit::OnDown() {
  TRACE_SCOPE("CHistoryEdit::OnDown");
  if (!IsShiftDown()) return false;
  if (m_nHistoryBrowse >= 0) {
    RecallHistory(m_nHistoryBrowse);
    m_nHistoryBrowse = std::max(m_nHistoryBrowse - 1, 0);
  }
  return true;
}
