/*
 * Keeps the client's model of the player's own guild and updates it from server messages.
 * ParseData splits off the header, finds the sub-type in kParsers and runs one parser, which reads
 * the body, changes the shared fields and, in many cases, posts a command to the root window.
 * ParseGuildInfo has to run before ParseGroup, which compares member names with the stored leaders
 * to give out titles; later messages change single entries. Members sit in each group's multimap
 * under a key built from office, online state and level, so a change to one of these can mean
 * filing the member again.
 */
#include "social/GuildMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/TextFields.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "net/GameControl.h"
#include "net/Tlv.h"
#include "platform/Time.h"
#include "social/IndexedFields.h"
#include "social/SocialUi.h"
#include "ui/MainWin.h"

// A guild message as the parsers read it: the header's parameters and the body.
struct CGuildMgr::Message {
  WORD p2 = 0;
  WORD p3 = 0;
  // Points into the caller's buffer, so a parser has to copy what it keeps.
  const char* body = nullptr;
  std::size_t length = 0;
  int whole = 0;  // the message length with its header

  std::string_view Body() const { return {body, length}; }
};

namespace {

constexpr std::size_t kHeaderSize = 12;
// Added to the key of an offline vice leader or member, which puts him behind online ones of the
// same office and level.
constexpr int kOffline = 200;
// Smaller keys come first. Leader and agent have fixed keys, while the two bands are starting
// points from which KeyForOffice subtracts the level.
constexpr std::int32_t kLeaderKey = 10;
constexpr std::int32_t kAgentKey = 20;
constexpr std::int32_t kViceBand = 150;
constexpr std::int32_t kMemberBand = 620;
// These lengths include the 12-byte header: 134 leaves 122 bytes for a leave word record, and 118
// leaves 106 for an event record.
constexpr int kLeaveWordMessage = 134;
constexpr int kEventMessage = 118;
// The header plus at least one byte of name.
constexpr int kAllyMessageMinimum = 13;
constexpr BYTE kEventChatColour = 223;
constexpr int kEventChatType = 1;
constexpr int kJoinRequest = 109;

// A text value without terminator ends with the value (or at a zero byte inside it).
std::string BodyText(const char* data, std::size_t length) { return std::string(data, strnlen(data, length)); }

// A fixed-width record read from a value: shorter values leave the rest zero, longer ones are cut.
template <typename Record>
Record ReadPadded(const char* data, std::size_t length) {
  Record record{};
  std::memcpy(&record, data, std::min(length, sizeof record));
  return record;
}

// Copies at most the field's width of a value over the field's leading bytes.
void CopyInto(void* field, std::size_t width, const TlvView& item) {
  // A value shorter than the field leaves the field's trailing bytes as they were, whereas
  // ReadPadded zeroes them.
  std::memcpy(field, item.data, std::min<std::size_t>(item.length, width));
}

// A NUL-terminated text of a fixed field, cut on a character boundary within the field.
template <std::size_t N>
std::string FieldTextWithin(const char (&field)[N], std::size_t limit = N) {
  // The field may be full to its last byte without a zero, so the text length is bounded by N
  // before the cut.
  const std::string_view text(field, strnlen(field, N));
  return std::string(text.substr(0, GbkFitLength(text, limit)));
}

// "first NUL rest": the first text is cut off; without a zero byte the rest is empty.
std::pair<std::string, std::string> SplitAtNul(std::string_view body) {
  // ParseSubString takes the first piece out of its argument, so it works on a copy and the pair
  // is built only afterwards.
  std::string rest(body);
  std::string first = ParseSubString(rest, '\0');
  return {first, rest};
}

// The local date of a time as "[m月d日]"; false when the system cannot convert it.
bool DateText(DWORD seconds, char (&text)[32]) {
  SYSTEMTIME local{};
  // On failure the buffer stays unwritten, so callers must drop the record instead of using the
  // text.
  if (!LocalTimeOfSeconds(static_cast<long long>(seconds), &local)) return false;
  std::snprintf(text, sizeof text, "[%d月%d日]", local.wMonth, local.wDay);
  return true;
}

// The low byte is the id and the high byte the level: 0x0305 sets id 5 to level 3. Id 0 is
// skipped.
void AddLevel(GuildLevelMap& map, WORD entry) {
  const BYTE id = static_cast<BYTE>(entry & 0xFF);
  if (id != 0) map[id] = static_cast<BYTE>(entry >> 8);
}

// Every skill entry of a value (an odd last byte is ignored), or only the first.
void AddLevels(GuildLevelMap& map, const char* data, std::size_t length, bool firstOnly) {
  // The test for two remaining bytes keeps the copy inside the value; 5 bytes give two entries.
  for (std::size_t at = 0; at + 2 <= length; at += 2) {
    WORD entry = 0;
    std::memcpy(&entry, data + at, 2);
    AddLevel(map, entry);
    if (firstOnly) break;
  }
}

int OfflineOf(const GuildMember& member) { return member.online != 0 ? 0 : kOffline; }

// Bit 0 of the flags goes to flag0 and bit 1 to online, while ParseGroup reads the office position
// from bits 2 to 5. The title is not set here, so a caller must set it before asking for a key.
GuildMember MemberOf(const std::string& name, const GuildMemberData& data) {
  GuildMember member;
  member.flag0 = data.flags & 1;
  member.online = (data.flags >> 1) & 1;
  member.level = data.level;
  member.number1 = data.number1;
  member.contribution = data.contribution;
  member.name = name;
  member.number2 = data.number2;
  return member;
}

bool IsTopOfficer(const GuildMember& member) {
  return member.title == CGuildMgr::kLeaderTitle || member.title == CGuildMgr::kAgentTitle;
}

// A multimap key cannot be changed in place, so the member is taken out and inserted again. That
// invalidates the iterator and references to the old entry, so callers must stop iterating
// afterwards.
void Refile(GuildGroup& group, std::multimap<std::int32_t, GuildMember>::iterator at, std::int32_t key) {
  GuildMember member = std::move(at->second);
  group.members.erase(at);
  group.members.emplace(key, std::move(member));
}

}  // namespace

