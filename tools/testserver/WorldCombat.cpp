// combat.world: the monsters the player fights. A blow (3014) or a skill cast (3017) at a living
// monster takes the plain blow's damage, or the skill's of skills.world, off its health; the
// answer (416) carries the hit with the health left in hundredths, as the client's bar shows it,
// and the death with the last blow. A kill gives the player the monster's experience (44) and
// gold (689, his record's gold); the body lies until the monster comes back whole after its
// respawn delay. A skill the player does not hold is refused (418); a blow at anything else is
// left unanswered.
//   monster id=N name=TEXT looks=N level=N x=N y=N health=N damage=N respawn=MS exp=N gold=N
#include <algorithm>
#include <cstddef>
#include <cstring>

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

struct Monster {
  SimpleCharacterRecord record{};
  int health = 0;
  int damage = 0;
  int respawnMs = 0;
  long experience = 0;
  long gold = 0;
  int left = 0;
  bool dead = false;
  WorldClock::time_point back;
};

class CCombatFamily : public IWorldFamily {
 public:
  explicit CCombatFamily(WorldState& state) : player_(state.player), skillDamage_(state.skillDamage) {}

  const char* File() const override { return "combat.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    for (const WorldRecord& record : records) {
      if (record.kind != "monster") record.Fail("unknown line \"" + record.kind + "\"");
      record.Allow({"id", "name", "looks", "level", "x", "y", "health", "damage", "respawn", "exp", "gold"});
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
      monster.health = monster.left = static_cast<int>(record.Number("health", 1, 0xFFFF));
      monster.damage = static_cast<int>(record.Number("damage", 1, 0xFFFF));
      monster.respawnMs = static_cast<int>(record.Number("respawn", 0, 600000));
      monster.experience = record.Number("exp", 0, 0xFFFFFF);
      monster.gold = record.Number("gold", 0, 0xFFFFFF);
      catalog.Define("monster", static_cast<long>(looks.id), record);
      monsters_.emplace(looks.id, monster);
    }
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    const WORD id = message.header.id;
    if (id != kBlow && id != kCast) return false;
    const auto found = monsters_.find(static_cast<DWORD>(message.header.value));
    if (found == monsters_.end() || found->second.dead) return false;
    const int skill = message.header.at6;
    const int kind = id == kBlow ? kBlowKind : kCastKind;
    if (skill == 0 && id == kBlow) {
      Strike(found->second, skill, found->second.damage, out);
    } else if (const auto damage = skillDamage_.find(skill); damage != skillDamage_.end()) {
      Strike(found->second, skill, damage->second, out);
    } else {
      out.Send(Header(kActionRefused, 0, static_cast<WORD>(kind | skill << 8)), {});
    }
    return true;
  }

  void Tick(WorldClock::time_point now, IWorldOutput& out) override {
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
    if (monster.dead) Reward(monster, out);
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
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeCombatFamily(WorldState& state) { return std::make_unique<CCombatFamily>(state); }

}  // namespace testserver
