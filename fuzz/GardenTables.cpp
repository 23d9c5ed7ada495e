// GardenMgr.xml: the input is the table's XML text, loaded into the garden tables; then the
// lookups and growth calculations run over whatever the text made of them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "garden/XmlGardenMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CXmlGardenMgr tables;
  if (!tables.LoadXmlText(std::string(reinterpret_cast<const char*>(data), size))) return 0;
  for (const auto& [id, plant] : tables.m_plants) {
    for (const DWORD seconds : {0u, 3600u, 18000u, 0xFFFFFFFFu}) {
      const int stage = plant.GetGrowthStage(seconds);
      plant.GetCurTex(seconds);
      plant.GetStageRemain(seconds, stage);
    }
    for (const CLevel& level : tables.m_levels) level.GetGuardTime(plant);
  }
  for (int level = -1; level < 4; ++level) tables.GetStealLevel(level);
  for (const auto& [number, cell] : tables.m_cells) {
    CCellLevel level;
    tables.FindCellLevelById(cell.m_id, level);
  }
  tables.GetKaiFaPrice(257);
  tables.ResetCellIds();
  tables.ClearGuardTime();
  return 0;
}
