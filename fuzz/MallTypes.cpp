// The mall types (message 653): the input after its first byte is the message, header and
// body, whose id is set to 653; the category part and the featured goods go into both mall
// models in turn, and what the windows read of them is read back.
#include <cstddef>
#include <cstdint>

#include "ProtocolWorldSetup.h"
#include "trade/TradeHelperNew.h"

namespace {

constexpr WORD kIds[] = {653};

void ReadBack(const CTradeHelper& mall) {
  for (int category = -1; category <= CTradeHelper::kCategories; ++category)
    for (int i = -1; i <= mall.GetTypeCount(category); ++i)
      if (const MallTypeEntry* entry = mall.GetTypeEntry(category, i)) (void)entry->name[0];
  for (int i = -1; i <= CTradeHelper::kFeatured; ++i)
    if (const CGoodRecord* good = CTradeHelper::GetFeatured(i)) (void)good->Wire().id;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CMainWnd* root = MakeProtocolWorld();
  SetUseNewMall(size > 0 ? data[0] & 1 : 0);
  DispatchPickedMessage(*root, kIds, data, size);
  ReadBack(GetActiveMall());
  SetUseNewMall(0);
  return 0;
}
