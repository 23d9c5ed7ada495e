// The player's in-server friends: the list the client holds from the start (names, then who of
// them is online), a friend added by name (an online player who is no friend yet) and removed.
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
}

bool CWorldFriends::Handle(const WorldMessage& message, IWorldOutput& out) {
  switch (message.header.id) {
    case kAddFriend:
      for (const std::string& name : SplitNames(message.body, '/')) Add(name, out);
      return true;
    case kRemoveFriend:
      Remove(message.body, out);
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
  SendSocial(out, kFriendAdded, 0, 0, name + '/');
}

void CWorldFriends::Remove(const std::string& name, IWorldOutput& out) {
  const auto found = std::find(friends_.begin(), friends_.end(), name);
  if (found == friends_.end()) return Refuse(kRemoveFailed, name, out);
  friends_.erase(found);
  SendSocial(out, kFriendRemoved, 0, 0, name);
}

void CWorldFriends::Refuse(int reason, const std::string& name, IWorldOutput& out) {
  SendSocial(out, kFriendRefused, reason, 0, name);
}

}  // namespace testserver