// Connects each message sub-type with its parser. Types 202 and 308 share one, as do 306 and 312.
// A sub-type without an entry is ignored by ParseData.
const CGuildMgr::ParserEntry CGuildMgr::kParsers[] = {
    {200, &CGuildMgr::ParseGuildInfo},       {201, &CGuildMgr::ParseGroup},
    {202, &CGuildMgr::ParseProposer},        {308, &CGuildMgr::ParseProposer},
    {203, &CGuildMgr::ParseDelMemberSelf},   {205, &CGuildMgr::ParseGuildList},
    {207, &CGuildMgr::ParseCreateGuildSuccess}, {210, &CGuildMgr::ParseSkillSelfUpdate},
    {211, &CGuildMgr::ParseGuildOtherInfo},  {212, &CGuildMgr::ParseSelfGuildSkill},
    {213, &CGuildMgr::SetInfoBits},          {301, &CGuildMgr::AddMember},
    {302, &CGuildMgr::ParseDelMember},       {303, &CGuildMgr::ParseCreateGroup},
    {304, &CGuildMgr::ParseRemoveGroup},     {305, &CGuildMgr::ParseRenameGroup},
    {306, &CGuildMgr::ParseMemChangeGroup},  {312, &CGuildMgr::ParseMemChangeGroup},
    {307, &CGuildMgr::ParseEditTenet},       {309, &CGuildMgr::ParseDelProposer},
    {310, &CGuildMgr::PromoteMember},        {311, &CGuildMgr::ParsePositionDown},
    {313, &CGuildMgr::ParseIsMemOnline},     {314, &CGuildMgr::ParseMemLevelUp},
    {315, &CGuildMgr::ParseMemContribute},   {316, &CGuildMgr::ParseGuildInfoChange},
    {317, &CGuildMgr::ParseMemChangeName},   {319, &CGuildMgr::ParseLeaveWordChange},
    {321, &CGuildMgr::ParseGuildFHChange},   {322, &CGuildMgr::ParseGuildEventChange},
    {324, &CGuildMgr::ParseMemberMoHeChange},
};

void CGuildMgr::Clear() {
  TRACE_SCOPE("CGuildMgr::Clear");
  // The own guild skills, the constructions, the leave words and the own member stay until the
  // next whole picture overwrites what it carries.
  CGuildMgr fresh;
  // These four are moved into the fresh object and come back with it; each other field takes its
  // default.
  fresh.ownSkills = std::move(ownSkills);
  fresh.constructions = std::move(constructions);
  fresh.leaveWords = std::move(leaveWords);
  fresh.ownMember = std::move(ownMember);
  *this = std::move(fresh);
}

void CGuildMgr::ParseData(const char* msg, int length) {
  TRACE_SCOPE("CGuildMgr::ParseData");
  // A message shorter than its header is dropped, which also keeps the unsigned body length below
  // from wrapping around.
  if (msg == nullptr || length < static_cast<int>(kHeaderSize)) return;
  MsgHeader header;
  std::memcpy(&header, msg, kHeaderSize);
  const Message m{header.at8, header.at10, msg + kHeaderSize, static_cast<std::size_t>(length) - kHeaderSize,
                  length};
  for (const ParserEntry& entry : kParsers) {
    if (entry.subType == header.at6) {
      (this->*entry.parser)(m);
      return;
    }
  }
}

// An empty own name matches nothing. Without that test an empty leader field would make the player
// count as the leader.
bool CGuildMgr::IsOwnName(std::string_view text) const {
  const std::string own = OwnText(0);
  return !own.empty() && text == own;
}

bool CGuildMgr::IsHeader() const { return IsOwnName(leader); }

bool CGuildMgr::IsAgentHeader() const { return IsOwnName(agentLeader); }

// Null asks about the player himself; the local string has to live through the search because who
// then points into it. Empty slots are skipped, so an empty name is not taken for a vice leader.
bool CGuildMgr::IsSubHeader(const char* who) const {
  const std::string own = who == nullptr ? OwnText(0) : std::string();
  if (who == nullptr) who = own.c_str();
  return std::any_of(std::begin(viceLeaders), std::end(viceLeaders),
                     [who](const std::string& slot) { return !slot.empty() && slot == who; });
}

void CGuildMgr::Post(int command, WPARAM first) { RootWndMsg(command, first); }

