// The guild as the client knows it: the own guild's page (names, flag, standing, notice lines,
// teams with their members and the guild's lists), the guild list of the list window (ten
// entries) and the guild rank list. The protocol handlers fill them; the guild windows read
// them. UI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/TagClass.h"
#include "gamedata/TalkContent.h"
#include "platform/Types.h"

// A team of the own guild.
struct GuildTeam {
  std::string text;  // kept as the server gave it
  std::string name;
  std::vector<std::string> members;
};

class CGuildData {
 public:
  static constexpr char kFieldEnd = 0x0D;
  static constexpr char kItemEnd = 0x0C;

  void Clear();
  void SetGuildName(const char* text) { m_strGuildName = text ? text : ""; }
  void SetHeaderName(const char* text) { m_strHeaderName = text ? text : ""; }
  // Appends one notice line.
  void SetBulletin(const char* text) { m_bulletin.emplace_back(text ? text : ""); }

  // Reads the guild page: fields ended by 0x0D (name, leader, flag, standing, notice items,
  // team names, third list, second list), items of a field ended by 0x0C. The page replaces
  // what it names; a field that is missing leaves the rest as it was. Returns the standing.
  int ReadInfo(std::string text);

  // The team operations of the guild window's replies; a team that does not exist changes
  // nothing. Teams are found by their whole name (first match).
  GuildTeam* FindTeam(const std::string& name);
  void ReplaceMembers(const std::string& team, std::vector<std::string> members);
  void AddTeam(const std::string& name);
  void RemoveTeam(const std::string& name);
  void RenameTeam(const std::string& oldName, const std::string& newName);
  // The member leaves whichever team holds it and joins every team of that name.
  void MoveMember(const std::string& team, const std::string& member);

  std::string m_strGuildName;
  std::string m_strHeaderName;
  bool m_bFlag = false;
  int m_nStanding = -1;  // -1: none
  std::vector<std::string> m_teamNames;
  std::vector<GuildTeam> m_teams;
  std::vector<std::string> m_bulletin;  // the notice lines
  // [0] the notice lines followed by the second list, [1] the second list, [2] the third. The
  // third is kept when the record is cleared.
  std::array<std::vector<std::string>, 3> m_lists;
  // The guild channel's chat lines as the chat history wraps them (at most 200, oldest
  // dropped first), and a second queue of the same lines that nothing fills.
  std::deque<TalkContentLine> m_chatLines;
  std::deque<TalkContentLine> m_chatLines2;
  // The player's guild switch (开关允许旅团) that the social panel shows and toggles.
  BYTE m_byAllowGuild = 0;
};

// One row of the public guild list: names within their limits, the member counts and the level.
class CGuildList : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CGuildList);

 public:
  static constexpr std::size_t kNameBytes = 18;
  static constexpr std::size_t kLeaderBytes = 16;

  // A name over its limit is refused: the field stays empty and the call answers false.
  bool SetName(std::string_view text);
  bool SetHeaderName(std::string_view text);
  // The one number of the older list message: the member count.
  void SetNumber(int number) { m_wMembers = static_cast<WORD>(number); }
  void SetMembers(WORD members) { m_wMembers = members; }
  void SetMaxMembers(WORD members) { m_wMaxMembers = members; }
  void SetLevel(BYTE level) { m_byLevel = level; }
  const std::string& GetName() const { return m_strName; }
  const std::string& GetHeaderName() const { return m_strHeaderName; }
  int GetNumber() const { return m_wMembers; }
  WORD GetMembers() const { return m_wMembers; }
  WORD GetMaxMembers() const { return m_wMaxMembers; }
  BYTE GetLevel() const { return m_byLevel; }

 private:
  std::string m_strName;
  std::string m_strHeaderName;
  WORD m_wMembers = 0;
  WORD m_wMaxMembers = 0;
  BYTE m_byLevel = 0;
};

// The page of the public guild list held: ten rows, the rows filled, the page number and the
// number of guilds in the whole list; the older list message keeps its two values beside them.
class CGuildListMgr : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CGuildListMgr);

 public:
  static constexpr int kEntries = 10;

  void ClearData();
  // Entry 0-9, or null.
  CGuildList* GetEntry(int index);
  const CGuildList* GetEntry(int index) const;
  int GetCount() const { return m_nCount; }
  void SetCount(int count);
  void SetValues(int first, int second) {
    m_nValues[0] = first;
    m_nValues[1] = second;
  }
  int GetValue(int index) const { return m_nValues[index & 1]; }
  void SetPage(int page, WORD total) {
    m_nPage = page;
    m_wTotal = total;
  }
  int GetPage() const { return m_nPage; }
  WORD GetTotal() const { return m_wTotal; }

 private:
  std::array<CGuildList, kEntries> m_entries;
  int m_nCount = 0;
  int m_nPage = 0;
  WORD m_wTotal = 0;
  int m_nValues[2] = {};
};

// One row of the guild rank list.
#pragma pack(push, 1)
struct GuildRankEntry {
  char guildName[16];  // NUL-terminated, at most 15 bytes
  char leaderName[16];
  std::int32_t level;
  std::int32_t members;
  std::int32_t maximum;
};
#pragma pack(pop)
static_assert(sizeof(GuildRankEntry) == 44, "a guild rank row is 44 bytes");
