// wardrobe.world: the player's wardrobe, the clothing and look items the server keeps for him.
// Asking for it (the equipment window's wardrobe button, the safe box's link) sends its menu of
// types, then its items, then opens the window on the player. Another player's wardrobe and a
// house closet are not kept.
// Goods move as the bag's do (1000): a bag good put in leaves the bag and is shelved under the
// type its mode is kept under; a collected item taken out goes into the bag's first free slot,
// or worn, into its equipment slot when that is free. Each move is answered by its result and,
// once granted, by the wardrobe sent again, which the open window shows.
//   type id=N name=TEXT                          a main type of the menu, in order
//   subtype id=N name=TEXT                       a sub type of the main type above
//   clothes item=N type=N [sub=N] [key=N] [collected=0|1]
//                                                an item of the wardrobe under that main type
//                                                (and sub type), shelved in the order of its
//                                                key; not collected yet when collected=0
//   shelve mode=N type=N [sub=N]                 where a bag good of that mode put in is
//                                                shelved; a good of another mode is refused
#include <algorithm>
#include <cstring>

#include "WorldFamilies.h"
#include "WorldMessages.h"

namespace testserver {

namespace {

constexpr WORD kClothesOper = 291;  // both ways
// The answers at +6.
constexpr WORD kWardrobeMenu = 64;
constexpr WORD kWardrobeItems = 65;
constexpr WORD kWardrobeOpen = 66;
// The records of the menu and the item list.
constexpr WORD kClothesMain = 10;
constexpr WORD kClothesSub = 11;
constexpr WORD kClothesName = 12;
constexpr WORD kClothesKey = 13;
constexpr WORD kClothesItem = 1;
constexpr std::size_t kMostClothesName = 15;
constexpr BYTE kClothesNotCollected = 0x40;     // in the item flags
constexpr DWORD kWardrobeIds = 800001;  // the wardrobe's goods, apart from the bag's
constexpr int kWardrobePack = 32;
constexpr int kNoSlot = -2;

struct ClothesType {
  WORD id = 0;
  std::string name;
  std::vector<ClothesType> subTypes;
};

struct Clothes {
  DWORD id = 0;  // the wardrobe's own good
  long item = 0;
  WORD type = 0;
  WORD sub = 0;
  WORD key = 0;
  bool collected = true;
};

// Where a good of a mode put in from the bag is shelved.
struct Shelving {
  WORD type = 0;
  WORD sub = 0;
};

std::string ClothesNumber(DWORD value) { return RecordBytes(value); }

class CWardrobeFamily : public IWorldFamily {
 public:
  explicit CWardrobeFamily(WorldState& state) : player_(state.player), goods_(state.goods) {}

  const char* File() const override { return "wardrobe.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    for (const WorldRecord& record : records) {
      if (record.kind == "type") {
        types_.push_back(LoadType(record));
      } else if (record.kind == "subtype") {
        if (types_.empty()) record.Fail("no type above this line");
        types_.back().subTypes.push_back(LoadType(record));
      } else if (record.kind == "clothes") {
        LoadClothes(record, catalog);
      } else if (record.kind == "shelve") {
        LoadShelving(record);
      } else {
        record.Fail("unknown line \"" + record.kind + "\"");
      }
    }
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    const MsgHeader& h = message.header;
    if (types_.empty()) return false;
    if (h.id == kUseItem) return Move(h, out);
    if (h.id != kClothesOper || h.value != player_.id || h.at6 != 0) return false;
    SendWardrobe(out);
    out.Send(Header(kClothesOper, static_cast<std::int32_t>(player_.id), kWardrobeOpen), {});
    return true;
  }

 private:
  // A good moved into or out of the wardrobe; moves between other packs are left to the others.
  bool Move(const MsgHeader& h, IWorldOutput& out) {
    const int srcPack = h.at6 & 0xFF;
    const int dstPack = h.at6 >> 8;
    if (srcPack != kWardrobePack && dstPack != kWardrobePack) return false;
    const auto id = static_cast<DWORD>(h.value);
    bool granted = false;
    if (srcPack == CWorldGoods::kBagPack && dstPack == kWardrobePack) granted = PutIn(h, id, out);
    else if (srcPack == kWardrobePack && dstPack == CWorldGoods::kBagPack) granted = TakeOut(h, id, CWorldGoods::kBagPack, -1, out);
    else if (srcPack == kWardrobePack && dstPack == CWorldGoods::kEquipPack) granted = TakeOut(h, id, CWorldGoods::kEquipPack, WornSlot(id), out);
    else Answer(h, false, out);
    if (granted) SendWardrobe(out);
    return true;
  }

  // The move's result; it goes before the good's new place, so that the client settles the good
  // in flight first.
  static bool Answer(const MsgHeader& request, bool granted, IWorldOutput& out) {
    out.Send(Header(kMoveResult, request.value, request.at6, request.at8, granted ? 0 : kRefused), {});
    return granted;
  }

  bool PutIn(const MsgHeader& h, DWORD instance, IWorldOutput& out) {
    const HeldGood* good = goods_.Find(instance);
    const bool inBag = good != nullptr && good->pack == CWorldGoods::kBagPack;
    const auto shelving = inBag ? shelving_.find(goods_.Template(good->item)->stdMode) : shelving_.end();
    if (!Answer(h, shelving != shelving_.end(), out)) return false;
    Clothes clothes;
    clothes.id = nextId_++;
    clothes.item = good->item;
    clothes.type = shelving->second.type;
    clothes.sub = shelving->second.sub;
    clothes.key = static_cast<WORD>(std::min(LastKey(clothes.type, clothes.sub) + 1, 0xFFFF));
    clothes_.push_back(clothes);
    goods_.Take(instance, good->count);
    SendTakenGood(instance, out);
    return true;
  }

