/*
 * Fills and edits the guild record and the public list rows that the guild windows read. ReadInfo
 * takes the server's page apart field by field and rebuilds the notice, the teams and the three
 * lists. The teams start without members, so ReplaceMembers and MoveMember have names to find only
 * after ReadInfo or AddTeam has run. Team pointers point into the vector and go stale once teams
 * are added, removed or reread.
 */
#include "gamedata/GuildData.h"

#include <algorithm>
#include <cstdlib>

#include "core/TextFields.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "gamedata/TalkServices.h"
#include "gamedata/Wiring.h"

IMPLEMENT_TAGCLASS(CGuildList, CCtrlBaseTag)
IMPLEMENT_TAGCLASS(CGuildListMgr, CCtrlBaseTag)

// The chat history files the guild channel's lines in the game data's guild record.
void InstallGuildChat() {
  // The record is looked up on each call, so the hook may be installed before the game data exists
  // and gives null until then.
  TalkServices().guildTalkHistory = []() -> std::deque<TalkContentLine>* {
    return g_pGameData != nullptr ? &g_pGameData->m_guildData.m_chatLines : nullptr;
  };
}

namespace {

constexpr char kNoticeTitle[] = "旅团公告";

std::vector<std::string> SplitItems(std::string field) { return ParseSubStrings(std::move(field), CGuildData::kItemEnd); }

template <typename T, typename Pred>
T* FindFirst(std::vector<T>& list, Pred pred) {
  const auto at = std::find_if(list.begin(), list.end(), pred);
  return at == list.end() ? nullptr : &*at;
}

}  // namespace

void CGuildData::Clear() {
  TRACE_SCOPE("CGuildData::Clear");
  // The third list outlives a clear: it is moved out before the assignment resets every field,
  // then put back.
  auto kept = std::move(m_lists[2]);
  *this = CGuildData();
  m_lists[2] = std::move(kept);
}

int CGuildData::ReadInfo(std::string text) {
  TRACE_SCOPE("CGuildData::ReadInfo");
  // Each call takes the next field off the front of the text, so the order of the calls below is
  // the field order of the page.
  const auto next = [&text]() { return ParseSubString(text, kFieldEnd); };
  SetGuildName(next().c_str());
  SetHeaderName(next().c_str());
  m_bFlag = std::atoi(next().c_str()) == 1;
  m_nStanding = std::atoi(next().c_str());
  m_bulletin.clear();
  SetBulletin(kNoticeTitle);
  SetBulletin(" ");
  for (const std::string& line : SplitItems(next())) SetBulletin(line.c_str());
  SetBulletin(" ");
  m_teamNames = SplitItems(next());
  m_teams.clear();
  // Teams begin with no members; ReplaceMembers fills them later by name.
  for (const std::string& name : m_teamNames) m_teams.push_back(GuildTeam{{}, name, {}});
  m_lists[2] = SplitItems(next());
  m_lists[1] = SplitItems(next());
  // Built last because it joins two finished parts. With two notice items the notice has five
  // lines (title, blank, two items, blank), so the second list starts at index 5.
  m_lists[0] = m_bulletin;
  m_lists[0].insert(m_lists[0].end(), m_lists[1].begin(), m_lists[1].end());
  return m_nStanding;
}

GuildTeam* CGuildData::FindTeam(const std::string& name) {
  return FindFirst(m_teams, [&name](const GuildTeam& team) { return team.name == name; });
}

void CGuildData::ReplaceMembers(const std::string& team, std::vector<std::string> members) {
  TRACE_SCOPE("CGuildData::ReplaceMembers");
  if (GuildTeam* found = FindTeam(team)) found->members = std::move(members);
}

void CGuildData::AddTeam(const std::string& name) {
  TRACE_SCOPE("CGuildData::AddTeam");
  m_teams.push_back(GuildTeam{{}, name, {}});
}

void CGuildData::RemoveTeam(const std::string& name) {
  TRACE_SCOPE("CGuildData::RemoveTeam");
  const auto at = std::find_if(m_teams.begin(), m_teams.end(), [&name](const GuildTeam& t) { return t.name == name; });
  if (at != m_teams.end()) m_teams.erase(at);
}

void CGuildData::RenameTeam(const std::string& oldName, const std::string& newName) {
  TRACE_SCOPE("CGuildData::RenameTeam");
  if (GuildTeam* found = FindTeam(oldName)) found->name = newName;
}

void CGuildData::MoveMember(const std::string& team, const std::string& member) {
  TRACE_SCOPE("CGuildData::MoveMember");
  // Leaving comes before joining, so a member moved to the team it is already in appears there
  // once, at the end.
  for (GuildTeam& each : m_teams) {
    const auto at = std::find(each.members.begin(), each.members.end(), member);
    if (at != each.members.end()) each.members.erase(at);
  }
  for (GuildTeam& each : m_teams) {
    if (each.name == team) each.members.push_back(member);
  }
}

namespace {

// The limit counts bytes, not characters: 18 bytes pass a limit of 18, while 19 leave the field
// empty rather than cut a multi-byte character.
bool SetLimited(std::string& field, std::string_view text, std::size_t limit) {
  field.clear();
  if (text.size() > limit) return false;
  field.assign(text);
  return true;
}

}  // namespace

bool CGuildList::SetName(std::string_view text) { return SetLimited(m_strName, text, kNameBytes); }

bool CGuildList::SetHeaderName(std::string_view text) { return SetLimited(m_strHeaderName, text, kLeaderBytes); }

void CGuildListMgr::ClearData() {
  TRACE_SCOPE("CGuildListMgr::ClearData");
  m_entries = {};
  m_nCount = 0;
  m_nPage = 0;
  m_wTotal = 0;
  m_nValues[0] = m_nValues[1] = 0;
}

CGuildList* CGuildListMgr::GetEntry(int index) {
  return index >= 0 && index < kEntries ? &m_entries[static_cast<std::size_t>(index)] : nullptr;
}

const CGuildList* CGuildListMgr::GetEntry(int index) const {
  return index >= 0 && index < kEntries ? &m_entries[static_cast<std::size_t>(index)] : nullptr;
}

// Clamped to 0-10, so a loop over the count stays within the entries.
void CGuildListMgr::SetCount(int count) { m_nCount = std::clamp(count, 0, kEntries); }
