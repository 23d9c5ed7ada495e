/*
 * Keeps the team in display order, with members identified by name alone. Remove and Update act on
 * the first match, and Add does not look for an existing member of the same name.
 */
#include "gamedata/TeamList.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"

std::string_view TeamMemberName(const TeamMemberRecord& record) {
  return std::string_view(record.name, strnlen(record.name, sizeof record.name));
}

std::vector<TeamMemberRecord>::iterator CTeamList::Find(std::string_view name) {
  return std::find_if(m_members.begin(), m_members.end(),
                      [name](const TeamMemberRecord& member) { return TeamMemberName(member) == name; });
}

// A leader added to A, B, C gives leader, B, C, A. In an empty team the leader is simply appended,
// which also puts it first.
void CTeamList::Add(const TeamMemberRecord& record) {
  TRACE_SCOPE("CTeamList::Add");
  if (record.role != 0 && !m_members.empty()) {
    m_members.push_back(m_members.front());
    m_members.front() = record;
    return;
  }
  m_members.push_back(record);
}

bool CTeamList::Remove(const TeamMemberRecord& record) {
  TRACE_SCOPE("CTeamList::Remove");
  const auto at = Find(TeamMemberName(record));
  if (at == m_members.end()) return false;
  m_members.erase(at);
  return true;
}

bool CTeamList::Update(const TeamMemberRecord& record) {
  TRACE_SCOPE("CTeamList::Update");
  const auto at = Find(TeamMemberName(record));
  if (at == m_members.end()) return false;
  *at = record;
  return true;
}
