// Circles of character names: the messenger circles (among them "游戏圈", the in-server
// friends the server's friend list names) and the server friend groups. A circle keeps its
// members in display order, by a key made of their flags and then by their second name. Every
// member this client creates has messenger id 0. UI thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/TagClass.h"
#include "platform/Types.h"

// One name of a circle.
struct NameMember {
  std::string first;   // in server friend groups the character name; in "游戏圈" empty
  std::string second;  // in "游戏圈" the character name
  DWORD idLow = 0;
  DWORD idHigh = 0;
  DWORD flags = 0;

  std::uint64_t Id() const { return static_cast<std::uint64_t>(idHigh) << 32 | idLow; }
};

class CNameBase : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CNameBase);

 public:
  // Member flags.
  static constexpr DWORD kOnline = 0x80000000u;
  static constexpr DWORD kGameFriend = 0x40000000u;
  static constexpr DWORD kMarked = 0x1u;  // set with kOnline when an in-server friend comes online
  static constexpr DWORD kBusy = 0x2u;
  // Sort modes of AddMemberName: the circle order; any other value is the group order.
  static constexpr int kCircleOrder = 1;
  static constexpr int kGroupOrder = 0;

  CNameBase() = default;
  explicit CNameBase(const char* name) { SetName(name); }

  void SetName(const char* name) { m_strName = name != nullptr ? name : ""; }
  const std::string& GetName() const { return m_strName; }
  // When set, a member's display name is its second name.
  void SetRoleNameFlag(DWORD flag) { m_dwRoleName = flag; }
  DWORD GetRoleNameFlag() const { return m_dwRoleName; }

  // By a non-zero id, else by second name, else by first name; -1 when none.
  int FindMember(const char* first, const char* second, DWORD idLow, DWORD idHigh) const;
  // -1 for id 0 with both names null; else replaces a member found by FindMember (keeping its
  // second name) and moves the new record to its place in the given order; 0.
  int AddMemberName(const char* first, const char* second, DWORD idLow, DWORD idHigh, DWORD flags, int sortMode);
  // The flags of the member removed, 0 when none was found.
  DWORD DelMemberName(const char* first, const char* second, DWORD idLow, DWORD idHigh);
  void RemoveAt(int index);

  int GetMemberCount() const { return static_cast<int>(m_members.size()); }
  const NameMember* GetMember(int index) const;
  NameMember* GetMember(int index);
  DWORD GetMemberFlags(int index) const;
  void SetMemberFlags(int index, DWORD flags);
  bool TestMemberFlag(int index, int bit) const;
  const char* GetMemberName(int index) const;   // first name
  const char* GetDisplayName(int index) const;  // second name with the role-name flag, else first
  const char* GetOtherName(int index) const;    // the name GetDisplayName does not give

  // Moves a changed member to its place in that order: 1 when it moved.
  int ResortCircleMember(const char* first, const char* second, DWORD idLow, DWORD idHigh);
  int ResortGroupMember(const char* first, const char* second, DWORD idLow, DWORD idHigh);

 private:
  int Resort(int index, int sortMode);

  std::string m_strName;
  std::deque<NameMember> m_members;
  DWORD m_dwRoleName = 0;
};

// Which of two members goes first in an order: -1 a, 1 b, 0 a tie.
int CompareNameMembers(const NameMember& a, const NameMember& b, int sortMode);

class CNameGroup : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CNameGroup);

 public:
  // Appends a circle with an empty name.
  CNameBase* AddTeam();
  // A new circle before the first one whose name is byte-wise smaller; null for a null name.
  // An existing circle of that name is not looked for, so FindTeam returns the first of them.
  CNameBase* InsetTeam(const char* name);
  CNameBase* FindTeam(const char* name) const;
  void DelTeam(const char* name);
  CNameBase* GetTeam(int index) const;
  int GetTeamCount() const { return static_cast<int>(m_teams.size()); }
  void Clear() { m_teams.clear(); }

 private:
  std::vector<std::unique_ptr<CNameBase>> m_teams;
};
