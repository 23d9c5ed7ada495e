// pets.world: the player's pets. They arrive in the two pet slots when the world takes the
// connection. Using a pet where it lies (the pet monitor's call, Ctrl+A) releases
// it: its slot shows it out, the player's record names it his pet and it appears on the map
// beside him, following his steps. Using it again recalls it. One pet is out at a time:
// releasing the other recalls the first. The pet window's talent page asks for the extra data
// of the current pet (the one out, else the first), which carry its talents.
//   owner x=N y=N                               the tile the player enters the world on
//   pet slot=N id=N name=TEXT kind=N level=N    a pet in a pet slot (0-1); kind: its figure
//       [looks=N] [vitality=N] [stamina=N] [charm=N] [wisdom=N] [intimacy=N] [next=N] [hatched=N]
//       [talent=L/L/L/L base=N factors=N]
//                                               looks: its picture in the slot (an item picture);
//                                               hatched: how far it has hatched, in percent (100);
//                                               talent: the levels of its four talents, base and
//                                               factors what their bonuses grow with
//   skill id=N level=N                          a skill of the pet above (an id of the kit's pet
//                                               skill table)
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "WorldFamilies.h"
#include "WorldMessages.h"
#include "WorldSocial.h"
#include "items/PetSkillPanel.h"
#include "world/Character.h"
#include "world/SimpleCharacter.h"

namespace testserver {

namespace {

constexpr WORD kAddedGroups = 1;  // snapshot mode: the groups are placed, nothing is emptied
constexpr WORD kMove = 11;
constexpr WORD kDisappear = 30;
constexpr int kPetPack = 3;
constexpr int kPetSlots = 2;
constexpr DWORD kPetRecord = 1;
constexpr BYTE kPetOut = 1;
constexpr BYTE kPetFigure = 3;
constexpr WORD kOwnPetAt = offsetof(CharacterRecord, petId);
constexpr WORD kPetStateAt = offsetof(GoodWire, petState);
// Where a pet that is out stands: a tile behind its owner's left hand.
constexpr int kBesideX = -1;
constexpr int kBesideY = 1;
// A pet's skill word: the skill's id in the low bits, its level from bit 10.
constexpr int kSkillLevelShift = 10;
constexpr long kSkillIdMost = 0x1F;
constexpr long kSkillLevelMost = 0x1F;
constexpr std::size_t kSkillsMost = sizeof(GoodWire::petSkills) / sizeof(WORD);
constexpr WORD kHatched = 100;
constexpr WORD kAskExtra = 874;
constexpr WORD kExtraData = 875;
constexpr std::size_t kExtraBytes = 65;
// Places in the extra data: the four talent levels, the talent base, the packed factors.
constexpr std::size_t kTalentLevelsAt = 8;
constexpr std::size_t kTalentBaseAt = 12;
constexpr std::size_t kTalentFactorsAt = 13;
constexpr int kTalents = 4;

struct Pet {
  int slot = 0;
  DWORD id = 0;
  std::string name;
  WORD kind = 0;
  WORD looks = 0;
  WORD level = 0;
  BYTE vitality = 0;
  BYTE stamina = 0;
  BYTE charm = 0;
  BYTE wisdom = 0;
  WORD intimacy = 0;
  WORD next = 0;
  WORD hatched = kHatched;
  std::vector<WORD> skills;
  std::array<BYTE, kTalents> talents{};
  BYTE talentBase = 0;
  WORD talentFactors = 0;
};

struct Tile {
  int x = 0;
  int y = 0;
};

LooksRecord Looks(const Pet& pet) {
  LooksRecord looks{};
  looks.kind = kPetFigure;
  looks.body = pet.kind;
  return looks;
}

// The pet's record in its slot: a pet record whose looks block carries its figure.
GoodWire PetWire(const Pet& pet, bool out) {
  GoodWire wire{};
  wire.kind = kPetRecord;
  wire.id = pet.id;
  wire.Looks = pet.looks;
  std::strncpy(wire.name, pet.name.c_str(), sizeof wire.name - 1);
  wire.vitality = pet.vitality;
  wire.petState = out ? kPetOut : 0;
  wire.Need = pet.vitality;
  wire.needLevel = pet.stamina;
  wire.charm = pet.charm;
  wire.quality = pet.wisdom;
  wire.count = pet.intimacy;
  wire.countMax = pet.next;
  wire.petLevel = pet.level;
  wire.rcvHP = pet.hatched;
  std::copy(pet.skills.begin(), pet.skills.end(), wire.petSkills);
  const LooksRecord looks = Looks(pet);
  std::memcpy(reinterpret_cast<BYTE*>(&wire) + kPetLooks, &looks, sizeof looks);
  return wire;
}

class CPetsFamily : public IWorldFamily {
 public:
  explicit CPetsFamily(WorldState& state) : state_(state) {}

