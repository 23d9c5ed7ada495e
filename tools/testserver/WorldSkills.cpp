// skills.world: the player's skill book. When the world takes the connection it sends the book
// (211, one 40-byte record a skill) and the keys the skills sit on (210), so that the skill window
// and the shortcut bar show them; the damage of each skill is what an attack with it takes off a
// monster (combat.world). A skill marked `learnable` is one the player may still learn: the skill
// window's learning view offers it at its level. A learning (928) of it while the player has a
// skill point left (player.world) makes it his: the point is spent (689, his record's points) and
// the book comes again with the skill held. A learning of anything else, or without a point,
// changes nothing and is left unanswered. A skill the player puts on a key, or takes off one
// (1008), stays there: the keys and the book the world sends again carry it.
//   skill id=N name=TEXT damage=N [level=N] [key=N] [mp=N] [learnable]   key 1-14, held skills only
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "WorldFamilies.h"
#include "gamedata/MagicDataMgr.h"
#include "world/Character.h"

namespace testserver {

namespace {

constexpr WORD kSkillBook = 211;
constexpr WORD kSkillKeys = 210;
constexpr WORD kLearn = 928;
constexpr WORD kKeyChange = 1008;
constexpr BYTE kOwnSkill = 1;
constexpr BYTE kLearnableSkill = 2;
constexpr long kKeyedIdMost = 0x7F;  // a key byte holds the skill id in its low seven bits

class CSkillsFamily : public IWorldFamily {
 public:
  explicit CSkillsFamily(WorldState& state) : player_(state.player), damage_(state.skillDamage) {}

  const char* File() const override { return "skills.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    for (const WorldRecord& record : records) {
      if (record.kind != "skill") record.Fail("unknown line \"" + record.kind + "\"");
      record.Allow({"id", "name", "damage", "level", "key", "mp"});
      bool learnable = false;
      for (const std::string& word : record.words) {
        if (word != "learnable") record.Fail("unknown word \"" + word + "\"");
        learnable = true;
      }
      MagicAbilityRecord skill{};
      skill.id = static_cast<WORD>(record.Number("id", 1, 0xFFFF));
      const std::string& name = record.Text("name");
      if (name.size() >= sizeof skill.name) record.Fail("name= takes at most 15 bytes");
      std::memcpy(skill.name, name.data(), name.size());
      skill.level = static_cast<BYTE>(record.NumberOr("level", 1, 255, 1));
      skill.key = static_cast<BYTE>(record.NumberOr("key", 0, CMagicDataMgr::kKeyCount, 0));
      if (skill.key != 0 && learnable) record.Fail("a skill still to learn sits on no key");
      if (skill.key != 0 && skill.id > kKeyedIdMost) record.Fail("a skill above 127 sits on no key");
      if (skill.key != 0 && keys_[skill.key - 1] != 0) record.Fail("key " + std::to_string(skill.key) + " is taken");
      skill.mpCost = static_cast<WORD>(record.NumberOr("mp", 0, 0xFFFF, 0));
      skill.kind = learnable ? kLearnableSkill : kOwnSkill;
      catalog.Define("skill", skill.id, record);
      const int damage = static_cast<int>(record.Number("damage", 0, 0xFFFF));
      // Only a skill held deals its damage: combat.world refuses the others.
      (learnable ? toLearn_ : damage_)[skill.id] = damage;
      if (skill.key != 0) keys_[skill.key - 1] = static_cast<BYTE>(skill.id);
      book_.push_back(skill);
    }
  }

  void Start(IWorldOutput& out) override {
    if (book_.empty()) return;
    SendBook(out);
    MsgHeader keys{};
    keys.id = kSkillKeys;
    out.Send(keys, std::string(reinterpret_cast<const char*>(keys_), sizeof keys_));
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    if (message.header.id == kKeyChange) return ChangeKey(message.header);
    if (message.header.id != kLearn) return false;
    const WORD id = message.header.at6;
    const auto skill = std::find_if(book_.begin(), book_.end(), [id](const MagicAbilityRecord& record) {
      return record.id == id && record.kind == kLearnableSkill;
    });
    if (skill == book_.end() || player_.skillPoints == 0) return false;
    skill->kind = kOwnSkill;
    damage_[id] = toLearn_[id];
    toLearn_.erase(id);
    --player_.skillPoints;
    SendOwnPatch(player_.id, FieldPatch(offsetof(CharacterRecord, byte14), static_cast<BYTE>(player_.skillPoints)),
                 out);
    SendBook(out);
    return true;
  }

 private:
  // The player's skill (+6) on key +8 (1-14), or on none (0): the key's former skill leaves it.
  // Nothing is answered; the pets' keys are not the world's.
  bool ChangeKey(const MsgHeader& header) {
    const int key = header.at8 & 0xFF;
    const WORD id = header.at6;
    if (header.value != player_.id || id == 0 || id > kKeyedIdMost || key > CMagicDataMgr::kKeyCount) return false;
    for (BYTE& held : keys_) {
      if (held == id) held = 0;
    }
    if (key != 0) keys_[key - 1] = static_cast<BYTE>(id);
    for (MagicAbilityRecord& skill : book_) {
      skill.key = 0;
      for (int k = 1; k <= CMagicDataMgr::kKeyCount; ++k) {
        if (keys_[k - 1] == skill.id) skill.key = static_cast<BYTE>(k);
      }
    }
    return true;
  }

  void SendBook(IWorldOutput& out) const {
    MsgHeader book{};
    book.id = kSkillBook;
    out.Send(book, std::string(reinterpret_cast<const char*>(book_.data()), book_.size() * sizeof(MagicAbilityRecord)));
  }

  WorldPlayer& player_;
  std::map<int, int>& damage_;
  std::map<int, int> toLearn_;  // the damage each skill still to learn will deal
  std::vector<MagicAbilityRecord> book_;
  BYTE keys_[CMagicDataMgr::kKeyCount] = {};
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeSkillsFamily(WorldState& state) { return std::make_unique<CSkillsFamily>(state); }

}  // namespace testserver
