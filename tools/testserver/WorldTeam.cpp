// The player's team. An online player he invites accepts after a moment: the first to accept
// forms the team with the player as its leader, later ones join it. The leader removing himself
// dissolves the team; removing a member takes the member out, or dissolves the team when he
// was the last one.
#include <algorithm>
#include <cstring>

#include "WorldSocial.h"
#include "gamedata/TeamList.h"

namespace testserver {

namespace {

constexpr WORD kTeamInvite = 1021;
constexpr WORD kRemove = 1022;
// The members, invite refusal and remove refusal ids are sent; the two ids above them are requests
// that Handle takes.
constexpr WORD kMembers = 667;
constexpr WORD kInviteRefused = 664;
constexpr WORD kRemoveRefused = 665;
constexpr WORD kTeamNumber = 1;
enum Operation { kDissolve = 0, kJoin = 2, kLeave = 3 };
constexpr std::int32_t kMemberNotThere = -2;
constexpr std::int32_t kTaken = -3;
constexpr char kNameSeparator = '\x0C';

}  // namespace

bool CWorldTeam::Load(const WorldRecord& record) {
  if (record.kind != "team") return false;
  record.Allow({"after"});
  // The upper bound of 60000 keeps the value within an int; a later team line replaces an earlier
  // one.
  acceptMs_ = static_cast<int>(record.Number("after", 0, 60000));
  return true;
}

bool CWorldTeam::Handle(const WorldMessage& message, IWorldOutput& out) {
  switch (message.header.id) {
    case kTeamInvite:
      // Each name is judged on its own, so a refused one does not stop those after it.
      for (const std::string& name : SplitNames(message.body, kNameSeparator)) Invite(name, out);
      return true;
    case kRemove:
      Remove(message.body, out);
      return true;
    default:
      return false;
  }
}

void CWorldTeam::Tick(WorldClock::time_point now, IWorldOutput& out) {
  // Every invitation waits the same acceptMs_, so the queue stands in order of due time and
  // looking at the front is enough.
  while (!invited_.empty() && invited_.front().due <= now) {
    Join(invited_.front().name, out);
    // Join works on a reference to the front's name, so the entry may go only after it returns.
    invited_.pop_front();
  }
}

bool CWorldTeam::Holds(const std::string& name) const {
  // Waiting invitations count as well, so a player invited twice before he accepts cannot join
  // twice.
  return std::find(members_.begin(), members_.end(), name) != members_.end() ||
         std::any_of(invited_.begin(), invited_.end(), [&](const Invitation& i) { return i.name == name; });
}

void CWorldTeam::Invite(const std::string& name, IWorldOutput& out) {
  const SocialPlayer* player = players_.Find(name);
  if (player == nullptr || !player->online) return SendSocial(out, kInviteRefused, kMemberNotThere, 0, {});
  if (Holds(name)) return SendSocial(out, kInviteRefused, kTaken, 0, {});
  invited_.push_back(Invitation{WorldClock::now() + std::chrono::milliseconds(acceptMs_), name});
}

void CWorldTeam::Join(const std::string& name, IWorldOutput& out) {
  std::vector<std::pair<std::string, bool>> joining;
  // Must be tested before the push below: the first join sends two records, leader and member, the
  // next only one.
  if (members_.empty()) joining.emplace_back(self_.name, true);
  joining.emplace_back(name, false);
  members_.push_back(name);
  SendMembers(kJoin, joining, out);
}

void CWorldTeam::Remove(const std::string& name, IWorldOutput& out) {
  const auto member = std::find(members_.begin(), members_.end(), name);
  // With no members there is no team, so the player's own name is then refused like an unknown
  // one.
  const bool leader = name == self_.name && !members_.empty();
  if (member == members_.end() && !leader) return SendSocial(out, kRemoveRefused, kMemberNotThere, 0, {});
  // The leader is not in members_, so one entry means a team of two. Returning here also keeps the
  // leader's case, where member may be end(), away from the erase.
  if (leader || members_.size() == 1) return Dissolve(out);
  members_.erase(member);
  SendMembers(kLeave, {{name, false}}, out);
}

void CWorldTeam::Dissolve(IWorldOutput& out) {
  members_.clear();
  SendSocial(out, kMembers, kDissolve, kTeamNumber, {});
}

void CWorldTeam::SendMembers(int operation, const std::vector<std::pair<std::string, bool>>& members,
                             IWorldOutput& out) {
  std::string body;
  for (const auto& [name, leads] : members) {
    TeamMemberRecord record{};
    record.role = leads ? 1 : 0;
    // The zeroed record pads a shorter name; a longer one is cut to the field.
    std::memcpy(record.name, name.data(), std::min(name.size(), sizeof record.name));
    body.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  SendSocial(out, kMembers, operation, kTeamNumber, body);
}

}  // namespace testserver
