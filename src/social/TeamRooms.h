// The team-room lobby's two lists from message 1044: the open rooms (CTeamRoomMgr) and the
// rooms the player has joined with their members and departure countdown (CTeamMemberMgr).
// Both are cleared and refilled by each message of their kind; an incomplete group at the
// end of a list is dropped. UI thread only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Types.h"

struct tagTeamRoomInfo {
  std::string number;
  std::string leader;
  std::string condition;  // the level with "级以上"
  std::string headCount;
};

struct tagTeamRoomMember {
  std::string name;
  std::string level;  // the level with "级"
  std::string job;
};

struct tagTeamRoomEntry {
  std::string owner;
  WORD valueA = 0;
  WORD valueB = 0;
  std::vector<tagTeamRoomMember> members;
  WORD countdown = 0;  // seconds to departure
};

class CTeamRoomMgr {
 public:
  void Clear() { m_rooms.clear(); }
  void ParseData(const char* body, std::size_t length);
  // A new room list: the rooms of the body replace those kept.
  void ReplaceData(const char* body, std::size_t length);
  const std::vector<tagTeamRoomInfo>& Rooms() const { return m_rooms; }

 private:
  std::vector<tagTeamRoomInfo> m_rooms;
};

class CTeamMemberMgr {
 public:
  void Clear() { m_entries.clear(); }
  void ParseData(const char* body, std::size_t length);
  const std::vector<tagTeamRoomEntry>& Entries() const { return m_entries; }
  // The first joined room, null when none.
  const tagTeamRoomEntry* First() const { return m_entries.empty() ? nullptr : &m_entries.front(); }

  // 2 "法师", 3 "猎人", 4 "牧师", any other number up to 4 "战士"; above 4 as sent.
  static std::string JobText(const std::string& number);

 private:
  std::vector<tagTeamRoomEntry> m_entries;
};

extern CTeamRoomMgr g_TeamRoomMgr;
extern CTeamMemberMgr g_TeamMemberMgr;
