// items.world: the item templates of the sample world; every other file names goods by them.
//   item id=N name=TEXT mode=N looks=N price=N [shape=N] [stack=N] [wear=N] [level=N]
//        [grade=N need=N plus=N base=N fee=N]
// `mode` is the item category, `looks` the picture in the kit's item package, `price` in gold,
// `shape` the kind within the category (0 when not given), `stack` the most one slot holds (1
// when not given), `wear` the equipment slot the good is worn in when the player uses it (none
// when not given), `level` the item level byte (for furniture and its cards the grade 2-6 that
// prefixes the name and colours the frame). Kitchenware (mode 60-63) alone takes `grade` (1-5),
// `need` the employee level it needs, `plus` its strengthening level (0-15) and `base` the value
// it adds to its stat and `fee` the funds a strengthening at the restaurant's smithy costs.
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
      record.Allow({"id", "name", "mode", "looks", "price", "shape", "stack", "wear", "level", "grade", "need", "plus",
                    "base", "fee"});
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
      item.level = static_cast<int>(record.NumberOr("level", 0, 0xFF, 0));
      ReadKitchenware(record, item);
      catalog.Define("item", item.item, record);
      goods_.Define(item);
    }
  }

  bool Handle(const WorldMessage&, IWorldOutput&) override { return false; }

 private:
  static bool IsKitchenware(int stdMode) { return stdMode >= 60 && stdMode <= 63; }

  static void ReadKitchenware(const WorldRecord& record, GoodTemplate& item) {
    if (!IsKitchenware(item.stdMode)) {
      for (const char* key : {"grade", "need", "plus", "base", "fee"})
        if (record.fields.contains(key)) record.Fail(std::string(key) + "= is for kitchenware (mode 60-63)");
      return;
    }
    item.kitchenGrade = static_cast<int>(record.NumberOr("grade", 1, 5, 1));
    item.needLevel = static_cast<int>(record.NumberOr("need", 0, 0xFF, 0));
    item.strengthen = static_cast<int>(record.NumberOr("plus", 0, 15, 0));
    item.baseValue = static_cast<int>(record.NumberOr("base", 0, 0xFFFF, 0));
    // The funds one strengthening at the restaurant's smithy costs: kitchenware carries it in AC1.
    item.ac1 = static_cast<int>(record.NumberOr("fee", 0, 0xFFFF, 0));
  }

  CWorldGoods& goods_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeItemsFamily(WorldState& state) { return std::make_unique<CItemsFamily>(state); }

}  // namespace testserver
