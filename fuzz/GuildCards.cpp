// The guild card table: cards of three kinds with their levels.
#include "FuzzTable.h"
#include "gamedata/GuildCardData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTable<CGuildCardData>(data, size, [](CGuildCardData& cards) {
    for (const auto& [id, card] : cards.GetSkills())
      for (int i = -1; i <= card.GetLevelCount(); ++i) card.GetLevel(i);
    cards.GetBuilding(0);
  });
  return 0;
}
