// combat.world: the monsters the player fights. A blow (3014) or a skill cast (3017) at a living
// monster takes the plain blow's damage, or the skill's of skills.world, off its health; the
// answer (416) carries the hit with the health left in hundredths, as the client's bar shows it,
// and the death with the last blow. A kill gives the player the monster's experience (44) and
// gold (689, his record's gold); the body lies until the monster comes back whole after its
// respawn delay. A skill the player does not hold is refused (418); a blow at anything else is
// left unanswered.
// A monster with `strike` fights back once hurt: every `pace` milliseconds while it lives it
// strikes the player (417) for that damage, as long as he stands within a tile of it; he walks
// away and it calms down. A strike that takes his last health kills him: his blows are refused,
// and a moment later he lies in the dead state (689) and the revive count-down opens (841 with
// sub-code 0). Giving up, or letting the count-down run out (840), revives him whole where he
// fell.
// The contract of the built-in automatic fight (1104): the hours the player takes (1, 6 or 12)
// start it at once (1107, sub-code 2, with the seconds left), so that the client's assistant
// fights; a stop pauses it (5) and keeps the time left, a new start goes on with it (2); its
// time runs while it fights, and when it is used up the contract ends (4). A stop or start with
// no contract left ends it too, so that the client's state follows the world's.
//   monster id=N name=TEXT looks=N level=N x=N y=N health=N damage=N respawn=MS exp=N gold=N
//           [strike=N pace=MS]
//   contract [hour=MS]   (how long a contracted hour lasts here, an hour when left out)
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "WorldFamilies.h"
#include "WorldMessages.h"
#include "world/ActionQueue.h"
#include "world/Character.h"
#include "world/SimpleCharacter.h"

namespace testserver {

namespace {

constexpr WORD kBlow = 3014;
constexpr WORD kCast = 3017;
constexpr WORD kActionAnswer = 416;
constexpr WORD kActionRefused = 418;
constexpr WORD kExperience = 44;
constexpr WORD kVanish = 30;
constexpr int kFirstPhase = 1;
constexpr int kBlowKind = 1;
constexpr int kCastKind = 2;
constexpr BYTE kBarHit = 2;       // a hit entry that sets the bar
constexpr BYTE kDeathFlag = 1;
constexpr BYTE kNumberFlag = 2;   // the damage rises as the common number
constexpr BYTE kMonsterLooks = 1;
constexpr WORD kFullBar = 100;
constexpr BYTE kHuntedNameColour = 255;  // white, of the kinds the hands-free assistant hunts
// A monster striking back, the player's death and revival.
constexpr WORD kMonsterAction = 417;
constexpr WORD kStrikeClass = 1;  // a monster's plain attack
constexpr BYTE kOwnHealth = 1;    // a hit entry that sets the player's health
constexpr int kReach = 1;
constexpr DWORD kDeadState = 0x600000;
constexpr WORD kReviveCountDown = 841;
constexpr WORD kOpenCountDown = 0;
constexpr WORD kReviveAnswer = 840;  // the count-down's answer, its code in +6
// The fall shows before the count-down opens.
constexpr auto kCountDownDelay = std::chrono::milliseconds(1500);
// The automatic fight's contract.
constexpr WORD kContractRequest = 1104;  // the operation in +6 (a u32), the hours in +0
constexpr WORD kContractState = 1107;    // the sub-code in +6, the seconds left in +0
constexpr int kTakeContract = 1;
constexpr int kResumeFight = 2;
constexpr int kStopFight = 3;
constexpr WORD kFighting = 2;
constexpr WORD kContractEnded = 4;
constexpr WORD kPaused = 5;
constexpr long kLongestContract = 12;  // hours: the contract window's longest choice
constexpr long kHourMs = 3600000;

// The automatic fight's contract: its time left, running while the player's assistant fights.
class CFightContract {
 public:
  void Load(const WorldRecord& record) {
    if (offered_) record.Fail("a second contract");
    record.Allow({"hour"});
    offered_ = true;
    hour_ = std::chrono::milliseconds(record.NumberOr("hour", 100, kHourMs, kHourMs));
  }

