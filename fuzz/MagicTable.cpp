// The character skill table: every skill and level looked up.
#include "FuzzTable.h"
#include "gamedata/XmlMagicMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTable<CXmlMagicMgr>(data, size, [](CXmlMagicMgr& mgr) {
    for (const auto& [id, skill] : mgr.Skills()) {
      mgr.FindMagic(id);
      for (int i = -1; i <= skill.GetLevelCount(); ++i) skill.GetLevel(i);
    }
  });
  return 0;
}