// The lookup narrows the id to a byte, so 261 would find entry 5. The range test turns such ids
// into 0, the same answer as for an unknown id.
int CGuildMgr::LevelOf(const GuildLevelMap& map, int id) {
  const auto at = map.find(static_cast<BYTE>(id));
  return at == map.end() || id < 0 || id > 255 ? 0 : at->second;
}

// The stock lies in bytes 15 to 18 and is copied out, since that offset need not suit an int's
// alignment. Item 18 of ParseGuildInfoChange overwrites the same four bytes.
std::int32_t CGuildMgr::GetCoreStock() const {
  std::int32_t stock = 0;
  std::memcpy(&stock, infoBlock.bytes + 15, sizeof stock);
  return stock;
}

// Reads bytes 19 and 20, which item 15 of ParseGuildInfoChange replaces.
WORD CGuildMgr::GetMaxMembers() const {
  WORD maximum = 0;
  std::memcpy(&maximum, infoBlock.bytes + 19, sizeof maximum);
  return maximum;
}

// ---- Ordering ----

void CGuildMgr::SortGroup() {
  TRACE_SCOPE("CGuildMgr::SortGroup");
  // PromoteMember and ParsePositionDown work on the first group as the officers, so this order is
  // a rule of the model. The swap puts the former first group where the officers were; without an
  // officers group nothing moves.
  if (groups.empty() || groups.front().name == kOfficersGroup) return;
  const auto officers = std::find_if(groups.begin(), groups.end(), [](const GuildGroup& g) { return g.name == kOfficersGroup; });
  if (officers != groups.end()) std::swap(groups.front(), *officers);
}

void CGuildMgr::SortMemberMoHe() {
  TRACE_SCOPE("CGuildMgr::SortMemberMoHe");
  // The highest weekly count comes first and the total decides between equals: weekly 5 with total
  // 20 stands before weekly 5 with total 12. Full ties keep their order.
  std::stable_sort(coreList.begin(), coreList.end(), [](const GuildCoreEntry& a, const GuildCoreEntry& b) {
    return a.weekly != b.weekly ? a.weekly > b.weekly : a.total > b.total;
  });
}

void CGuildMgr::SetGuildChatList() {
  TRACE_SCOPE("CGuildMgr::SetGuildChatList");
  // Pointers are sorted across all groups and the members copied only at the end, which works
  // because the groups do not change in between. The chat list is therefore a snapshot, and later
  // member changes reach it only through a rebuild.
  std::vector<std::pair<std::int32_t, const GuildMember*>> all;
  for (const GuildGroup& group : groups)
    for (const auto& [key, member] : group.members) all.emplace_back(key, &member);
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  chatList.clear();
  chatList.reserve(all.size());
  for (const auto& entry : all) chatList.push_back(*entry.second);
}

// At level 40 a vice leader gets 150 - 40 = 110 online and 310 offline, a member 580 and 780, so
// even the offline vice leader stands ahead of that member. Titles other than leader, agent and
// vice leader fall into the member band.
std::int32_t CGuildMgr::KeyForOffice(const GuildMember& member) const {
  if (member.title == kLeaderTitle) return kLeaderKey;
  if (member.title == kAgentTitle) return kAgentKey;
  if (member.title == kViceTitle) return kViceBand + OfflineOf(member) - member.level;
  return kMemberBand + OfflineOf(member) - member.level;
}

// A position from 1 to 5 wins over the name checks and takes its title from the table: position 3
// reads index kFirstStarTitle + 2. Otherwise the name is compared with the stored leader, agent
// and vice leaders in that order. The key comes last because it depends on the title.
void CGuildMgr::AssignOffice(GuildMember& member, int position, std::int32_t& key) const {
  if (position >= 1 && position <= 5) {
    member.title = GuildTitleTable[kFirstStarTitle + position - 1];
  } else if (member.name == leader) {
    member.title = kLeaderTitle;
  } else if (member.name == agentLeader) {
    member.title = kAgentTitle;
  } else if (IsSubHeader(member.name.c_str())) {
    member.title = kViceTitle;
  } else {
    member.title = kMemberTitle;
  }
  key = KeyForOffice(member);
}

// ---- Lookups ----

GuildGroup* CGuildMgr::FindGroup(std::string_view wanted) {
  const auto at = std::find_if(groups.begin(), groups.end(), [wanted](const GuildGroup& g) { return g.name == wanted; });
  return at == groups.end() ? nullptr : &*at;
}

// The result points into a group's map, so it must not be used after that member is erased or
// filed again.
GuildMember* CGuildMgr::FindMemberMutable(std::string_view wanted) {
  for (GuildGroup& group : groups)
    for (auto& [key, member] : group.members)
      if (member.name == wanted) return &member;
  return nullptr;
}

const GuildMember* CGuildMgr::FindMember(std::string_view wanted) const {
  return const_cast<CGuildMgr*>(this)->FindMemberMutable(wanted);
}

// Removes the member and hands him over with his old key, so that the caller can file him again.
// The group pointer leads into the groups vector and holds only until that vector changes. When
// nobody matches, taken keeps its contents.
bool CGuildMgr::TakeMember(std::string_view wanted, bool firstGroupOnly, TakenMember& taken, GuildGroup** from) {
  for (GuildGroup& group : groups) {
    for (auto at = group.members.begin(); at != group.members.end(); ++at) {
      if (at->second.name != wanted) continue;
      taken.key = at->first;
      taken.member = std::move(at->second);
      group.members.erase(at);
      if (from != nullptr) *from = &group;
      return true;
    }
    if (firstGroupOnly) break;
  }
  return false;
}

