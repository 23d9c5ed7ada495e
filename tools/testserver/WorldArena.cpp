// arena.world: the arena master's list of fighters. The link of his menu sends the single
// arena list; challenging a fighter of the list puts the player in the arena against him (his
// PK state becomes the arena's), and the fight ends by the clock after its time limit with its
// result. The player then answers the question after the result, which takes him out of the
// arena and shows the list again for another challenge; unanswered, he is taken out after the
// grace time. A challenge of a name the list does not hold, or while he is in the arena, is
// left unanswered.
//   arena link=TEXT npc=N fight=S level=N [result=N] [grace=S]
//         the menu link that asks for the list, the number the list and the challenges carry,
//         the fight's time limit in seconds, the player's level, the result code the fight
//         ends with (0-6, each shown by its own effect) and the seconds the player stays in the
//         arena after it (0 and 30 when not given)
//   fighter name=TEXT level=N job=N difficulty=N   an entry of the list (job 0-4, difficulty 0-4)
#include <cstddef>
#include <optional>

#include "ArenaStream.h"
#include "WorldFamilies.h"
#include "WorldMessages.h"
#include "world/Character.h"

namespace testserver {

namespace {

constexpr WORD kArenaList = 278;
constexpr WORD kQueryArena = 279;
constexpr WORD kAnswerChallenge = 281;
constexpr int kSingleList = 1;
constexpr int kEnterArena = 8;
constexpr int kArenaResult = 9;
constexpr int kLeaveArena = 10;
constexpr int kChallengeSingle = 1;
constexpr int kAnotherChallenge = 10;
constexpr BYTE kInArena = 21;  // the PK state of a player fighting in the arena
constexpr BYTE kOutside = 0;
constexpr long kGraceSeconds = 30;  // a stay after the result when the file names none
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
        record.Allow({"link", "npc", "fight", "level", "result", "grace"});
        if (!link_.empty()) record.Fail("a second arena");
        link_ = record.Text("link");
        npc_ = static_cast<WORD>(record.Number("npc", 1, 0xFFFF));
        fightSeconds_ = static_cast<WORD>(record.Number("fight", 1, 3600));
        level_ = static_cast<int>(record.Number("level", 1, 255));
        result_ = static_cast<int>(record.NumberOr("result", 0, 6, 0));
        graceSeconds_ = static_cast<int>(record.NumberOr("grace", 1, 3600, kGraceSeconds));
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
        if (message.header.at8 != npc_) return false;
        if (subCode == kChallengeSingle) return Challenge(message.body, out);
        if (subCode == kAnotherChallenge && message.body == player_.name && TakeOut(out)) {
          SendList(out);
          return true;
        }
        return false;
      case kAnswerChallenge:
        // The entry banner closed: nothing to answer, the fight ends by the clock.
        return subCode == kEnterArena;
      default:
        return false;
    }
  }

  void Tick(WorldClock::time_point now, IWorldOutput& out) override {
    if (fightEnds_ && now >= *fightEnds_) {
      fightEnds_.reset();
      // The result's option byte carries the code; the comment it leaves is empty.
      Send(kArenaResult, 0, {}, out, static_cast<BYTE>(result_));
      leaveAt_ = now + std::chrono::seconds(graceSeconds_);
    }
    if (leaveAt_ && now >= *leaveAt_) TakeOut(out);
  }

 private:
  void SendList(IWorldOutput& out) const {
    std::string body;
    for (const Fighter& f : fighters_) body += ArenaEntry(f.name, f.level, f.job, f.difficulty);
    Send(kSingleList, 0, body, out);
  }

  bool Challenge(const std::string& name, IWorldOutput& out) {
    if (inArena_) return false;
    for (const Fighter& foe : fighters_) {
      if (foe.name != name) continue;
      // The two sides of the fight, each a side of one.
      const std::string sides =
          SquadEntry(player_.name, 1, level_, 0) + SquadEntry(foe.name, 1, foe.level, foe.difficulty);
      SetPkState(kInArena, out);
      Send(kEnterArena, fightSeconds_, sides, out);
      fightEnds_ = WorldClock::now() + std::chrono::seconds(fightSeconds_);
      return true;
    }
    return false;
  }

  // Ends the player's stay in the arena once its fight has its result; false while none is due.
  bool TakeOut(IWorldOutput& out) {
    if (!leaveAt_) return false;
    leaveAt_.reset();
    Send(kLeaveArena, 0, {}, out);
    SetPkState(kOutside, out);
    return true;
  }

  void SetPkState(BYTE state, IWorldOutput& out) {
    inArena_ = state == kInArena;
    SendOwnPatch(player_.id, FieldPatch(offsetof(CharacterRecord, pkState), state), out);
  }

  void Send(int subCode, WORD extra, const std::string& body, IWorldOutput& out, BYTE option = 0) const {
    MsgHeader header{};
    header.id = kArenaList;
    header.at6 = static_cast<WORD>(subCode | option << 8);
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
  int result_ = 0;
  int graceSeconds_ = 0;
  bool inArena_ = false;
  std::optional<WorldClock::time_point> fightEnds_;
  std::optional<WorldClock::time_point> leaveAt_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeArenaFamily(WorldState& state) { return std::make_unique<CArenaFamily>(state); }

}  // namespace testserver
