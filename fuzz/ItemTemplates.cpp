// The item template table: templates by index with their item records.
#include "FuzzTable.h"
#include "gamedata/XmlSimItemMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTable<CXmlSimItemMgr>(data, size, [](CXmlSimItemMgr& mgr) {
    for (const auto& [index, item] : mgr.GetItems()) {
      CXmlSimItem copy = item;
      if (mgr.FindItem(index) != &item || (copy.GetGood() == nullptr) != (item.GetGood() == nullptr)) __builtin_trap();
    }
  });
  return 0;
}
