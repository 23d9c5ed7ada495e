// The pet skill table, then the input's bytes as skill words and fees, with every skill's
// availability asked (no notices: the message boxes are not there).
#include <cstring>
#include <vector>

#include "FuzzTable.h"
#include "gamedata/XmlPetSkillMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTable<CXmlPetSkillMgr>(data, size, [data, size](CXmlPetSkillMgr& mgr) {
    for (size_t i = 0; i + 1 < size && i < 64; i += 2) mgr.UpdateSkill(static_cast<WORD>(data[i] | data[i + 1] << 8));
    std::vector<int32_t> fees(size / 4);
    if (!fees.empty()) std::memcpy(fees.data(), data, fees.size() * 4);
    for (int32_t id : mgr.GetSkillIds()) {
      mgr.SetSkillFee(id, fees.data(), static_cast<int>(fees.size()));
      mgr.SetSkillState(id, 0);
      mgr.CheckAvailable(id);
      if (const CXmlPetSkill* skill = mgr.FindSkill(id))
        for (int level = -1; level <= skill->GetLevelCount(); ++level) skill->GetDetail(level);
    }
    for (int id = 0; id < 32; ++id) {
      mgr.FindPassiveSkill(id);
      mgr.FindPassiveItem(id);
    }
    mgr.RestoreSkill();
  });
  return 0;
}
