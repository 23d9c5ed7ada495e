// Named groups of player names: the friend groups the player edits (the friend folder) and
// the relation groups of masters, apprentices and partners (the master folder). Each member
// carries flags; bit 0 means online. Names compare by their whole bytes. UI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"

class CNameBase {
 public:
  static constexpr DWORD kOnline = 1;

  explicit CNameBase(std::string name = {}) : m_strName(std::move(name)) {}
  void SetName(const char* name) { m_strName = name ? name : ""; }
  const std::string& GetName() const { return m_strName; }

  // Appends a member; a name already held only takes the new flags.
  void AddMemberName(const std::string& name, DWORD flags);
  bool DelMemberName(const std::string& name);
  // Position of the member, or -1.
  int FindMember(const std::string& name) const;
  DWORD GetMemberFlags(int index) const;
  void SetMemberFlags(int index, DWORD flags);
  int GetMemberCount() const { return static_cast<int>(m_members.size()); }
  const std::string& GetMemberName(int index) const { return m_members.at(static_cast<std::size_t>(index)).name; }

 private:
  struct Member {
    std::string name;
    DWORD flags = 0;
  };
  std::string m_strName;
  std::vector<Member> m_members;
};

class CNameGroup {
 public:
  // The group of that name, created at the end when missing.
  CNameBase& AddTeam(const std::string& name);
  bool DelTeam(const std::string& name);
  CNameBase* FindTeam(const std::string& name);
  void Clear() { m_teams.clear(); }
  int GetTeamCount() const { return static_cast<int>(m_teams.size()); }
  CNameBase& GetTeam(int index) { return *m_teams.at(static_cast<std::size_t>(index)); }

 private:
  std::vector<std::unique_ptr<CNameBase>> m_teams;
};
