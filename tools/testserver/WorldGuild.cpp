// The player's guild, which he leads. When the world takes the connection his record is patched
// with the guild's name and his leader's title and the guild is sent, so that a guild window
// opened at once knows its leader; the guild windows ask for the guild and get its information
// (leader, name, notice, most members) and its groups of members; the leader's new notice is
// kept and sent back, and a group he creates is added (and kept for the next asking).
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "WorldSocial.h"
#include "net/Tlv.h"
#include "social/GuildMgr.h"
#include "world/Character.h"

namespace testserver {

namespace {

constexpr WORD kGuildMessage = 883;
constexpr WORD kAskGuild = 100;
constexpr WORD kEditNotice = 117;
constexpr WORD kCreateGroup = 104;
constexpr WORD kGroupCreated = 303;
constexpr std::size_t kGroupNameBytes = 15;
constexpr WORD kGuildInfo = 200;
constexpr WORD kGuildGroups = 201;
constexpr WORD kGuildChange = 316;
constexpr WORD kRecordPatch = 689;
enum GuildItem : WORD {
  kLeader = 1,
  kNotice = 5,
  kGroup = 6,
  kMemberName = 7,
  kMemberData = 8,
  kInfoBlock = 9,
  kName = 12
};
constexpr std::size_t kMaxMembersAt = 19;  // in the information block
constexpr char kLeaderTitle[] = "<团长>";
constexpr std::size_t kGuildNameField = sizeof(CharacterTexts::guildName);
constexpr std::size_t kTitleField = sizeof(CharacterTexts::guildTitle);

void AppendText(std::string& body, WORD type, const std::string& text) { TlvAppend(body, type, text.data(), text.size()); }

// One entry of a record patch {u16 length, u16 offset, bytes}: the text zero-padded to its field.
void AppendPatch(std::string& body, std::size_t offset, std::size_t field, const std::string& text) {
  const WORD head[2] = {static_cast<WORD>(field), static_cast<WORD>(offset)};
  body.append(reinterpret_cast<const char*>(head), sizeof head);
  std::string padded = text;
  padded.resize(field, '\0');
  body += padded;
}

void SendGuildMessage(WORD subType, const std::string& body, IWorldOutput& out) {
  MsgHeader header{};
  header.id = kGuildMessage;
  header.at6 = subType;
  out.Send(header, body);
}

}  // namespace

bool CWorldGuild::Load(const WorldRecord& record) {
  if (record.kind == "guild") {
    record.Allow({"name", "notice", "max"});
    if (!name_.empty()) record.Fail("a second guild");
    name_ = record.Text("name");
    if (name_.empty() || name_.size() >= kGuildNameField) record.Fail("name= takes 1-17 bytes");
    notice_ = record.Text("notice");
    maxMembers_ = static_cast<WORD>(record.NumberOr("max", 1, 500, kDefaultMaxMembers));
  } else if (record.kind == "group") {
    record.Allow({"name"});
    if (name_.empty()) record.Fail("no guild above this line");
    groups_.push_back(Group{record.Text("name"), {}});
  } else if (record.kind == "member") {
    record.Allow({"name", "level"});
    if (groups_.empty()) record.Fail("no group above this line");
    const std::string& name = record.Text("name");
    if (name != self_.name) players_.Named(record, "name");
    groups_.back().members.push_back(Member{name, static_cast<int>(record.Number("level", 1, 255))});
  } else {
    return false;
  }
  return true;
}

void CWorldGuild::Start(IWorldOutput& out) const {
  if (name_.empty()) return;
  std::string patch;
  AppendPatch(patch, offsetof(CharacterRecord, texts) + offsetof(CharacterTexts, guildName), kGuildNameField, name_);
  AppendPatch(patch, offsetof(CharacterRecord, texts) + offsetof(CharacterTexts, guildTitle), kTitleField, kLeaderTitle);
  SendSocial(out, kRecordPatch, static_cast<std::int32_t>(self_.id), 0, patch);
  SendGuild(out);
}

bool CWorldGuild::Handle(const WorldMessage& message, IWorldOutput& out) {
  if (message.header.id != kGuildMessage || name_.empty()) return false;
  switch (message.header.at6) {
    case kAskGuild:
      SendGuild(out);
      return true;
    case kEditNotice:
      notice_ = message.body.substr(0, message.body.find('\0'));
      SendNotice(out);
      return true;
    case kCreateGroup:
      return CreateGroup(message.body.substr(0, message.body.find('\0')), out);
    default:
      return false;
  }
}

// A new, empty group of a name no group has, announced to the guild windows.
bool CWorldGuild::CreateGroup(const std::string& name, IWorldOutput& out) {
  const bool taken =
      std::any_of(groups_.begin(), groups_.end(), [&name](const Group& group) { return group.name == name; });
  if (name.empty() || name.size() > kGroupNameBytes || taken) return false;
  groups_.push_back(Group{name, {}});
  SendGuildMessage(kGroupCreated, name, out);
  return true;
}

void CWorldGuild::SendGuild(IWorldOutput& out) const {
  std::string info;
  AppendText(info, kLeader, self_.name);
  AppendText(info, kName, name_);
  AppendText(info, kNotice, notice_);
  GuildInfoBlock block{};
  std::memcpy(block.bytes + kMaxMembersAt, &maxMembers_, sizeof maxMembers_);
  TlvAppend(info, kInfoBlock, &block, sizeof block);
  SendGuildMessage(kGuildInfo, info, out);
  std::string members;
  for (const Group& group : groups_) {
    AppendText(members, kGroup, group.name);
    for (const Member& member : group.members) {
      GuildMemberData data{};
      data.flags = Online(member.name) ? 2 : 0;
      data.level = static_cast<BYTE>(member.level);
      AppendText(members, kMemberName, member.name);
      TlvAppend(members, kMemberData, &data, sizeof data);
    }
  }
  SendGuildMessage(kGuildGroups, members, out);
}

void CWorldGuild::SendNotice(IWorldOutput& out) const {
  std::string change;
  AppendText(change, kNotice, notice_);
  SendGuildMessage(kGuildChange, change, out);
}

bool CWorldGuild::Online(const std::string& name) const {
  const SocialPlayer* player = players_.Find(name);
  return name == self_.name || (player != nullptr && player->online);
}

}  // namespace testserver