// ---- Whole picture ----

void CGuildMgr::ParseGuildInfo(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseGuildInfo");
  std::vector<TlvView> items;
  TlvSplitBuffer(m.body, m.length, items);
  // The items may come in any order, since each type fills a field of its own. The skill and
  // construction items add or overwrite levels and leave ids they do not name as they were.
  for (const TlvView& item : items) {
    switch (item.type) {
      case 1: leader = TlvText(item); break;
      case 2: agentLeader = TlvText(item); break;
      case 3: {
        // Pieces separated by zero bytes fill the vice-leader slots in order.
        std::size_t slot = 0;
        std::size_t at = 0;
        // The bytes A, 0, B put A in the first slot and B in the second. An empty piece uses up a
        // slot too, and names beyond the last slot are ignored.
        while (slot < std::size(viceLeaders) && at < item.length) {
          const std::size_t end = std::min<std::size_t>(item.length, at + strnlen(item.data + at, item.length - at));
          viceLeaders[slot++] = std::string(item.data + at, end - at);
          at = end + 1;
        }
        break;
      }
      case 4: tenet = TlvText(item); break;
      case 5: notice = TlvText(item); break;
      case 9:
        // Zeroed first, so that a short value leaves no bytes of the previous block behind.
        infoBlock = GuildInfoBlock{};
        CopyInto(&infoBlock, sizeof infoBlock, item);
        break;
      case 12: name = TlvText(item); break;
      case 13: CopyInto(&infoValue13, sizeof infoValue13, item); break;
      case 14: infoText14 = TlvText(item); break;
      case 16: CopyInto(&dailyCoreUse, sizeof dailyCoreUse, item); break;
      case 17: CopyInto(&infoValue17, sizeof infoValue17, item); break;
      case 20: AddLevels(guildSkills, item.data, item.length, false); break;
      case 29: AddLevels(constructions, item.data, item.length, false); break;
      case 30: CopyInto(&infoValue30, sizeof infoValue30, item); break;
      default: break;
    }
  }
  Post(kCmdNotice, 0);
}

void CGuildMgr::ParseGroup(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseGroup");
  std::vector<TlvView> items;
  TlvSplitBuffer(m.body, m.length, items);
  std::string current;
  // Each item builds on those before it: 6 opens a group, 7 names a member, and 8 carries that
  // member's data into the group opened last. Data ahead of the first group is ignored.
  for (const TlvView& item : items) {
    if (item.type == 6) {
      groups.push_back(GuildGroup{TlvText(item), {}});
    } else if (item.type == 7) {
      current = TlvText(item);
      ++memberCount;
    } else if (item.type == 8 && !groups.empty()) {
      const auto data = ReadPadded<GuildMemberData>(item.data, item.length);
      GuildMember member = MemberOf(current, data);
      std::int32_t key = 0;
      // Flags of 0x0E give (14 >> 2) & 15 = position 3; the two bits shifted out are the ones
      // MemberOf reads.
      AssignOffice(member, (data.flags >> 2) & 0x0F, key);
      coreList.push_back(GuildCoreEntry{current, data.weekly, data.total});
      // The copy has to be made before the next line moves the member away.
      if (IsOwnName(current)) ownMember = member;
      groups.back().members.emplace(key, std::move(member));
    }
  }
  // Ordering waits until all items are in, and the chat list is then taken from the finished
  // groups.
  SortGroup();
  SortMemberMoHe();
  SetGuildChatList();
  Post(kCmdSocialGuild, 1);
}

// Adds to the proposers already held, so a caller that wants to replace them clears the list
// first, as ParseDelProposer does.
void CGuildMgr::ReadProposers(const char* body, std::size_t length, bool withReason) {
  std::vector<TlvView> items;
  TlvSplitBuffer(body, length, items);
  for (const TlvView& item : items) {
    if (item.type == 10) {
      const std::string who = TlvText(item);
      // A name already listed ends the reading. Skipping just the name would let its item 11
      // overwrite the data of the last proposer.
      if (std::any_of(proposers.begin(), proposers.end(), [&who](const GuildProposer& p) { return p.name == who; })) return;
      proposers.push_back(GuildProposer{who, 0, 0, {}});
    } else if (item.type == 11 && !proposers.empty()) {
      const auto data = ReadPadded<GuildProposerData>(item.data, item.length);
      GuildProposer& last = proposers.back();
      last.flag = data.flag & 1;
      last.number = data.number;
      if (withReason) last.reason = FieldTextWithin(data.reason, kReasonBytes);
    }
  }
}

void CGuildMgr::ParseProposer(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseProposer");
  ReadProposers(m.body, m.length, true);
}

void CGuildMgr::ParseDelMemberSelf(const Message&) {
  TRACE_SCOPE("CGuildMgr::ParseDelMemberSelf");
  // The model is emptied before the post, so a window that reacts to the command finds no old
  // groups or leaders.
  Clear();
  Post(kCmdLeftGuild, 1);
}

