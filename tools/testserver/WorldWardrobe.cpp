// wardrobe.world: the player's wardrobe, the clothing and look items the server keeps for him.
// Asking for it (the equipment window's wardrobe button, the safe box's link) sends its menu of
// types, then its items, then opens the window on the player. Another player's wardrobe and a
// house closet are not kept.
//   type id=N name=TEXT                          a main type of the menu, in order
//   subtype id=N name=TEXT                       a sub type of the main type above
//   clothes item=N type=N [sub=N] [key=N] [collected=0|1]
//                                                an item of the wardrobe under that main type
//                                                (and sub type), shelved in the order of its
//                                                key; not collected yet when collected=0
#include <cstring>

#include "WorldFamilies.h"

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

struct ClothesType {
  WORD id = 0;
  std::string name;
  std::vector<ClothesType> subTypes;
};

struct Clothes {
  long item = 0;
  WORD type = 0;
  WORD sub = 0;
  WORD key = 0;
  bool collected = true;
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
      } else {
        record.Fail("unknown line \"" + record.kind + "\"");
      }
    }
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    const MsgHeader& h = message.header;
    if (h.id != kClothesOper || types_.empty()) return false;
    if (h.value != player_.id || h.at6 != 0) return false;
    out.Send(Header(kClothesOper, 0, kWardrobeMenu), Menu());
    out.Send(Header(kClothesOper, 0, kWardrobeItems), Deflated(Items()));
    out.Send(Header(kClothesOper, static_cast<std::int32_t>(player_.id), kWardrobeOpen), {});
    return true;
  }

 private:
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
    const ClothesType* type = FindType(types_, clothes.type);
    if (type == nullptr) record.Fail("no type " + std::to_string(clothes.type) + " above this line");
    if (clothes.sub != 0 && FindType(type->subTypes, clothes.sub) == nullptr)
      record.Fail("type " + std::to_string(clothes.type) + " has no sub type " + std::to_string(clothes.sub));
    clothes_.push_back(clothes);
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
    DWORD id = kWardrobeIds;
    for (const Clothes& clothes : clothes_) {
      body += TlvItem(kClothesMain, ClothesNumber(clothes.type)) + TlvItem(kClothesSub, ClothesNumber(clothes.sub)) +
              TlvItem(kClothesKey, RecordBytes(clothes.key));
      GoodWire wire = goods_.Wire(HeldGood{id++, clothes.item, 1, kWardrobePack, 0});
      if (!clothes.collected) wire.itemFlags |= kClothesNotCollected;
      body += TlvItem(kClothesItem, RecordBytes(wire));
    }
    return body;
  }

  const WorldPlayer& player_;
  const CWorldGoods& goods_;
  std::vector<ClothesType> types_;
  std::vector<Clothes> clothes_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeWardrobeFamily(WorldState& state) {
  return std::make_unique<CWardrobeFamily>(state);
}

}  // namespace testserver
