#include "gamedata/NameGroup.h"

#include <algorithm>

#include "core/Trace.h"

void CNameBase::AddMemberName(const std::string& name, DWORD flags) {
  TRACE_SCOPE("CNameBase::AddMemberName");
  if (const int at = FindMember(name); at >= 0) {
    SetMemberFlags(at, flags);
    return;
  }
  m_members.push_back(Member{name, flags});
}

bool CNameBase::DelMemberName(const std::string& name) {
  TRACE_SCOPE("CNameBase::DelMemberName");
  const int at = FindMember(name);
  if (at < 0) return false;
  m_members.erase(m_members.begin() + at);
  return true;
}

int CNameBase::FindMember(const std::string& name) const {
  const auto at = std::find_if(m_members.begin(), m_members.end(), [&name](const Member& m) { return m.name == name; });
  return at == m_members.end() ? -1 : static_cast<int>(at - m_members.begin());
}

DWORD CNameBase::GetMemberFlags(int index) const {
  return index >= 0 && index < GetMemberCount() ? m_members[static_cast<std::size_t>(index)].flags : 0;
}

void CNameBase::SetMemberFlags(int index, DWORD flags) {
  if (index >= 0 && index < GetMemberCount()) m_members[static_cast<std::size_t>(index)].flags = flags;
}

CNameBase& CNameGroup::AddTeam(const std::string& name) {
  TRACE_SCOPE("CNameGroup::AddTeam");
  if (CNameBase* found = FindTeam(name)) return *found;
  return *m_teams.emplace_back(std::make_unique<CNameBase>(name));
}

bool CNameGroup::DelTeam(const std::string& name) {
  TRACE_SCOPE("CNameGroup::DelTeam");
  const auto at = std::find_if(m_teams.begin(), m_teams.end(), [&name](const auto& t) { return t->GetName() == name; });
  if (at == m_teams.end()) return false;
  m_teams.erase(at);
  return true;
}

CNameBase* CNameGroup::FindTeam(const std::string& name) {
  const auto at = std::find_if(m_teams.begin(), m_teams.end(), [&name](const auto& t) { return t->GetName() == name; });
  return at == m_teams.end() ? nullptr : at->get();
}