void CGuildMgr::ParseGuildList(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseGuildList");
  if (g_pClientData == nullptr) return;
  CGuildListMgr& list = g_pClientData->m_guildListMgr;
  // The manager holds one page at a time; CGuildEditWndS keeps its own copy of the earlier ones.
  list.ClearData();
  std::string rest(m.Body());
  int rows = 0;
  // A row is five zero-separated texts: guild, leader, members, maximum and level. The numbers are
  // decimal text, and atoi turns an empty piece into 0. An empty guild name ends the page and is
  // not counted.
  for (int row = 0; row < CGuildListMgr::kEntries && !rest.empty(); ++row) {
    const std::string guildName = ParseSubString(rest, '\0');
    CGuildList& entry = *list.GetEntry(row);
    entry.SetName(guildName);
    if (guildName.empty()) break;
    entry.SetHeaderName(ParseSubString(rest, '\0'));
    entry.SetMembers(static_cast<WORD>(std::atoi(ParseSubString(rest, '\0').c_str())));
    entry.SetMaxMembers(static_cast<WORD>(std::atoi(ParseSubString(rest, '\0').c_str())));
    entry.SetLevel(static_cast<BYTE>(std::atoi(ParseSubString(rest, '\0').c_str())));
    rows = row + 1;
  }
  list.SetCount(rows);
  list.SetPage(m.p2, m.p3);
  // A page without rows still stores its count and page numbers, but posts nothing.
  if (rows > 0) Post(kCmdGuildList, 0);
}

void CGuildMgr::ParseCreateGuildSuccess(const Message&) { TRACE_SCOPE("CGuildMgr::ParseCreateGuildSuccess"); }

void CGuildMgr::ParseSkillSelfUpdate(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseSkillSelfUpdate");
  // Only the low bytes are used: p2 gives the skill id and p3 its level.
  ownSkills[static_cast<BYTE>(m.p2 & 0xFF)] = static_cast<BYTE>(m.p3 & 0xFF);
}

void CGuildMgr::PushLine(std::vector<std::string>& lines, std::string line) {
  // Room is made before the new line goes in, so a list at kMaxLines loses its oldest line and
  // ends at kMaxLines again.
  if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + static_cast<long>(lines.size() - kMaxLines + 1));
  lines.push_back(std::move(line));
}

// The line is the date, the byte 0xFF, a second byte chosen by bit 0 of the mark, then writer,
// colon and text. A record whose time cannot be converted is dropped.
void CGuildMgr::AddLeaveWord(const GuildLeaveWordRecord& record) {
  char date[32];
  if (!DateText(record.time, date)) return;
  std::string line = date;
  line += '\xFF';
  line += (record.mark & 1) != 0 ? '\x9C' : '\x9B';
  line += FieldTextWithin(record.writer) + ":" + FieldTextWithin(record.text);
  PushLine(leaveWords, std::move(line));
}

// The result tells whether a line was added, which lets ParseGuildEventChange leave out the chat
// line and the post for a dropped record.
bool CGuildMgr::AddEvent(const GuildEventRecord& record) {
  char date[32];
  if (!DateText(record.time, date)) return false;
  const std::string text = FieldTextWithin(record.text);
  std::string line = "\xFF";
  // The digit is appended on its own, because inside the literal it would be read as part of the
  // hexadecimal escape.
  line += (record.mark & 1) != 0 ? '0' : '1';
  line += ' ';
  line += date + text;
  PushLine(events, std::move(line));
  return true;
}

namespace {

// Zero-separated names, empty pieces skipped, each cut to the limit on a character boundary.
std::vector<std::string> AllyNames(const TlvView& item) {
  std::vector<std::string> names;
  std::size_t at = 0;
  while (at < item.length) {
    const std::size_t size = strnlen(item.data + at, item.length - at);
    const std::string_view piece(item.data + at, size);
    if (!piece.empty()) names.emplace_back(piece.substr(0, GbkFitLength(piece, CGuildMgr::kAllyNameBytes)));
    // Steps over the zero byte. After a last piece without one, at passes the end and the loop
    // stops.
    at += size + 1;
  }
  return names;
}

}  // namespace

void CGuildMgr::ParseGuildOtherInfo(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseGuildOtherInfo");
  std::vector<TlvView> items;
  TlvSplitBuffer(m.body, m.length, items);
  for (const TlvView& item : items) {
    switch (item.type) {
      case 25: friendlyGuilds = AllyNames(item); break;
      case 26: hostileGuilds = AllyNames(item); break;
      case 27:
        // A length that is not a whole number of records rejects the item as a whole, so the loop
        // below cannot read past its end.
        if (item.length % sizeof(GuildLeaveWordRecord) != 0) break;
        for (std::size_t at = 0; at < item.length; at += sizeof(GuildLeaveWordRecord))
          AddLeaveWord(ReadPadded<GuildLeaveWordRecord>(item.data + at, sizeof(GuildLeaveWordRecord)));
        break;
      case 28:
        if (item.length % sizeof(GuildEventRecord) != 0) break;
        for (std::size_t at = 0; at < item.length; at += sizeof(GuildEventRecord))
          AddEvent(ReadPadded<GuildEventRecord>(item.data + at, sizeof(GuildEventRecord)));
        Post(kCmdEvents, 0);
        break;
      default: break;
    }
  }
}

