// RestaurantMgr.xml: the input is the table's XML text, loaded into the restaurant tables; then
// the lookups run over whatever the text made of them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "restaurant/XmlRestaurantMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CXmlRestaurantMgr tables;
  if (!tables.LoadXmlText(std::string(reinterpret_cast<const char*>(data), size))) return 0;
  for (const auto& [id, dish] : tables.m_dishes) {
    CDish copy;
    tables.GetDishByID(id, copy);
  }
  for (int n = -1; n < 20; ++n) {
    tables.GetNpc(n);
    tables.GetLvlInfo(n);
    tables.GetStrengthenLevel(n);
    tables.GetStrengthenBonus(0xFFFF, n);
    tables.GetFluctuationColor(n * 10);
    tables.GetQualityColor(static_cast<float>(n) * 7.5f);
    CWashEvent event;
    tables.GetWashEventByType(n, event);
    CWashReward reward;
    tables.GetWashReward(n, reward);
  }
  return 0;
}