  bool Handle(const MsgHeader& h, IWorldOutput& out) {
    if (!offered_ || h.id != kContractRequest) return false;
    const long operation = h.at6 | static_cast<long>(h.at8) << 16;
    const auto now = WorldClock::now();
    if (operation == kTakeContract) {
      if (h.value < 1 || h.value > kLongestContract) return false;
      Pause(now);
      left_ += hour_ * h.value;
      Fight(now, out);
    } else if (operation == kResumeFight && left_.count() > 0) {
      Fight(now, out);
    } else if (operation == kStopFight && left_.count() > 0) {
      Pause(now);
      out.Send(Header(kContractState, Seconds(), kPaused), {});
    } else if (operation == kResumeFight || operation == kStopFight) {
      End(out);
    } else {
      return false;
    }
    return true;
  }

  void Tick(WorldClock::time_point now, IWorldOutput& out) {
    if (!fighting_ || now - since_ < left_) return;
    End(out);
  }

 private:
  void Fight(WorldClock::time_point now, IWorldOutput& out) {
    fighting_ = true;
    since_ = now;
    out.Send(Header(kContractState, Seconds(), kFighting), {});
  }
  void Pause(WorldClock::time_point now) {
    if (!fighting_) return;
    fighting_ = false;
    left_ -= std::min(left_, std::chrono::duration_cast<std::chrono::milliseconds>(now - since_));
  }
  void End(IWorldOutput& out) {
    fighting_ = false;
    left_ = std::chrono::milliseconds(0);
    out.Send(Header(kContractState, 0, kContractEnded), {});
  }
  // The time left in whole seconds, a part of one counted whole.
  std::int32_t Seconds() const { return static_cast<std::int32_t>((left_.count() + 999) / 1000); }

  bool offered_ = false;
  std::chrono::milliseconds hour_{kHourMs};
  std::chrono::milliseconds left_{0};
  bool fighting_ = false;
  WorldClock::time_point since_;
};

struct Monster {
  SimpleCharacterRecord record{};
  int health = 0;
  int damage = 0;
  int respawnMs = 0;
  long experience = 0;
  long gold = 0;
  int strike = 0;  // 0: it never fights back
  int paceMs = 0;
  int left = 0;
  bool dead = false;
  bool angry = false;
  WorldClock::time_point back;
  WorldClock::time_point nextStrike;
};

// The revive count-down's answers that give up: the large count-down's quit or time-out (1) and
// the relive dialog's time-outs (3, 4, 10).
bool GivesUp(int code) { return code == 1 || code == 3 || code == 4 || code == 10; }

class CCombatFamily : public IWorldFamily {
 public:
  explicit CCombatFamily(WorldState& state) : player_(state.player), skillDamage_(state.skillDamage) {}