  const char* File() const override { return "pets.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    bool hasOwner = false;
    for (const WorldRecord& record : records) {
      if (record.kind == "owner") {
        record.Allow({"x", "y"});
        owner_ = Tile{static_cast<int>(record.Number("x", 1, 0xFFFF)), static_cast<int>(record.Number("y", 1, 0xFFFF))};
        hasOwner = true;
      } else if (record.kind == "pet") {
        LoadPet(record, catalog);
      } else if (record.kind == "skill") {
        LoadSkill(record);
      } else {
        record.Fail("unknown line \"" + record.kind + "\"");
      }
    }
    if (!pets_.empty() && !hasOwner) throw WorldError(std::string(File()) + ": pets without an owner tile");
  }

  void Start(IWorldOutput& out) override {
    if (pets_.empty()) return;
    std::string group{static_cast<char>(kPetPack), static_cast<char>(pets_.size())};
    for (const Pet& pet : pets_) group += static_cast<char>(pet.slot) + RecordBytes(PetWire(pet, false));
    out.Send(Header(kPackageSnapshot, 0, kAddedGroups), group);
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    const MsgHeader& h = message.header;
    if (h.id == kAskExtra) return SendExtra(out);
    if (h.id == kWalk || h.id == kRun) {
      Follow(h.id == kWalk ? 1 : 2, Tile{h.at8, h.at10}, out);
      return false;  // the walk itself is granted by the movement replies
    }
    if (h.id != kUseItem || (h.at6 & 0xFF) != kPetPack) return false;
    const Pet* pet = Find(static_cast<DWORD>(h.value));
    const bool usable = pet != nullptr && (h.at6 >> 8) == kUsePack;
    out.Send(Header(kMoveResult, pet != nullptr ? pet->id : static_cast<DWORD>(h.value), h.at6, 0,
                    usable ? 0 : kRefused),
             {});
    if (!usable) return true;
    const bool wasOut = state_.petOut == static_cast<long>(pet->id);
    if (state_.petOut != 0) Recall(out);
    if (!wasOut) Release(*pet, out);
    return true;
  }

 private:
  void LoadPet(const WorldRecord& record, CWorldCatalog& catalog) {
    record.Allow({"slot", "id", "name", "kind", "looks", "level", "vitality", "stamina", "charm", "wisdom", "intimacy", "next",
                  "hatched", "talent", "base", "factors"});
    Pet pet;
    pet.slot = static_cast<int>(record.Number("slot", 0, kPetSlots - 1));
    pet.id = static_cast<DWORD>(record.Number("id", 1, 0x7FFFFFFF));
    pet.name = record.Text("name");
    if (pet.name.empty() || pet.name.size() >= sizeof(GoodWire::name)) record.Fail("name= takes 1-15 bytes");
    pet.kind = static_cast<WORD>(record.Number("kind", 1, 0xFFFF));
    pet.looks = static_cast<WORD>(record.NumberOr("looks", 0, 0xFFFF, 0));
    pet.level = static_cast<WORD>(record.Number("level", 1, 0xFFFF));
    pet.vitality = static_cast<BYTE>(record.NumberOr("vitality", 1, 0xFF, 100));
    pet.stamina = static_cast<BYTE>(record.NumberOr("stamina", 0, 0xFF, 10));
    pet.charm = static_cast<BYTE>(record.NumberOr("charm", 0, 0xFF, 10));
    pet.wisdom = static_cast<BYTE>(record.NumberOr("wisdom", 0, 0xFF, 10));
    pet.next = static_cast<WORD>(record.NumberOr("next", 1, 0xFFFF, 100));
    pet.intimacy = static_cast<WORD>(record.NumberOr("intimacy", 0, pet.next, 0));
    pet.hatched = static_cast<WORD>(record.NumberOr("hatched", 0, kHatched, kHatched));
    LoadTalents(record, pet);
    for (const Pet& other : pets_) {
      if (other.slot == pet.slot) record.Fail("slot " + std::to_string(pet.slot) + " holds a pet already");
    }
    catalog.Define("pet", static_cast<long>(pet.id), record);
    pets_.push_back(pet);
  }

