// The arena skill table, and the same input read as the passive cost text, with the cost of
// every level difference looked up.
#include <string_view>

#include "FuzzTable.h"
#include "gamedata/XmlPKMagicMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTable<CXmlPKMagicMgr>(data, size, [](CXmlPKMagicMgr& mgr) {
    for (const auto& [id, skill] : mgr.Skills())
      for (int i = -1; i <= skill.GetLevelCount(); ++i) skill.GetLevel(i);
  });
  PKSkillConsume costs;
  costs.ReadText(std::string_view(reinterpret_cast<const char*>(data), size));
  int64_t sum = 0;
  for (int level = 0; level < 256; ++level)
    if (const int index = PKSkillConsume::Index(level, 0); index >= 0)
      sum += int64_t{costs.passiveMoney[index]} + costs.passiveReputation[index];
  static_cast<void>(sum);
  return 0;
}
