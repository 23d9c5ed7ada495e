// The player's in-server friends: the list the client holds from the start (names, then who of
// them is online), a friend added by name (an online player who is no friend yet) and removed.
// The friends stand in the game circle; the player may add circles of his own and move a friend
// between them. His block list is kept and given back when the world takes the connection.
#include <algorithm>

#include "WorldSocial.h"

namespace testserver {

namespace {

constexpr WORD kAddFriend = 66;
constexpr WORD kRemoveFriend = 67;
constexpr WORD kFriendList = 449;
constexpr WORD kFriendAdded = 450;
constexpr WORD kFriendRemoved = 451;
constexpr WORD kFriendRefused = 452;
constexpr WORD kFriendPresence = 453;
constexpr WORD kAddCircle = 70;
constexpr WORD kMoveToCircle = 73;
constexpr WORD kBlockList = 76;
constexpr WORD kCircleEdit = 455;
constexpr WORD kCircleAdded = 1;
constexpr WORD kCircleChange = 458;
constexpr WORD kBlockListBack = 461;
constexpr char kGameCircle[] = "游戏圈";
constexpr std::size_t kCircleNameBytes = 15;
constexpr std::int32_t kOnlineUntold = 3;
constexpr int kFriendNotThere = 2;
constexpr int kAlreadyFriend = 5;
constexpr int kAddFailed = 6;
constexpr int kRemoveFailed = 7;

}  // namespace

bool CWorldFriends::Load(const WorldRecord& record) {
  if (record.kind != "friend") return false;
  record.Allow({"name"});
  const SocialPlayer& player = players_.Named(record, "name");
  if (std::find(friends_.begin(), friends_.end(), player.name) != friends_.end()) {
    record.Fail("friend " + player.name + " is there twice");
  }
  friends_.push_back(player.name);
  circleOf_[player.name] = kGameCircle;
  return true;
}

void CWorldFriends::Start(IWorldOutput& out) const {
  if (friends_.empty()) return;
  std::string names;
  for (const std::string& name : friends_) names += name + '/';
  MsgHeader list{};
  list.id = kFriendList;
  list.at8 = static_cast<WORD>(friends_.size());
  out.Send(list, names);
  for (const std::string& name : friends_) {
    if (players_.Find(name)->online) SendSocial(out, kFriendPresence, kOnlineUntold, 0, name);
  }
  if (!blocked_.empty()) SendSocial(out, kBlockListBack, 0, 0, blocked_);
}

bool CWorldFriends::Handle(const WorldMessage& message, IWorldOutput& out) {
  switch (message.header.id) {
    case kAddFriend:
      for (const std::string& name : SplitNames(message.body, '/')) Add(name, out);
      return true;
    case kRemoveFriend:
      Remove(message.body, out);
      return true;
    case kAddCircle:
      return AddCircle(message.body, out);
    case kMoveToCircle:
      return MoveToCircle(message.body, out);
    case kBlockList:
      // The whole list, each name ended by '/' but the last: kept as the client will read it.
      blocked_.clear();
      for (const std::string& name : SplitNames(message.body, '/')) blocked_ += name + '/';
      return true;
    default:
      return false;
  }
}

void CWorldFriends::Add(const std::string& name, IWorldOutput& out) {
  const SocialPlayer* player = players_.Find(name);
  if (name == self_.name) return Refuse(kAddFailed, name, out);
  if (std::find(friends_.begin(), friends_.end(), name) != friends_.end()) return Refuse(kAlreadyFriend, name, out);
  if (player == nullptr || !player->online) return Refuse(kFriendNotThere, name, out);
  friends_.push_back(name);
  circleOf_[name] = kGameCircle;
  SendSocial(out, kFriendAdded, 0, 0, name + '/');
}

void CWorldFriends::Remove(const std::string& name, IWorldOutput& out) {
  const auto found = std::find(friends_.begin(), friends_.end(), name);
  if (found == friends_.end()) return Refuse(kRemoveFailed, name, out);
  friends_.erase(found);
  circleOf_.erase(name);
  SendSocial(out, kFriendRemoved, 0, 0, name);
}

bool CWorldFriends::AddCircle(const std::string& name, IWorldOutput& out) {
  const bool blank = name.find_first_not_of(' ') == std::string::npos;
  if (blank || name.size() > kCircleNameBytes || name.find('/') != std::string::npos || name == kGameCircle ||
      std::find(circles_.begin(), circles_.end(), name) != circles_.end()) {
    return false;
  }
  circles_.push_back(name);
  SendSocial(out, kCircleEdit, 0, 0, name + '/', kCircleAdded);
  return true;
}

// "friend/circle he is in/circle he goes to": a friend moves to a circle that exists.
bool CWorldFriends::MoveToCircle(const std::string& body, IWorldOutput& out) {
  const std::vector<std::string> fields = SplitNames(body, '/');
  if (fields.size() != 3) return false;
  const auto member = circleOf_.find(fields[0]);
  const bool known = fields[2] == kGameCircle || std::find(circles_.begin(), circles_.end(), fields[2]) != circles_.end();
  if (member == circleOf_.end() || member->second != fields[1] || !known) return false;
  member->second = fields[2];
  SendSocial(out, kCircleChange, 0, 0, fields[0] + '/' + fields[1] + '/' + fields[2] + '/');
  return true;
}

void CWorldFriends::Refuse(int reason, const std::string& name, IWorldOutput& out) {
  SendSocial(out, kFriendRefused, reason, 0, name);
}

}  // namespace testserver
