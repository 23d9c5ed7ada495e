// items.world: the item templates of the sample world; every other file names goods by them.
//   item id=N name=TEXT mode=N looks=N price=N [shape=N] [stack=N] [wear=N]
// `mode` is the item category, `looks` the picture in the kit's item package, `price` in gold,
// `shape` the kind within the category (0 when not given), `stack` the most one slot holds (1
// when not given), `wear` the equipment slot the good is worn in when the player uses it (none
// when not given).
#include <cstring>

#include "WorldFamilies.h"

namespace testserver {

namespace {

class CItemsFamily : public IWorldFamily {
 public:
  explicit CItemsFamily(WorldState& state) : goods_(state.goods) {}

  const char* File() const override { return "items.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    for (const WorldRecord& record : records) {
      if (record.kind != "item") record.Fail("unknown line \"" + record.kind + "\"");
      record.Allow({"id", "name", "mode", "looks", "price", "shape", "stack", "wear"});
      GoodTemplate item;
      item.item = record.Number("id", 1, 0xFFFF);
      item.name = record.Text("name");
      if (item.name.empty() || item.name.size() >= sizeof(GoodWire::name)) record.Fail("name= takes 1-15 bytes");
      item.stdMode = static_cast<int>(record.Number("mode", 0, 0xFFFF));
      item.looks = static_cast<int>(record.Number("looks", 0, 0xFFFF));
      item.price = record.Number("price", 0, 0x7FFFFFFF);
      item.shape = static_cast<int>(record.NumberOr("shape", 0, 0xFFFF, 0));
      item.stack = static_cast<int>(record.NumberOr("stack", 1, 0xFFFF, 1));
      item.wear = static_cast<int>(
          record.NumberOr("wear", 0, CWorldGoods::PackSlots(CWorldGoods::kEquipPack) - 1, GoodTemplate::kNotWorn));
      catalog.Define("item", item.item, record);
      goods_.Define(item);
    }
  }

  bool Handle(const WorldMessage&, IWorldOutput&) override { return false; }

 private:
  CWorldGoods& goods_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeItemsFamily(WorldState& state) { return std::make_unique<CItemsFamily>(state); }

}  // namespace testserver
