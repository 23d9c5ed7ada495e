/*
 * Keeps a card's texts by field number, converts them to one flat byte string and back, and caps
 * the leave-word queue. ReadWire passes each entry through AssignInfo, whose range check decides
 * what is kept, and what WriteWire gives reads back as the same card.
 */
#include "gamedata/NameCard.h"

#include "core/Trace.h"

IMPLEMENT_TAGCLASS(CNameCard, CCtrlBaseTag)

bool CNameCard::AssignInfo(int field, const char* text) {
  TRACE_SCOPE("CNameCard::AssignInfo");
  if (field < 0 || field >= kFields) return false;
  m_fields[static_cast<std::size_t>(field)] = text ? text : "";
  return true;
}

void CNameCard::ReadWire(std::string_view body) {
  TRACE_SCOPE("CNameCard::ReadWire");
  ClearInfo();
  for (std::size_t at = 0; at < body.size();) {
    const int field = static_cast<unsigned char>(body[at]);
    // The search starts after the field byte because field 0 is itself a NUL. Bytes 00 41 42 00
    // give field 0 "AB" and the next entry at 4.
    const std::size_t end = body.find('\0', at + 1);
    if (end == std::string_view::npos) break;
    AssignInfo(field, std::string(body.substr(at + 1, end - at - 1)).c_str());
    at = end + 1;
  }
}

std::string CNameCard::WriteWire() const {
  TRACE_SCOPE("CNameCard::WriteWire");
  std::string body;
  for (int field = 0; field < kFields; ++field) {
    const std::string& text = m_fields[static_cast<std::size_t>(field)];
    if (text.empty()) continue;
    body += static_cast<char>(field);
    body += text;
    body += '\0';
  }
  return body;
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
