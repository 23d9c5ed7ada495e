// The social side of the sample world (social.world): the other players the player meets, his
// friends, his team and his guild. One family reads the file and hands each record and each
// message to the part that knows it; the parts share the players by name.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "World.h"

namespace testserver {

struct SocialPlayer {
  long id = 0;
  std::string name;
  bool online = false;
};

// The players of social.world by name.
class CSocialPlayers {
 public:
  //   player id=N name=TEXT [online=0|1]
  void Add(const WorldRecord& record, CWorldCatalog& catalog);
  const SocialPlayer* Find(const std::string& name) const;
  // The named player of a record's field; the record fails when no player above has that name.
  const SocialPlayer& Named(const WorldRecord& record, const std::string& key) const;

 private:
  std::map<std::string, SocialPlayer> byName_;
};

// Sends a message whose body is a text.
void SendSocial(IWorldOutput& out, WORD id, std::int32_t value, WORD at6, const std::string& body, WORD at8 = 0);
// The texts of a body between separators, empty ones left out.
std::vector<std::string> SplitNames(const std::string& body, char separator);

// The in-server friend list: sent whole at the start; a friend added or removed by name; circles
// added and a friend moved between them; the block list kept and sent at the start.
//   friend name=TEXT          a friend from the start (a player above)
class CWorldFriends {
 public:
  CWorldFriends(const WorldPlayer& self, const CSocialPlayers& players) : self_(self), players_(players) {}
  bool Load(const WorldRecord& record);
  void Start(IWorldOutput& out) const;
  bool Handle(const WorldMessage& message, IWorldOutput& out);

 private:
  void Add(const std::string& name, IWorldOutput& out);
  void Remove(const std::string& name, IWorldOutput& out);
  bool AddCircle(const std::string& name, IWorldOutput& out);
  bool MoveToCircle(const std::string& body, IWorldOutput& out);
  static void Refuse(int reason, const std::string& name, IWorldOutput& out);

  const WorldPlayer& self_;
  const CSocialPlayers& players_;
  std::vector<std::string> friends_;
  std::vector<std::string> circles_;             // the player's own, beside the game circle
  std::map<std::string, std::string> circleOf_;  // each friend's circle
  std::string blocked_;                          // the block list, each name ended by a slash
};

// The player's team: an online player invited accepts after a moment, the player leading the
// team; the leader removing himself dissolves it, removing the last member too.
//   team after=MS             how long an invited player takes to accept
class CWorldTeam {
 public:
  CWorldTeam(const WorldPlayer& self, const CSocialPlayers& players) : self_(self), players_(players) {}
  bool Load(const WorldRecord& record);
  bool Handle(const WorldMessage& message, IWorldOutput& out);
  void Tick(WorldClock::time_point now, IWorldOutput& out);

 private:
  struct Invitation {
    WorldClock::time_point due;
    std::string name;
  };

  void Invite(const std::string& name, IWorldOutput& out);
  void Remove(const std::string& name, IWorldOutput& out);
  void Join(const std::string& name, IWorldOutput& out);
  void Dissolve(IWorldOutput& out);
  bool Holds(const std::string& name) const;
  // Records of the named players, each with whether he leads.
  static void SendMembers(int operation, const std::vector<std::pair<std::string, bool>>& members, IWorldOutput& out);

  const WorldPlayer& self_;
  const CSocialPlayers& players_;
  int acceptMs_ = 0;
  std::vector<std::string> members_;  // without the leader, the player
  std::deque<Invitation> invited_;
};

// The player's guild, which he leads: his record names it when the world takes the
// connection; asked for, it is sent whole; its notice can be changed and groups added.
//   guild name=TEXT notice=TEXT [max=N]   the guild (max: most members, 50 when left out)
//   group name=TEXT               a group of its members
//   member name=TEXT level=N      a member of the group above (the player or a player above)
class CWorldGuild {
 public:
  CWorldGuild(const WorldPlayer& self, const CSocialPlayers& players) : self_(self), players_(players) {}
  bool Load(const WorldRecord& record);
  void Start(IWorldOutput& out) const;
  bool Handle(const WorldMessage& message, IWorldOutput& out);

 private:
  struct Member {
    std::string name;
    int level = 0;
  };
  struct Group {
    std::string name;
    std::vector<Member> members;
  };

  bool CreateGroup(const std::string& name, IWorldOutput& out);
  void SendGuild(IWorldOutput& out) const;
  void SendNotice(IWorldOutput& out) const;
  bool Online(const std::string& name) const;

  const WorldPlayer& self_;
  const CSocialPlayers& players_;
  std::string name_;
  std::string notice_;
  static constexpr WORD kDefaultMaxMembers = 50;
  WORD maxMembers_ = kDefaultMaxMembers;
  std::vector<Group> groups_;
};

}  // namespace testserver