void CGuildMgr::ParseSelfGuildSkill(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseSelfGuildSkill");
  // Cleared first, so a skill the message leaves out counts as level 0 in LevelOf.
  ownSkills.clear();
  AddLevels(ownSkills, m.body, m.length, false);
}

void CGuildMgr::SetInfoBits(const Message& m) {
  TRACE_SCOPE("CGuildMgr::SetInfoBits");
  BYTE& bits = infoBlock.bytes[10];
  // Replaces bits 1 and 2 and keeps the others: 0xFF with p2 of 1 becomes 0xFB. Item 22 of
  // ParseGuildInfoChange covers this byte too, so the later of the two messages decides.
  bits = static_cast<BYTE>((bits & ~0x06) | ((m.p2 & 0x03) << 1));
}

// ---- Changes ----

void CGuildMgr::AddMember(const Message& m) {
  TRACE_SCOPE("CGuildMgr::AddMember");
  std::vector<TlvView> items;
  TlvSplitBuffer(m.body, m.length, items);
  std::string who;
  GuildMemberData data{};
  for (const TlvView& item : items) {
    if (item.type == 7) who = TlvText(item);
    if (item.type == 8) data = ReadPadded<GuildMemberData>(item.data, item.length);
  }
  GuildMember member = MemberOf(who, data);
  // The title has to be set before KeyForOffice reads it; it files the newcomer in the member
  // band.
  member.title = kMemberTitle;
  if (GuildGroup* newcomers = FindGroup(kNewcomersGroup))
    newcomers->members.emplace(KeyForOffice(member), member);
  coreList.push_back(GuildCoreEntry{who, data.weekly, data.total});
  ++memberCount;
  Post(kCmdSocialGuild, 1);
}

void CGuildMgr::ParseDelMember(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseDelMember");
  const std::string who = BodyText(m.body, m.length);
  TakenMember taken;
  TakeMember(who, false, taken, nullptr);
  const auto entry = std::find_if(coreList.begin(), coreList.end(), [&who](const GuildCoreEntry& e) { return e.name == who; });
  if (entry != coreList.end()) coreList.erase(entry);
  --memberCount;
  Post(kCmdLeftGuild, 1);
}

void CGuildMgr::ParseCreateGroup(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseCreateGroup");
  const std::string group = BodyText(m.body, m.length);
  groups.push_back(GuildGroup{group, {}});
  // The note begins with 1 for a new group, 2 for a removed one and 3 for a renamed one, followed
  // by zero-separated names. The zero is added as a char, because a literal would end at it.
  groupChangeNote = std::string("1") + '\0' + group;
  Post(kCmdSocialGuild, 1);
}

void CGuildMgr::ParseRemoveGroup(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseRemoveGroup");
  const std::string group = BodyText(m.body, m.length);
  const auto at = std::find_if(groups.begin(), groups.end(), [&group](const GuildGroup& g) { return g.name == group; });
  if (at != groups.end()) {
    // The members are moved out before the erase destroys their group. They keep their keys in the
    // group that takes them; if no group is left, they go with this one.
    auto members = std::move(at->members);
    groups.erase(at);
    // The members join the group that is first once this one is gone.
    if (!groups.empty())
      for (auto& [key, member] : members) groups.front().members.emplace(key, std::move(member));
  }
  groupChangeNote = std::string("2") + '\0' + group;
  Post(kCmdSocialGuild, 1);
}

void CGuildMgr::ParseRenameGroup(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseRenameGroup");
  const auto [oldName, newName] = SplitAtNul(m.Body());
  if (GuildGroup* group = FindGroup(oldName)) group->name = newName;
  groupChangeNote = std::string("3") + '\0' + oldName + '\0' + newName;
  Post(kCmdSocialGuild, 1);
}

void CGuildMgr::ParseMemChangeGroup(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseMemChangeGroup");
  auto [who, target] = SplitAtNul(m.Body());
  // A body without a second name hands over the leadership, with the officers as the target group.
  // Otherwise the member moves to the named group and keeps his key.
  const bool transfer = target.empty();
  if (transfer) {
    target = kOfficersGroup;
    leader = who;
  }
  // The member leaves his group first; the server's next picture holds him where a move names
  // a group the model does not know.
  TakenMember moved;
  const bool found = TakeMember(who, false, moved, nullptr);
  GuildGroup* group = FindGroup(target);
  if (group != nullptr && found) {
    if (transfer) {
      if (!PassLeadership(*group, std::move(moved.member))) return;
    } else {
      group->members.emplace(moved.key, std::move(moved.member));
    }
  }
  Post(kCmdSocialGuild, 1);
}

