// A crafting configuration file ("VRAC") applied over a small recipe book.
#include <cstddef>
#include <cstdint>

#include "world/ACMethodMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CACMethodMgr manager;
  manager.LoadXmlText(
      "<r><equation SkillName=\"烹饪\" ItemType=\"t\"><target iNum=\"1\">x</target><source iNum=\"2\">y</source>"
      "</equation><equation SkillName=\"烹饪\" ItemType=\"u\"><source>z</source></equation></r>");
  manager.ApplyConfig(data, size);
  manager.BuildConfig();
  return 0;
}
