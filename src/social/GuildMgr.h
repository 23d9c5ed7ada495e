// The own guild as the server describes it: the information block, the officers, the groups
// with their members ordered by sort key, the applicants, the guild and own skills, the
// constructions, the magic-core contribution list, the latest leave words and events, the
// friendly and hostile guilds, and the chat list of every member. The guild message handler
// hands every guild message to ParseData, which picks the parser of the message's sub-type;
// after a change the parsers post commands to the root window for the guild windows and the
// social panel. UI thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

#pragma pack(push, 1)
// The information block, kept as received.
struct GuildInfoBlock {
  BYTE bytes[21];
};
static_assert(sizeof(GuildInfoBlock) == 21, "the guild information block is 21 bytes");

// A member's data in the member lists (TLV 8 of the group and join messages).
struct GuildMemberData {
  BYTE flags;  // bit 0 flag0, bit 1 online, bits 2-5 star position (1-5)
  BYTE level;
  std::int32_t number1;
  std::int32_t contribution;
  std::int32_t number2;
  WORD weekly;
  WORD total;
};
static_assert(sizeof(GuildMemberData) == 18, "a guild member's data is 18 bytes");

// An applicant's data (TLV 11 of the applicant messages).
struct GuildProposerData {
  BYTE flag;
  BYTE number;
  char reason[41];
};
static_assert(sizeof(GuildProposerData) == 43, "an applicant's data is 43 bytes");

struct GuildLeaveWordRecord {
  char writer[16];
  char text[101];
  DWORD time;
  BYTE mark;
};
static_assert(sizeof(GuildLeaveWordRecord) == 122, "a leave word is 122 bytes");

struct GuildEventRecord {
  char text[101];
  DWORD time;
  BYTE mark;
};
static_assert(sizeof(GuildEventRecord) == 106, "a guild event is 106 bytes");
#pragma pack(pop)

// The guild title table: the reserved group of the members without a group, the newcomers'
// group, and the titles from the leader down to the five-star member.
inline constexpr char GuildTitleTable[11][16] = {"<XXX>",    "新星组",   "团长",     "常务副团长",
                                                 "副团长",   "普通团员", "一星团员", "二星团员",
                                                 "三星团员", "四星团员", "五星团员"};

struct GuildMember {
  BYTE flag0 = 0;
  BYTE online = 0;
  BYTE level = 0;
  std::int32_t number1 = 0;
  std::int32_t contribution = 0;
  std::string name;
  std::string title;
  std::int32_t number2 = 0;
};

// A group; members with equal keys keep the order in which they were inserted.
struct GuildGroup {
  std::string name;
  std::multimap<std::int32_t, GuildMember> members;
};

struct GuildProposer {
  std::string name;
  BYTE flag = 0;
  BYTE number = 0;
  std::string reason;
};

struct GuildCoreEntry {
  std::string name;
  WORD weekly = 0;
  WORD total = 0;
};

// Skill and construction levels by id.
using GuildLevelMap = std::map<BYTE, BYTE>;

class CGuildMgr {
 public:
  static constexpr WORD kMsgId = 883;
  static constexpr std::size_t kMaxLines = 10;       // leave words and events kept
  static constexpr std::size_t kMaxAllies = 5;       // friendly or hostile guilds
  static constexpr std::size_t kAllyNameBytes = 49;  // a friendly or hostile guild's name
  static constexpr std::size_t kReasonBytes = 41;    // an application reason
  static constexpr const char* kOfficersGroup = GuildTitleTable[0];
  static constexpr const char* kNewcomersGroup = GuildTitleTable[1];
  static constexpr const char* kLeaderTitle = GuildTitleTable[2];
  static constexpr const char* kAgentTitle = GuildTitleTable[3];
  static constexpr const char* kViceTitle = GuildTitleTable[4];
  static constexpr const char* kMemberTitle = GuildTitleTable[5];
  static constexpr int kFirstStarTitle = 6;
  // Root commands posted after a change.
  enum Command : int {
    kCmdGuildList = 3118,
    kCmdNotice = 3121,
    kCmdEvents = 3122,
    kCmdSocialGuild = 3585,
    kCmdLeftGuild = 3605,
  };

  CGuildMgr() = default;
  CGuildMgr(const CGuildMgr&) = default;
  CGuildMgr& operator=(const CGuildMgr&) = default;
  virtual ~CGuildMgr() = default;

  // A whole guild message (header and body; length counts the header).
  void ParseData(const char* msg, int length);
  void Clear();

