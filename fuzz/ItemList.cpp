// The item list of item.xml, and forge requirements from texts the server sends.
#include <string>

#include "FuzzTable.h"
#include "gamedata/XmlItemMgr.h"

// The same bytes serve twice, as the table handed to FuzzTable and, cut in two, as a pair of
// requirement texts keyed by the input's size.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTable<CXmlItemMgr>(data, size, [data, size](CXmlItemMgr& mgr) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Five bytes split into 2 and 3; c_str() then ends each text at its first zero.
    const std::size_t half = text.size() / 2;
    mgr.AddForgeNeed(static_cast<DWORD>(size), text.substr(0, half).c_str(), text.substr(half).c_str());
    const ForgeNeedRow* row = mgr.FindForgeNeed(static_cast<DWORD>(size));
    if (row && (row->first[ForgeNeedRow::kTextBytes - 1] != 0 || row->second[ForgeNeedRow::kTextBytes - 1] != 0))
      __builtin_trap();
  });
  return 0;
}
