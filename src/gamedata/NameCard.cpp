#include "gamedata/NameCard.h"

#include "core/Trace.h"

void CNameCard::AssignInfo(int field, const char* text) {
  TRACE_SCOPE("CNameCard::AssignInfo");
  if (field >= 0 && field < kFields) m_fields[static_cast<std::size_t>(field)] = text ? text : "";
}

const std::string& CNameCard::GetField(int field) const {
  static const std::string kNone;
  return field >= 0 && field < kFields ? m_fields[static_cast<std::size_t>(field)] : kNone;
}

void CLeaveWordList::Add(LeaveWordRecord record) {
  TRACE_SCOPE("CLeaveWordList::Add");
  m_words.push_back(std::move(record));
  while (m_words.size() > kMaxWords) m_words.pop_front();
}