  // A collected item leaves the wardrobe as a good of the player's, into the pack's slot (-1:
  // the first free one).
  bool TakeOut(const MsgHeader& h, DWORD id, int pack, int slot, IWorldOutput& out) {
    const auto clothes = std::ranges::find_if(clothes_, [id](const Clothes& c) { return c.id == id && c.collected; });
    const bool room = slot == -1 ? goods_.FreeSlots(pack) > 0 : slot >= 0 && !goods_.SlotTaken(pack, slot);
    if (!Answer(h, clothes != clothes_.end() && room, out)) return false;
    const std::optional<HeldGood> good = goods_.Give(clothes->item, 1, pack, slot);
    clothes_.erase(clothes);
    SendPlacedGood(goods_, *good, true, out);
    return true;
  }

  // The equipment slot a wardrobe item is worn in; none (-2) when it is not worn or not kept.
  int WornSlot(DWORD id) const {
    for (const Clothes& clothes : clothes_)
      if (clothes.id == id && goods_.Template(clothes.item)->wear != GoodTemplate::kNotWorn)
        return goods_.Template(clothes.item)->wear;
    return kNoSlot;
  }

  int LastKey(WORD type, WORD sub) const {
    int key = 0;
    for (const Clothes& clothes : clothes_)
      if (clothes.type == type && clothes.sub == sub) key = std::max<int>(key, clothes.key);
    return key;
  }

  void SendWardrobe(IWorldOutput& out) const {
    out.Send(Header(kClothesOper, 0, kWardrobeMenu), Menu());
    out.Send(Header(kClothesOper, 0, kWardrobeItems), Deflated(Items()));
  }

  static ClothesType LoadType(const WorldRecord& record) {
    record.Allow({"id", "name"});
    ClothesType type;
    type.id = static_cast<WORD>(record.Number("id", 1, 0xFFFF));
    type.name = record.Text("name");
    if (type.name.empty() || type.name.size() > kMostClothesName) record.Fail("name= takes 1-15 bytes");
    return type;
  }

  void LoadClothes(const WorldRecord& record, CWorldCatalog& catalog) {
    record.Allow({"item", "type", "sub", "key", "collected"});
    Clothes clothes;
    clothes.item = record.Number("item", 1, 0xFFFF);
    catalog.Refer("item", clothes.item, record);
    clothes.type = static_cast<WORD>(record.Number("type", 1, 0xFFFF));
    clothes.sub = static_cast<WORD>(record.NumberOr("sub", 0, 0xFFFF, 0));
    clothes.key = static_cast<WORD>(record.NumberOr("key", 0, 0xFFFF, 0));
    clothes.collected = record.NumberOr("collected", 0, 1, 1) == 1;
    CheckType(record, clothes.type, clothes.sub);
    clothes.id = nextId_++;
    clothes_.push_back(clothes);
  }

  void LoadShelving(const WorldRecord& record) {
    record.Allow({"mode", "type", "sub"});
    const int mode = static_cast<int>(record.Number("mode", 0, 0xFFFF));
    Shelving shelving;
    shelving.type = static_cast<WORD>(record.Number("type", 1, 0xFFFF));
    shelving.sub = static_cast<WORD>(record.NumberOr("sub", 0, 0xFFFF, 0));
    CheckType(record, shelving.type, shelving.sub);
    if (!shelving_.emplace(mode, shelving).second) record.Fail("mode " + std::to_string(mode) + " is shelved twice");
  }

  // A type and sub type named by a line must stand above it.
  void CheckType(const WorldRecord& record, WORD typeId, WORD sub) const {
    const ClothesType* type = FindType(types_, typeId);
    if (type == nullptr) record.Fail("no type " + std::to_string(typeId) + " above this line");
    if (sub != 0 && FindType(type->subTypes, sub) == nullptr)
      record.Fail("type " + std::to_string(typeId) + " has no sub type " + std::to_string(sub));
  }

  static const ClothesType* FindType(const std::vector<ClothesType>& types, WORD id) {
    for (const ClothesType& type : types)
      if (type.id == id) return &type;
    return nullptr;
  }

  std::string Menu() const {
    std::string body;
    for (const ClothesType& type : types_) {
      body += TlvItem(kClothesMain, ClothesNumber(type.id)) + TlvItem(kClothesName, type.name);
      for (const ClothesType& sub : type.subTypes)
        body += TlvItem(kClothesSub, ClothesNumber(sub.id)) + TlvItem(kClothesName, sub.name);
    }
    return body;
  }

  // Every item with the main type, sub type and key it is shelved under, each named before the
  // items it applies to.
  std::string Items() const {
    std::string body;
    for (const Clothes& clothes : clothes_) {
      body += TlvItem(kClothesMain, ClothesNumber(clothes.type)) + TlvItem(kClothesSub, ClothesNumber(clothes.sub)) +
              TlvItem(kClothesKey, RecordBytes(clothes.key));
      GoodWire wire = goods_.Wire(HeldGood{clothes.id, clothes.item, 1, kWardrobePack, 0});
      if (!clothes.collected) wire.itemFlags |= kClothesNotCollected;
      body += TlvItem(kClothesItem, RecordBytes(wire));
    }
    return body;
  }

  const WorldPlayer& player_;
  CWorldGoods& goods_;
  std::vector<ClothesType> types_;
  std::vector<Clothes> clothes_;
  std::map<int, Shelving> shelving_;  // by the good's mode
  DWORD nextId_ = kWardrobeIds;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeWardrobeFamily(WorldState& state) {
  return std::make_unique<CWardrobeFamily>(state);
}

}  // namespace testserver
