// The top-attribute ball's options, and the kind of a record built from the input's first bytes.
#include <cstring>

#include "FuzzTable.h"
#include "gamedata/GoodRecord.h"
#include "gamedata/NonsuchBallMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BYTE wire[CGoodRecord::kWireSize] = {};
  std::memcpy(wire, data, size < sizeof(wire) ? size : sizeof(wire));
  CGoodRecord record;
  record.SetWire(wire, true);
  FuzzTable<CNonsuchBallMgr>(data, size, [&record](CNonsuchBallMgr& mgr) {
    mgr.LoadFile("/nonexistent/nonsuchball.xml");  // the kind list and slot 0, which loading sets
    const int kind = mgr.FindKind(record);
    if (kind < 0 || kind > CNonsuchBallMgr::kKindCount) __builtin_trap();
    mgr.GetItemNames(kind);
  });
  return 0;
}
