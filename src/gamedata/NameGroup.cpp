/*
 * Keeps lists of names sorted while their members are added, changed and removed. Lookups by id or
 * name go through FindMember, and Resort moves a single member to its place by CompareNameMembers,
 * relying on the others being in order under the same sort mode. Changing flags does not move a
 * member, so a re-sort call has to follow. The group owns its circles and hands out plain pointers
 * to them.
 */
#include "gamedata/NameGroup.h"

#include <algorithm>

#include "core/Trace.h"

IMPLEMENT_TAGCLASS(CNameBase, CCtrlBaseTag)
IMPLEMENT_TAGCLASS(CNameGroup, CCtrlBaseTag)

namespace {

// Byte-wise order of two texts as unsigned bytes (the character traits compare that way).
int CompareBytes(const std::string& a, const std::string& b) {
  const int order = a.compare(b);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// The larger key is shown first. In circle order online outranks the mark, so online and marked
// gives 33, or 32 when busy. In group order the mark is tested first, so the same online and
// marked member gives 31 and stands behind an unmarked online one with 32.
int OrderKey(DWORD flags, int sortMode) {
  const bool online = (flags & CNameBase::kOnline) != 0;
  if (sortMode == CNameBase::kCircleOrder) {
    if (online) return (flags & CNameBase::kBusy) == 0 ? 33 : 32;
    if ((flags & CNameBase::kMarked) != 0) return 31;
    return (flags & CNameBase::kGameFriend) != 0 ? 30 : 0;
  }
  if ((flags & CNameBase::kMarked) != 0) return 31;
  return online ? 32 : 0;
}

}  // namespace

int CompareNameMembers(const NameMember& a, const NameMember& b, int sortMode) {
  const int keyA = OrderKey(a.flags, sortMode);
  const int keyB = OrderKey(b.flags, sortMode);
  if (keyA != keyB) return keyA > keyB ? -1 : 1;
  // Equal keys fall back to ascending second names. First names and ids take no part, so two
  // different members can tie.
  return CompareBytes(a.second, b.second);
}

int CNameBase::FindMember(const char* first, const char* second, DWORD idLow, DWORD idHigh) const {
  TRACE_SCOPE("CNameBase::FindMember");
  const std::uint64_t id = static_cast<std::uint64_t>(idHigh) << 32 | idLow;
  auto at = m_members.end();
  // The first usable criterion decides alone: a non-zero id that matches nobody gives -1 without
  // trying the names, and a non-null second name, even an empty one, keeps the first name from
  // being tried.
  if (id != 0) {
    at = std::find_if(m_members.begin(), m_members.end(), [id](const NameMember& m) { return m.Id() == id; });
  } else if (second != nullptr) {
    at = std::find_if(m_members.begin(), m_members.end(), [second](const NameMember& m) { return m.second == second; });
  } else if (first != nullptr) {
    at = std::find_if(m_members.begin(), m_members.end(), [first](const NameMember& m) { return m.first == first; });
  }
  return at == m_members.end() ? -1 : static_cast<int>(at - m_members.begin());
}

int CNameBase::AddMemberName(const char* first, const char* second, DWORD idLow, DWORD idHigh, DWORD flags,
                             int sortMode) {
  TRACE_SCOPE("CNameBase::AddMemberName");
  if (idLow == 0 && idHigh == 0 && first == nullptr && second == nullptr) return -1;
  NameMember member{first != nullptr ? first : "", second != nullptr ? second : "", idLow, idHigh, flags};
  if (const int found = FindMember(first, second, idLow, idHigh); found >= 0) {
    // Only the second name survives from the old record; first name, id and flags come from the
    // call. It must be copied before RemoveAt destroys the old record.
    member.second = m_members[static_cast<std::size_t>(found)].second;
    RemoveAt(found);
  }
  m_members.push_back(std::move(member));
  // The new record stands last, so Resort can only move it backwards, in front of members it ties
  // with.
  Resort(GetMemberCount() - 1, sortMode);
  return 0;
}

DWORD CNameBase::DelMemberName(const char* first, const char* second, DWORD idLow, DWORD idHigh) {
  TRACE_SCOPE("CNameBase::DelMemberName");
  const int found = FindMember(first, second, idLow, idHigh);
  if (found < 0) return 0;
  // The flags are read before the removal destroys the member. A removed member without flags also
  // gives 0, the same answer as when none was found.
  const DWORD flags = m_members[static_cast<std::size_t>(found)].flags;
  RemoveAt(found);
  return flags;
}

void CNameBase::RemoveAt(int index) {
  if (index >= 0 && index < GetMemberCount()) m_members.erase(m_members.begin() + index);
}

const NameMember* CNameBase::GetMember(int index) const {
  return index >= 0 && index < GetMemberCount() ? &m_members[static_cast<std::size_t>(index)] : nullptr;
}

NameMember* CNameBase::GetMember(int index) {
  return index >= 0 && index < GetMemberCount() ? &m_members[static_cast<std::size_t>(index)] : nullptr;
}

DWORD CNameBase::GetMemberFlags(int index) const {
  const NameMember* member = GetMember(index);
  return member != nullptr ? member->flags : 0;
}

void CNameBase::SetMemberFlags(int index, DWORD flags) {
  if (NameMember* member = GetMember(index)) member->flags = flags;
}

bool CNameBase::TestMemberFlag(int index, int bit) const {
  // The bounds on bit keep the shift defined for a 32-bit value; bit 31 tests kOnline. A bad index
  // reads as flags 0 and so gives false.
  return bit >= 0 && bit < 32 && (GetMemberFlags(index) & (DWORD{1} << bit)) != 0;
}

const char* CNameBase::GetMemberName(int index) const {
  const NameMember* member = GetMember(index);
  return member != nullptr ? member->first.c_str() : nullptr;
}

const char* CNameBase::GetDisplayName(int index) const {
  const NameMember* member = GetMember(index);
  if (member == nullptr) return nullptr;
  // The pointer leads into the stored member, so it must not be kept across adding, removing or
  // re-sorting members.
  return (m_dwRoleName != 0 ? member->second : member->first).c_str();
}

const char* CNameBase::GetOtherName(int index) const {
  const NameMember* member = GetMember(index);
  if (member == nullptr) return nullptr;
  return (m_dwRoleName != 0 ? member->first : member->second).c_str();
}

int CNameBase::ResortCircleMember(const char* first, const char* second, DWORD idLow, DWORD idHigh) {
  TRACE_SCOPE("CNameBase::ResortCircleMember");
  // When nobody matches, FindMember's -1 goes straight to Resort, whose range check turns it into
  // 0.
  return Resort(FindMember(first, second, idLow, idHigh), kCircleOrder);
}

int CNameBase::ResortGroupMember(const char* first, const char* second, DWORD idLow, DWORD idHigh) {
  TRACE_SCOPE("CNameBase::ResortGroupMember");
  return Resort(FindMember(first, second, idLow, idHigh), kGroupOrder);
}

// A predecessor that does not go strictly before the member sends it backwards, behind the
// nearest element that does; otherwise a successor that goes before it or ties with it sends
// it forwards, in front of the nearest element that it goes strictly before.
int CNameBase::Resort(int index, int sortMode) {
  if (index < 0 || index >= GetMemberCount()) return 0;
  const auto at = static_cast<std::size_t>(index);
  const NameMember& member = m_members[at];
  if (at > 0 && CompareNameMembers(m_members[at - 1], member, sortMode) != -1) {
    // The record is moved out first because the erase invalidates the reference member; the
    // comparisons below use moving instead.
    NameMember moving = std::move(m_members[at]);
    m_members.erase(m_members.begin() + index);
    std::size_t place = 0;
    // The direct predecessor has already failed the test, so the scan starts one before it. With
    // keys 33, 31, 0 and a new 32 at index 3, it passes 31, stops at 33 and inserts at 1.
    for (std::size_t i = at - 1; i-- > 0;) {
      if (CompareNameMembers(m_members[i], moving, sortMode) == -1) {
        place = i + 1;
        break;
      }
    }
    m_members.insert(m_members.begin() + static_cast<std::ptrdiff_t>(place), std::move(moving));
    return 1;
  }
  if (at + 1 < m_members.size() && CompareNameMembers(member, m_members[at + 1], sortMode) != -1) {
    NameMember moving = std::move(m_members[at]);
    m_members.erase(m_members.begin() + index);
    std::size_t place = m_members.size();
    // After the erase the old successor sits at index at and is already ruled out. Keys 30, 33,
    // 31, 0 with index 0 moving become 33, 31, 0; the first key below 30 is at 2, giving 33, 31,
    // 30, 0.
    for (std::size_t i = at + 1; i < m_members.size(); ++i) {
      if (CompareNameMembers(moving, m_members[i], sortMode) == -1) {
        place = i;
        break;
      }
    }
    m_members.insert(m_members.begin() + static_cast<std::ptrdiff_t>(place), std::move(moving));
    return 1;
  }
  return 0;
}

CNameBase* CNameGroup::AddTeam() {
  TRACE_SCOPE("CNameGroup::AddTeam");
  return m_teams.emplace_back(std::make_unique<CNameBase>()).get();
}

CNameBase* CNameGroup::InsetTeam(const char* name) {
  TRACE_SCOPE("CNameGroup::InsetTeam");
  if (name == nullptr) return nullptr;
  const std::string text(name);
  // Circles run in descending byte order: "AB" goes between "B" and "A". An empty name from
  // AddTeam is smaller than any non-empty one, so named circles land in front of it.
  const auto at = std::find_if(m_teams.begin(), m_teams.end(),
                               [&text](const auto& team) { return CompareBytes(team->GetName(), text) < 0; });
  m_teams.insert(at, std::make_unique<CNameBase>(name));
  return FindTeam(name);
}

CNameBase* CNameGroup::FindTeam(const char* name) const {
  if (name == nullptr) return nullptr;
  const auto at = std::find_if(m_teams.begin(), m_teams.end(), [name](const auto& team) { return team->GetName() == name; });
  return at == m_teams.end() ? nullptr : at->get();
}

void CNameGroup::DelTeam(const char* name) {
  TRACE_SCOPE("CNameGroup::DelTeam");
  if (name == nullptr) return;
  const auto at = std::find_if(m_teams.begin(), m_teams.end(), [name](const auto& team) { return team->GetName() == name; });
  // Erasing destroys the circle with its members, so pointers to it from FindTeam or GetTeam
  // become invalid. Only the first circle of that name goes.
  if (at != m_teams.end()) m_teams.erase(at);
}

CNameBase* CNameGroup::GetTeam(int index) const {
  return index >= 0 && index < GetTeamCount() ? m_teams[static_cast<std::size_t>(index)].get() : nullptr;
}