  const char* File() const override { return "combat.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    for (const WorldRecord& record : records) {
      if (record.kind == "contract") {
        contract_.Load(record);
        continue;
      }
      if (record.kind != "monster") record.Fail("unknown line \"" + record.kind + "\"");
      record.Allow(
          {"id", "name", "looks", "level", "x", "y", "health", "damage", "respawn", "exp", "gold", "strike", "pace"});
      Monster monster;
      SimpleCharacterRecord& looks = monster.record;
      looks.id = static_cast<DWORD>(record.Number("id", 1, 0x7FFFFFFF));
      const std::string& name = record.Text("name");
      if (name.size() >= sizeof looks.texts.name) record.Fail("name= takes at most 15 bytes");
      std::memcpy(looks.texts.name, name.data(), name.size());
      looks.looks.kind = kMonsterLooks;
      looks.looks.body = static_cast<WORD>(record.Number("looks", 0, 0xFFFF));
      looks.level = static_cast<BYTE>(record.Number("level", 1, 255));
      looks.serverTileX = static_cast<WORD>(record.Number("x", 0, 0xFFFF));
      looks.serverTileY = static_cast<WORD>(record.Number("y", 0, 0xFFFF));
      looks.direction = 2;
      looks.barValue = kFullBar;
      // A monster's name colour marks it as one the hands-free assistant hunts.
      looks.nameColour = kHuntedNameColour;
      monster.health = monster.left = static_cast<int>(record.Number("health", 1, 0xFFFF));
      monster.damage = static_cast<int>(record.Number("damage", 1, 0xFFFF));
      monster.respawnMs = static_cast<int>(record.Number("respawn", 0, 600000));
      monster.experience = record.Number("exp", 0, 0xFFFFFF);
      monster.gold = record.Number("gold", 0, 0xFFFFFF);
      monster.strike = static_cast<int>(record.NumberOr("strike", 1, 0xFFFF, 0));
      monster.paceMs = static_cast<int>(monster.strike != 0 ? record.Number("pace", 100, 600000) : 0);
      catalog.Define("monster", static_cast<long>(looks.id), record);
      monsters_.emplace(looks.id, monster);
    }
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    const WORD id = message.header.id;
    if (contract_.Handle(message.header, out)) return true;
    if (id == kReviveAnswer) return player_.dead && GivesUp(message.header.at6 & 0xFF) && Revive(out);
    if (id != kBlow && id != kCast) return false;
    const auto found = monsters_.find(static_cast<DWORD>(message.header.value));
    if (found == monsters_.end() || found->second.dead) return false;
    const int skill = message.header.at6;
    const int kind = id == kBlow ? kBlowKind : kCastKind;
    if (player_.dead) {
      out.Send(Header(kActionRefused, 0, static_cast<WORD>(kind | skill << 8)), {});
    } else if (skill == 0 && id == kBlow) {
      Strike(found->second, skill, found->second.damage, out);
    } else if (const auto damage = skillDamage_.find(skill); damage != skillDamage_.end()) {
      Strike(found->second, skill, damage->second, out);
    } else {
      out.Send(Header(kActionRefused, 0, static_cast<WORD>(kind | skill << 8)), {});
    }
    return true;
  }

  void Tick(WorldClock::time_point now, IWorldOutput& out) override {
    contract_.Tick(now, out);
    for (auto& [id, monster] : monsters_) {
      if (monster.angry && monster.nextStrike <= now) StrikeBack(monster, now, out);
    }
    if (countDownDue_ && *countDownDue_ <= now) OpenCountDown(out);
    for (auto& [id, monster] : monsters_) {
      if (!monster.dead || monster.back > now) continue;
      monster.dead = false;
      monster.left = monster.health;
      const SimpleCharacterRecord& record = monster.record;
      out.Send(Header(kVanish, static_cast<std::int32_t>(id)), {});
      out.Send(Header(kAppear, static_cast<std::int32_t>(id), record.serverTileX, record.serverTileY),
               RecordBytes(record));
    }
  }

 private:
  void Strike(Monster& monster, int skill, int damage, IWorldOutput& out) {
    monster.left = std::max(0, monster.left - damage);
    monster.dead = monster.left == 0;
    STargetEntry hit{};
    hit.id = monster.record.id;
    hit.kind = kBarHit;
    hit.flags = static_cast<BYTE>(kNumberFlag | (monster.dead ? kDeathFlag : 0));
    hit.damage = static_cast<WORD>(damage);
    // A monster alive shows at least a sliver of its bar.
    hit.value = static_cast<WORD>((monster.left * 100 + monster.health - 1) / monster.health);
    const auto target = static_cast<std::int32_t>(monster.record.id);
    const DWORD parameter = 0;
    out.Send(Header(kActionAnswer, static_cast<std::int32_t>(player_.id), static_cast<WORD>(kFirstPhase | skill << 8)),
             RecordBytes(target) + RecordBytes(parameter) + RecordBytes(hit));
    if (monster.dead) {
      monster.angry = false;
      Reward(monster, out);
    } else if (monster.strike != 0 && player_.hpMax != 0 && !monster.angry) {
      monster.angry = true;
      monster.nextStrike = WorldClock::now() + std::chrono::milliseconds(monster.paceMs);
    }
  }

