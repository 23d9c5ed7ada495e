// The item tip rules: the first 156 bytes (when there are as many) are an item record whose
// tip is dumped, the rest is the rule table.
#include <cstring>

#include "FuzzTable.h"
#include "gamedata/GoodRecord.h"
#include "gamedata/TipsMgr.h"

namespace {

class Lines : public ITipLines {
 public:
  void AddText(const char* text, DWORD, int, int) override { total += std::strlen(text); }
  std::size_t total = 0;
};

class Doodad : public IDoodadTipSource {
 public:
  explicit Doodad(const GoodWire& wire) : wire_(wire) {}
  WORD GetShape() const override { return static_cast<WORD>(wire_.Shape[0] << 8 | wire_.Shape[1]); }
  WORD GetDura() const override { return wire_.Dura; }
  WORD GetDuraMax() const override { return wire_.DuraMax; }

 private:
  const GoodWire& wire_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CGoodRecord record;
  if (size >= CGoodRecord::kWireSize) {
    record.SetWire(data, true);
    data += CGoodRecord::kWireSize;
    size -= CGoodRecord::kWireSize;
  }
  FuzzTable<CTipsMgr>(data, size, [&record](CTipsMgr& mgr) {
    Lines lines;
    mgr.DumpTips(&record, &lines);
    const Doodad doodad(record.Wire());
    mgr.DumpDoodadTips(&doodad, &lines);
    mgr.IsUsable(&record);
    mgr.IsSplitable(&record);
    mgr.IsVenderable(&record);
    mgr.GetTipsFlag(&record);
  });
  return 0;
}
