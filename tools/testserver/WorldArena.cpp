// arena.world: the arena master's list of fighters. The link of his menu sends the single
// arena list; challenging a fighter of the list puts the player in the arena against him, and
// the fight ends by the clock after its time limit, which takes the player out again. A
// challenge of a name the list does not hold, or while a fight runs, is left unanswered.
//   arena link=TEXT npc=N fight=S level=N   the menu link that asks for the list, the number
//                                           the list and the challenges carry, the fight's
//                                           time limit in seconds, the player's level
//   fighter name=TEXT level=N job=N difficulty=N   an entry of the list (job 0-4, difficulty 0-4)
#include <optional>

#include "ArenaStream.h"
#include "WorldFamilies.h"
#include "WorldMessages.h"

namespace testserver {

namespace {

constexpr WORD kArenaList = 278;
constexpr WORD kQueryArena = 279;
constexpr WORD kAnswerChallenge = 281;
constexpr int kSingleList = 1;
constexpr int kEnterArena = 8;
constexpr int kLeaveArena = 10;
constexpr int kChallengeSingle = 1;
constexpr std::size_t kFighterNameBytes = 16;  // an entry's name in the client's list

struct Fighter {
  std::string name;
  int level = 0;
  int job = 0;
  int difficulty = 0;
};

class CArenaFamily : public IWorldFamily {
 public:
  explicit CArenaFamily(const WorldState& state) : player_(state.player) {}

  const char* File() const override { return "arena.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog&) override {
    for (const WorldRecord& record : records) {
      if (record.kind == "arena") {
        record.Allow({"link", "npc", "fight", "level"});
        if (!link_.empty()) record.Fail("a second arena");
        link_ = record.Text("link");
        npc_ = static_cast<WORD>(record.Number("npc", 1, 0xFFFF));
        fightSeconds_ = static_cast<WORD>(record.Number("fight", 1, 3600));
        level_ = static_cast<int>(record.Number("level", 1, 255));
      } else if (record.kind == "fighter") {
        record.Allow({"name", "level", "job", "difficulty"});
        Fighter fighter;
        fighter.name = record.Text("name");
        if (fighter.name.empty() || fighter.name.size() >= kFighterNameBytes) record.Fail("name= takes 1-15 bytes");
        fighter.level = static_cast<int>(record.Number("level", 1, 255));
        fighter.job = static_cast<int>(record.Number("job", 0, 4));
        fighter.difficulty = static_cast<int>(record.Number("difficulty", 0, 4));
        fighters_.push_back(fighter);
      } else {
        record.Fail("unknown line \"" + record.kind + "\"");
      }
    }
    if (!fighters_.empty() && link_.empty()) throw WorldError(std::string(File()) + ": fighters without an arena");
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    if (link_.empty()) return false;
    const int subCode = message.header.at6 & 0xFF;
    switch (message.header.id) {
      case kMenuClick:
        if (message.body != link_) return false;
        SendList(out);
        return true;
      case kQueryArena:
        return subCode == kChallengeSingle && message.header.at8 == npc_ && Challenge(message.body, out);
      case kAnswerChallenge:
        // The entry banner closed: nothing to answer, the fight ends by the clock.
        return subCode == kEnterArena;
      default:
        return false;
    }
  }

  void Tick(WorldClock::time_point now, IWorldOutput& out) override {
    if (!fightEnds_ || now < *fightEnds_) return;
    fightEnds_.reset();
    Send(kLeaveArena, 0, {}, out);
  }

 private:
  void SendList(IWorldOutput& out) const {
    std::string body;
    for (const Fighter& f : fighters_) body += ArenaEntry(f.name, f.level, f.job, f.difficulty);
    Send(kSingleList, 0, body, out);
  }

  bool Challenge(const std::string& name, IWorldOutput& out) {
    if (fightEnds_) return false;
    for (const Fighter& foe : fighters_) {
      if (foe.name != name) continue;
      // The two sides of the fight, each a side of one.
      const std::string sides =
          SquadEntry(player_.name, 1, level_, 0) + SquadEntry(foe.name, 1, foe.level, foe.difficulty);
      Send(kEnterArena, fightSeconds_, sides, out);
      fightEnds_ = WorldClock::now() + std::chrono::seconds(fightSeconds_);
      return true;
    }
    return false;
  }

  void Send(int subCode, WORD extra, const std::string& body, IWorldOutput& out) const {
    MsgHeader header{};
    header.id = kArenaList;
    header.at6 = static_cast<WORD>(subCode);
    header.at8 = npc_;
    header.at10 = extra;
    out.Send(header, body);
  }

  const WorldPlayer& player_;
  std::string link_;
  WORD npc_ = 0;
  WORD fightSeconds_ = 0;
  int level_ = 0;
  std::vector<Fighter> fighters_;
  std::optional<WorldClock::time_point> fightEnds_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeArenaFamily(WorldState& state) { return std::make_unique<CArenaFamily>(state); }

}  // namespace testserver
