// skills.world: the player's skill book. When the world takes the connection it sends the book
// (211, one 40-byte record a skill) and the keys the skills sit on (210), so that the skill window
// and the shortcut bar show them; the damage of each skill is what an attack with it takes off a
// monster (combat.world).
//   skill id=N name=TEXT damage=N [level=N] [key=N] [mp=N]   a skill the player holds; key 1-14
#include <cstring>

#include "WorldFamilies.h"
#include "gamedata/MagicDataMgr.h"

namespace testserver {

namespace {

constexpr WORD kSkillBook = 211;
constexpr WORD kSkillKeys = 210;
constexpr BYTE kOwnSkill = 1;
constexpr long kKeyedIdMost = 0x7F;  // a key byte holds the skill id in its low seven bits

class CSkillsFamily : public IWorldFamily {
 public:
  explicit CSkillsFamily(WorldState& state) : damage_(state.skillDamage) {}

  const char* File() const override { return "skills.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    for (const WorldRecord& record : records) {
      if (record.kind != "skill") record.Fail("unknown line \"" + record.kind + "\"");
      record.Allow({"id", "name", "damage", "level", "key", "mp"});
      MagicAbilityRecord skill{};
      skill.id = static_cast<WORD>(record.Number("id", 1, 0xFFFF));
      const std::string& name = record.Text("name");
      if (name.size() >= sizeof skill.name) record.Fail("name= takes at most 15 bytes");
      std::memcpy(skill.name, name.data(), name.size());
      skill.level = static_cast<BYTE>(record.NumberOr("level", 1, 255, 1));
      skill.key = static_cast<BYTE>(record.NumberOr("key", 0, CMagicDataMgr::kKeyCount, 0));
      if (skill.key != 0 && skill.id > kKeyedIdMost) record.Fail("a skill above 127 sits on no key");
      if (skill.key != 0 && keys_[skill.key - 1] != 0) record.Fail("key " + std::to_string(skill.key) + " is taken");
      skill.mpCost = static_cast<WORD>(record.NumberOr("mp", 0, 0xFFFF, 0));
      skill.kind = kOwnSkill;
      catalog.Define("skill", skill.id, record);
      damage_[skill.id] = static_cast<int>(record.Number("damage", 0, 0xFFFF));
      if (skill.key != 0) keys_[skill.key - 1] = static_cast<BYTE>(skill.id);
      book_.append(reinterpret_cast<const char*>(&skill), sizeof skill);
    }
  }

  void Start(IWorldOutput& out) override {
    if (book_.empty()) return;
    MsgHeader book{};
    book.id = kSkillBook;
    out.Send(book, book_);
    MsgHeader keys{};
    keys.id = kSkillKeys;
    out.Send(keys, std::string(reinterpret_cast<const char*>(keys_), sizeof keys_));
  }

  bool Handle(const WorldMessage&, IWorldOutput&) override { return false; }

 private:
  std::map<int, int>& damage_;
  std::string book_;
  BYTE keys_[CMagicDataMgr::kKeyCount] = {};
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeSkillsFamily(WorldState& state) { return std::make_unique<CSkillsFamily>(state); }

}  // namespace testserver