// The former leader is filed again as an ordinary member of the officers group, and the successor
// takes the leader's key there.
bool CGuildMgr::PassLeadership(GuildGroup& officers, GuildMember successor) {
  const auto former = officers.members.lower_bound(kLeaderKey);
  // Without a leader to replace, the leadership goes to nobody in the model.
  if (former == officers.members.end()) return false;
  GuildMember demoted = former->second;
  // The copied member goes with every holder of the leader's key, so that nobody is listed twice.
  officers.members.erase(former);
  officers.members.erase(kLeaderKey);
  // The title changes before the key is computed; with the old title KeyForOffice would return the
  // leader's key again.
  demoted.title = kMemberTitle;
  const bool ownLeft = IsOwnName(demoted.name);
  officers.members.emplace(KeyForOffice(demoted), std::move(demoted));
  // ownMember is a separate copy, so its title has to follow when the player is one of the two.
  // Losing the leadership also empties his proposer list.
  if (ownLeft) {
    proposers.clear();
    ownMember.title = kMemberTitle;
  } else if (IsOwnName(successor.name)) {
    ownMember.title = kLeaderTitle;
  }
  successor.title = kLeaderTitle;
  officers.members.emplace(kLeaderKey, std::move(successor));
  return true;
}

void CGuildMgr::ParseEditTenet(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseEditTenet");
  tenet = BodyText(m.body, m.length);
  Post(kCmdNotice, 1);
}

void CGuildMgr::ParseDelProposer(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseDelProposer");
  // p2 selects the action: 0 removes the named proposer, 1 replaces the list with the one in the
  // body, read without reasons, and 2 empties it.
  switch (m.p2) {
    case 0: {
      const std::string who = BodyText(m.body, m.length);
      const auto at = std::find_if(proposers.begin(), proposers.end(), [&who](const GuildProposer& p) { return p.name == who; });
      if (at != proposers.end()) proposers.erase(at);
      break;
    }
    case 1:
      proposers.clear();
      ReadProposers(m.body, m.length, false);
      break;
    case 2: proposers.clear(); break;
    default: break;
  }
}

void CGuildMgr::PromoteMember(const Message& m) {
  TRACE_SCOPE("CGuildMgr::PromoteMember");
  const auto [who, title] = SplitAtNul(m.Body());
  // A non-zero p2 changes just the title, and the member keeps his group and key. With 0 he moves
  // into the first group, the officers.
  if (m.p2 != 0) {
    if (GuildMember* member = FindMemberMutable(who)) member->title = title;
    return;
  }
  if (groups.empty()) return;
  TakenMember promoted;
  const bool found = TakeMember(who, false, promoted, nullptr);
  promoted.member.title = title;
  if (title == kAgentTitle) {
    agentLeader = who;
    promoted.key = kAgentKey;
  } else {
    // The name takes the first empty slot and the member a key in the vice leader band. With no
    // slot free he still moves, but under his old key.
    const auto slot = std::find_if(std::begin(viceLeaders), std::end(viceLeaders), [](const std::string& s) { return s.empty(); });
    if (slot != std::end(viceLeaders)) {
      *slot = who;
      promoted.key = kViceBand + OfflineOf(promoted.member) - promoted.member.level;
    }
  }
  // A name no group holds is not made up into a member.
  if (found) groups.front().members.emplace(promoted.key, std::move(promoted.member));
  // When the player himself is promoted, his separate copy gets the title too, and a request of
  // type 109 goes out with his name as the body.
  if (IsOwnName(who)) {
    ownMember.title = title;
    if (g_pGameControl != nullptr) {
      MsgHeader header{};
      header.at6 = kJoinRequest;
      g_pGameControl->SEND_Guild(header, who.data(), who.size());
    }
  }
}

void CGuildMgr::ParsePositionDown(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParsePositionDown");
  const std::string who = BodyText(m.body, m.length);
  if (m.p2 != 0) {
    if (GuildMember* member = FindMemberMutable(who)) member->title = kMemberTitle;
    return;
  }
  TakenMember demoted;
  GuildGroup* group = nullptr;
  // Only the first group is searched, and the demoted member stays in it under a key of the member
  // band.
  if (TakeMember(who, true, demoted, &group)) {
    demoted.member.title = kMemberTitle;
    group->members.emplace(KeyForOffice(demoted.member), std::move(demoted.member));
  }
  // Clearing the name also matters for later: AssignOffice would otherwise give the title back,
  // and PromoteMember needs an empty slot.
  if (who != agentLeader) {
    const auto slot = std::find(std::begin(viceLeaders), std::end(viceLeaders), who);
    if (slot != std::end(viceLeaders)) slot->clear();
  } else {
    agentLeader.clear();
  }
  if (IsOwnName(who)) {
    ownMember.title = kMemberTitle;
    proposers.clear();
  }
}

void CGuildMgr::ParseIsMemOnline(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseIsMemOnline");
  const auto [who, number] = SplitAtNul(m.Body());
  const BYTE online = static_cast<BYTE>(m.p2 & 0xFF);
  for (GuildGroup& group : groups) {
    for (auto at = group.members.begin(); at != group.members.end(); ++at) {
      GuildMember& member = at->second;
      if (member.name != who) continue;
      member.online = online;
      // A body without a second part leaves number2 as it was.
      if (!number.empty()) member.number2 = std::atoi(number.c_str());
      // Only the difference is applied: an ordinary member of level 40 goes from 580 to 780 when
      // he leaves and back to 580 when he returns. Leader and agent keep their fixed keys.
      const std::int32_t key = IsTopOfficer(member) ? at->first : at->first + (online == 1 ? -kOffline : kOffline);
      Refile(group, at, key);
      return;
    }
  }
}