  bool WithinReach(const Monster& monster) const {
    return std::abs(player_.x - monster.record.serverTileX) <= kReach &&
           std::abs(player_.y - monster.record.serverTileY) <= kReach;
  }

  // The monster's blow at the player, with his health left; the last one kills him.
  void StrikeBack(Monster& monster, WorldClock::time_point now, IWorldOutput& out) {
    if (player_.dead || !WithinReach(monster)) {
      monster.angry = false;
      return;
    }
    monster.nextStrike = now + std::chrono::milliseconds(monster.paceMs);
    player_.hp = std::max(0, player_.hp - monster.strike);
    player_.dead = player_.hp == 0;
    STargetEntry hit{};
    hit.id = static_cast<DWORD>(player_.id);
    hit.kind = kOwnHealth;
    hit.flags = static_cast<BYTE>(kNumberFlag | (player_.dead ? kDeathFlag : 0));
    hit.damage = static_cast<WORD>(monster.strike);
    hit.value = static_cast<WORD>(player_.hp);
    hit.value2 = static_cast<WORD>(player_.hpMax);
    const auto target = static_cast<std::int32_t>(player_.id);
    const DWORD parameter = 0;
    const SimpleCharacterRecord& record = monster.record;
    out.Send(Header(kMonsterAction, static_cast<std::int32_t>(record.id), kStrikeClass, record.serverTileX,
                    record.serverTileY),
             RecordBytes(target) + RecordBytes(parameter) + RecordBytes(hit));
    if (!player_.dead) return;
    for (auto& [id, other] : monsters_) other.angry = false;
    countDownDue_ = now + kCountDownDelay;
  }

  void OpenCountDown(IWorldOutput& out) {
    countDownDue_.reset();
    SendOwnPatch(player_.id, FieldPatch(offsetof(CharacterRecord, state), kDeadState), out);
    out.Send(Header(kReviveCountDown, 0, kOpenCountDown), {});
  }

  // Whole again where he fell: out of the dead state, his health back.
  bool Revive(IWorldOutput& out) {
    countDownDue_.reset();
    player_.dead = false;
    player_.hp = player_.hpMax;
    SendOwnPatch(player_.id,
                 FieldPatch(offsetof(CharacterRecord, state), DWORD{0}) +
                     FieldPatch(offsetof(CharacterRecord, hp), static_cast<WORD>(player_.hp)),
                 out);
    return true;
  }

  void Reward(Monster& monster, IWorldOutput& out) {
    monster.back = WorldClock::now() + std::chrono::milliseconds(monster.respawnMs);
    experience_ += monster.experience;
    const auto gained = static_cast<DWORD>(monster.experience);
    out.Send(Header(kExperience, static_cast<std::int32_t>(experience_), static_cast<WORD>(gained),
                    static_cast<WORD>(gained >> 16)),
             {});
    player_.gold += monster.gold;
    SendOwnPatch(player_.id, FieldPatch(offsetof(CharacterRecord, money), static_cast<DWORD>(player_.gold)), out);
  }

  WorldPlayer& player_;
  const std::map<int, int>& skillDamage_;
  std::map<DWORD, Monster> monsters_;
  long experience_ = 0;
  std::optional<WorldClock::time_point> countDownDue_;
  CFightContract contract_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeCombatFamily(WorldState& state) { return std::make_unique<CCombatFamily>(state); }

}  // namespace testserver
