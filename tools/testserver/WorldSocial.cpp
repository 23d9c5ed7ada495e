// social.world: the other players of the world, the player's friends, team and guild. A
// private line to an online player reaches him (chat.world's speaker answers it); to one who is
// offline, or to no player of the world, it comes back as not delivered.
//   player id=N name=TEXT [online=0|1]   another player (name 1-15 bytes), offline by default
// and the records of the friends, the team and the guild (WorldSocial.h).
#include "WorldSocial.h"

#include <algorithm>

#include "WorldFamilies.h"
#include "WorldMessages.h"

namespace testserver {

void CSocialPlayers::Add(const WorldRecord& record, CWorldCatalog& catalog) {
  record.Allow({"id", "name", "online"});
  SocialPlayer player;
  player.id = record.Number("id", 1, 0x7FFFFFFF);
  player.name = record.Text("name");
  player.online = record.NumberOr("online", 0, 1, 0) != 0;
  if (player.name.empty() || player.name.size() > 15) record.Fail("name= takes 1-15 bytes");
  catalog.Define("player", player.id, record);
  if (!byName_.emplace(player.name, player).second) record.Fail("player " + player.name + " is there twice");
}

const SocialPlayer* CSocialPlayers::Find(const std::string& name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : &found->second;
}

const SocialPlayer& CSocialPlayers::Named(const WorldRecord& record, const std::string& key) const {
  const SocialPlayer* player = Find(record.Text(key));
  if (player == nullptr) record.Fail("no player " + record.Text(key) + " above this line");
  return *player;
}

void SendSocial(IWorldOutput& out, WORD id, std::int32_t value, WORD at6, const std::string& body, WORD at8) {
  MsgHeader header{};
  header.id = id;
  header.value = value;
  header.at6 = at6;
  header.at8 = at8;
  out.Send(header, body);
}

std::vector<std::string> SplitNames(const std::string& body, char separator) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= body.size()) {
    const std::size_t end = std::min(body.find(separator, start), body.size());
    if (end > start) names.push_back(body.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

namespace {

constexpr WORD kNotOnline = 39;

class CSocialFamily : public IWorldFamily {
 public:
  explicit CSocialFamily(const WorldState& state)
      : friends_(state.player, players_), team_(state.player, players_), guild_(state.player, players_) {}

  const char* File() const override { return "social.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    for (const WorldRecord& record : records) {
      if (record.kind == "player") {
        players_.Add(record, catalog);
      } else if (!friends_.Load(record) && !team_.Load(record) && !guild_.Load(record)) {
        record.Fail("unknown line \"" + record.kind + "\"");
      }
    }
  }

  void Start(IWorldOutput& out) override {
    friends_.Start(out);
    guild_.Start(out);
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    return Private(message, out) || friends_.Handle(message, out) || team_.Handle(message, out) ||
           guild_.Handle(message, out);
  }

  void Tick(WorldClock::time_point now, IWorldOutput& out) override { team_.Tick(now, out); }

 private:
  // A private line "/name text": delivered to an online player, else returned as "name/text".
  bool Private(const WorldMessage& message, IWorldOutput& out) const {
    const std::string& body = message.body;
    const std::size_t gap = body.find(' ');
    if (message.header.id != kChatRequest || message.header.at6 != 0 || body.size() < 2 || body[0] != '/' ||
        gap == std::string::npos) {
      return false;
    }
    const std::string name = body.substr(1, gap - 1);
    const SocialPlayer* player = players_.Find(name);
    if (player == nullptr || !player->online) SendSocial(out, kNotOnline, 0, 0, name + '/' + body.substr(gap + 1));
    return true;
  }

  CSocialPlayers players_;
  CWorldFriends friends_;
  CWorldTeam team_;
  CWorldGuild guild_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeSocialFamily(WorldState& state) { return std::make_unique<CSocialFamily>(state); }

}  // namespace testserver