  static void LoadTalents(const WorldRecord& record, Pet& pet) {
    const std::string levels = record.TextOr("talent", "");
    if (levels.empty()) return;
    const std::vector<std::string> words = SplitNames(levels, '/');
    if (words.size() != kTalents) record.Fail("talent= takes four levels L/L/L/L");
    for (int i = 0; i < kTalents; ++i) {
      const std::string& word = words[static_cast<std::size_t>(i)];
      if (word.size() > 3 || word.find_first_not_of("0123456789") != std::string::npos || std::stoi(word) > 255) {
        record.Fail("talent= takes levels of 0-255");
      }
      pet.talents[static_cast<std::size_t>(i)] = static_cast<BYTE>(std::stoi(word));
    }
    pet.talentBase = static_cast<BYTE>(record.Number("base", 0, 255));
    pet.talentFactors = static_cast<WORD>(record.Number("factors", 0, 0xFFFF));
  }

  // The extra data of the current pet: the one out, else the first; none without pets.
  bool SendExtra(IWorldOutput& out) const {
    if (pets_.empty()) return false;
    const Pet* pet = state_.petOut != 0 ? Find(static_cast<DWORD>(state_.petOut)) : &pets_.front();
    std::string extra(kExtraBytes, '\0');
    for (int i = 0; i < kTalents; ++i) extra[kTalentLevelsAt + static_cast<std::size_t>(i)] = static_cast<char>(pet->talents[static_cast<std::size_t>(i)]);
    extra[kTalentBaseAt] = static_cast<char>(pet->talentBase);
    extra.replace(kTalentFactorsAt, sizeof pet->talentFactors, RecordBytes(pet->talentFactors));
    out.Send(Header(kExtraData, 0), extra);
    return true;
  }

  void LoadSkill(const WorldRecord& record) {
    record.Allow({"id", "level"});
    if (pets_.empty()) record.Fail("no pet above this line");
    std::vector<WORD>& skills = pets_.back().skills;
    if (skills.size() == kSkillsMost) record.Fail("a pet holds at most " + std::to_string(kSkillsMost) + " skills");
    const long id = record.Number("id", 1, kSkillIdMost);
    const long level = record.Number("level", 1, kSkillLevelMost);
    skills.push_back(static_cast<WORD>(id | level << kSkillLevelShift));
  }

  const Pet* Find(DWORD id) const {
    for (const Pet& pet : pets_) {
      if (pet.id == id) return &pet;
    }
    return nullptr;
  }

  Tile Beside() const { return Tile{owner_.x + kBesideX, owner_.y + kBesideY}; }

  // The slot shows the pet out or in, and the player's record names it or none.
  void Mark(const Pet& pet, bool released, IWorldOutput& out) const {
    out.Send(Header(kGoodPatch, pet.id, kPetPack), FieldPatch(kPetStateAt, released ? kPetOut : BYTE{0}));
    SendOwnPatch(state_.player.id, FieldPatch(kOwnPetAt, released ? pet.id : DWORD{0}), out);
  }

  void Release(const Pet& pet, IWorldOutput& out) {
    state_.petOut = static_cast<long>(pet.id);
    Mark(pet, true, out);
    const Tile at = Beside();
    SimpleCharacterRecord figure{};
    figure.id = pet.id;
    figure.direction = 4;
    figure.level = static_cast<BYTE>(pet.level);
    figure.serverTileX = static_cast<WORD>(at.x);
    figure.serverTileY = static_cast<WORD>(at.y);
    std::strncpy(figure.texts.name, pet.name.c_str(), sizeof figure.texts.name - 1);
    figure.looks = Looks(pet);
    out.Send(Header(kAppear, pet.id, static_cast<WORD>(at.x), static_cast<WORD>(at.y)), RecordBytes(figure));
  }

  void Recall(IWorldOutput& out) {
    const Pet* pet = Find(static_cast<DWORD>(state_.petOut));
    state_.petOut = 0;
    Mark(*pet, false, out);
    out.Send(Header(kDisappear, pet->id), {});
  }

  void Follow(int pace, Tile to, IWorldOutput& out) {
    owner_ = to;
    if (state_.petOut == 0) return;
    const Tile at = Beside();
    out.Send(Header(kMove, static_cast<DWORD>(state_.petOut), static_cast<WORD>(pace << 8), static_cast<WORD>(at.x),
                    static_cast<WORD>(at.y)),
             {});
  }

  WorldState& state_;  // the pet that is out is kept there
  Tile owner_;
  std::vector<Pet> pets_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakePetsFamily(WorldState& state) { return std::make_unique<CPetsFamily>(state); }

}  // namespace testserver
