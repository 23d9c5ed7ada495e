// The guild skill table: every skill and level looked up.
#include "FuzzTable.h"
#include "gamedata/XmlGuildSkillMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTable<CXmlGuildSkillMgr>(data, size, [](CXmlGuildSkillMgr& mgr) {
    for (const auto& [id, skill] : mgr.Skills()) {
      mgr.FindSkill(id);
      for (int i = -1; i <= skill.GetLevelCount(); ++i) skill.GetLevel(i);
    }
  });
  return 0;
}