void CGuildMgr::ParseMemLevelUp(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseMemLevelUp");
  const std::string who = BodyText(m.body, m.length);
  const BYTE level = static_cast<BYTE>(m.p3 & 0xFF);
  if (IsOwnName(who)) ownMember.level = level;
  for (GuildGroup& group : groups) {
    for (auto at = group.members.begin(); at != group.members.end(); ++at) {
      GuildMember& member = at->second;
      if (member.name != who) continue;
      // The level is subtracted in the key, so a gain lowers it: 580 at level 40 becomes 579 at
      // 41. This needs the old level, hence the assignment comes after it.
      const std::int32_t key = IsTopOfficer(member) ? at->first : at->first + member.level - level;
      member.level = level;
      Refile(group, at, key);
      return;
    }
  }
}

void CGuildMgr::ParseMemContribute(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseMemContribute");
  const std::string who = BodyText(m.body, m.length);
  // p2 is the high half of the number: p2 of 1 and p3 of 2 give 65538.
  const auto value = static_cast<std::int32_t>(static_cast<DWORD>(m.p2) << 16 | m.p3);
  if (GuildMember* member = FindMemberMutable(who)) member->contribution = value;
  if (IsOwnName(who)) ownMember.contribution = value;
}

void CGuildMgr::ParseGuildInfoChange(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseGuildInfoChange");
  std::vector<TlvView> items;
  TlvSplitBuffer(m.body, m.length, items);
  // Changes patch the stored block in place, so a value shorter than its field leaves the
  // remaining bytes alone. Items 20 and 29 use only their first id and level pair.
  for (const TlvView& item : items) {
    switch (item.type) {
      case 5:
        notice = TlvText(item);
        Post(kCmdNotice, 0);
        break;
      case 15: CopyInto(infoBlock.bytes + 19, 2, item); break;
      case 16: CopyInto(&dailyCoreUse, sizeof dailyCoreUse, item); break;
      case 17: CopyInto(&infoValue17, sizeof infoValue17, item); break;
      case 18: CopyInto(infoBlock.bytes + 15, 4, item); break;
      case 19: CopyInto(infoBlock.bytes + 4, 4, item); break;
      case 20: AddLevels(guildSkills, item.data, item.length, true); break;
      case 22: CopyInto(infoBlock.bytes + 8, 4, item); break;
      case 29: AddLevels(constructions, item.data, item.length, true); break;
      case 30: CopyInto(&infoValue30, sizeof infoValue30, item); break;
      default: break;
    }
  }
}

void CGuildMgr::ParseMemChangeName(const Message&) { TRACE_SCOPE("CGuildMgr::ParseMemChangeName"); }

void CGuildMgr::ParseLeaveWordChange(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseLeaveWordChange");
  // Only p2 of 0 and a message of exactly one record are accepted.
  if (m.p2 != 0 || m.whole != kLeaveWordMessage) return;
  AddLeaveWord(ReadPadded<GuildLeaveWordRecord>(m.body, m.length));
}

void CGuildMgr::ParseGuildFHChange(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseGuildFHChange");
  if (m.whole < kAllyMessageMinimum) return;
  // p2 picks the friendly or the hostile list, and another value leaves both alone. p3 of 0 adds
  // the guild while fewer than kMaxAllies are listed, and 1 removes it.
  std::vector<std::string>* list = m.p2 == 0 ? &friendlyGuilds : m.p2 == 1 ? &hostileGuilds : nullptr;
  const std::string_view body(m.body, strnlen(m.body, m.length));
  // Cut to the same limit as in AllyNames, so that a removal finds the name as it was stored.
  const std::string guild(body.substr(0, GbkFitLength(body, kAllyNameBytes)));
  if (list != nullptr && m.p3 == 0 && list->size() < kMaxAllies) list->push_back(guild);
  if (list != nullptr && m.p3 == 1) {
    const auto at = std::find(list->begin(), list->end(), guild);
    if (at != list->end()) list->erase(at);
  }
  Post(kCmdSocialGuild, 1);
}

void CGuildMgr::ParseGuildEventChange(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseGuildEventChange");
  if (m.whole != kEventMessage) return;
  const auto record = ReadPadded<GuildEventRecord>(m.body, m.length);
  if (!AddEvent(record)) return;
  if (g_pClientData != nullptr) {
    // Held in a named string that outlives the PushLineMsg call, because line.text only points
    // into it.
    const std::string text = FieldTextWithin(record.text);
    tagTalkLineInfo line;
    line.type = kEventChatType;
    line.text = text.c_str();
    line.colour = kEventChatColour;
    g_pClientData->m_talkMgr.PushLineMsg(line);
  }
  Post(kCmdEvents, 0);
}

void CGuildMgr::ParseMemberMoHeChange(const Message& m) {
  TRACE_SCOPE("CGuildMgr::ParseMemberMoHeChange");
  const std::string who = BodyText(m.body, m.length);
  const auto entry = std::find_if(coreList.begin(), coreList.end(), [&who](const GuildCoreEntry& e) { return e.name == who; });
  if (entry != coreList.end()) {
    // Both counts come from 16-bit header words, so a message can set at most 65535. An unknown
    // name changes no entry.
    entry->weekly = m.p2;
    entry->total = m.p3;
  }
  // The order depends on the two counts just changed, and CCoreRankWnd draws the rows in this
  // order.
  SortMemberMoHe();
}