  bool IsHeader() const;
  bool IsAgentHeader() const;
  // With a name: a non-empty vice-leader slot holds it; null: the own name.
  bool IsSubHeader(const char* name = nullptr) const;

  void SortGroup();
  void SortMemberMoHe();
  void SetGuildChatList();

  // The level of an id in a skill or construction map (0 when absent).
  static int LevelOf(const GuildLevelMap& map, int id);
  // The magic-core stock and the maximum number of members of the information block.
  std::int32_t GetCoreStock() const;
  WORD GetMaxMembers() const;
  // The first member of a name in list order, or null.
  const GuildMember* FindMember(std::string_view name) const;

  GuildInfoBlock infoBlock{};
  std::uint32_t infoValue13 = 0;
  std::string name;
  std::string infoText14;
  std::string leader;
  std::string agentLeader;
  std::string viceLeaders[4];
  std::string tenet;
  std::string notice;
  std::int32_t dailyCoreUse = 0;
  std::uint32_t infoValue17 = 0;
  std::vector<GuildProposer> proposers;
  std::vector<GuildGroup> groups;
  GuildLevelMap guildSkills;
  GuildLevelMap ownSkills;
  GuildLevelMap constructions;
  std::vector<GuildCoreEntry> coreList;
  std::vector<std::string> leaveWords;
  std::vector<std::string> events;
  GuildMember ownMember;
  std::vector<GuildMember> chatList;
  std::int32_t memberCount = 0;
  std::string groupChangeNote;
  std::vector<std::string> friendlyGuilds;
  std::vector<std::string> hostileGuilds;
  BYTE infoValue30 = 0;

 private:
  struct Message;
  // A member taken out of its group, with its key.
  struct TakenMember {
    GuildMember member;
    std::int32_t key = 0;
  };
  using Parser = void (CGuildMgr::*)(const Message&);
  struct ParserEntry {
    WORD subType;
    Parser parser;
  };
  static const ParserEntry kParsers[];

  void ParseGuildInfo(const Message& m);
  void ParseGroup(const Message& m);
  void ParseProposer(const Message& m);
  void ParseDelMemberSelf(const Message& m);
  void ParseGuildList(const Message& m);
  void ParseCreateGuildSuccess(const Message& m);
  void ParseSkillSelfUpdate(const Message& m);
  void ParseGuildOtherInfo(const Message& m);
  void ParseSelfGuildSkill(const Message& m);
  void SetInfoBits(const Message& m);
  void AddMember(const Message& m);
  void ParseDelMember(const Message& m);
  void ParseCreateGroup(const Message& m);
  void ParseRemoveGroup(const Message& m);
  void ParseRenameGroup(const Message& m);
  void ParseMemChangeGroup(const Message& m);
  void ParseEditTenet(const Message& m);
  void ParseDelProposer(const Message& m);
  void PromoteMember(const Message& m);
  void ParsePositionDown(const Message& m);
  void ParseIsMemOnline(const Message& m);
  void ParseMemLevelUp(const Message& m);
  void ParseMemContribute(const Message& m);
  void ParseGuildInfoChange(const Message& m);
  void ParseMemChangeName(const Message& m);
  void ParseLeaveWordChange(const Message& m);
  void ParseGuildFHChange(const Message& m);
  void ParseGuildEventChange(const Message& m);
  void ParseMemberMoHeChange(const Message& m);

  // The sort key a member gets in the band its title gives.
  std::int32_t KeyForOffice(const GuildMember& member) const;
  // Title and key of a member read from the group list: officers by name, else star or member.
  void AssignOffice(GuildMember& member, int position, std::int32_t& key) const;
  // The successor becomes leader of the officers' group and the former leader an ordinary
  // member; false (and the successor not inserted) when the group holds no leader.
  bool PassLeadership(GuildGroup& officers, GuildMember successor);
  void ReadProposers(const char* body, std::size_t length, bool withReason);
  void AddLeaveWord(const GuildLeaveWordRecord& record);
  bool AddEvent(const GuildEventRecord& record);
  static void PushLine(std::vector<std::string>& lines, std::string line);
  // Finds the first member of a name (all groups, or the first only) and takes it out.
  bool TakeMember(std::string_view name, bool firstGroupOnly, TakenMember& taken, GuildGroup** from);
  GuildMember* FindMemberMutable(std::string_view name);
  GuildGroup* FindGroup(std::string_view name);
  bool IsOwnName(std::string_view name) const;
  static void Post(int command, WPARAM first);
};
