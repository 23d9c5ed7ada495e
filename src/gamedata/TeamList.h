// The own team as the server last described it: 36-byte member records, the leader first.
// UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

#pragma pack(push, 1)
struct TeamMemberRecord {
  std::uint16_t first;  // kept as given
  std::uint16_t role;   // 1 leader, 0 member
  std::uint32_t value;  // kept as given
  char name[28];        // NUL-terminated when shorter than the field
};
#pragma pack(pop)
static_assert(sizeof(TeamMemberRecord) == 36, "a team member record is 36 bytes");

// The name of a record, never read past its 28 bytes.
std::string_view TeamMemberName(const TeamMemberRecord& record);

class CTeamList {
 public:
  void Clear() { m_members.clear(); }
  // A leader joining a team that has members takes the first place and the former first
  // member moves to the end; anyone else is appended.
  void Add(const TeamMemberRecord& record);
  // The first member of the record's name leaves, or is overwritten; false when none has it.
  bool Remove(const TeamMemberRecord& record);
  bool Update(const TeamMemberRecord& record);

  const std::vector<TeamMemberRecord>& Members() const { return m_members; }
  bool IsEmpty() const { return m_members.empty(); }

 private:
  std::vector<TeamMemberRecord>::iterator Find(std::string_view name);

  std::vector<TeamMemberRecord> m_members;
};
