// The mall's menus: the first byte picks the message among the buy menu (645: shelves, kind
// 128 rankings, kind 3 second shelf), the hot-item list (654) and the recommended outfits
// (869); the rest is the message, header and body. What the windows read is read back.
#include <cstddef>
#include <cstdint>

#include "ProtocolWorldSetup.h"
#include "trade/HotItemMgr.h"
#include "trade/TradeHelperNew.h"

namespace {

constexpr WORD kIds[] = {645, 654, 869};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CMainWnd* root = MakeProtocolWorld();
  DispatchPickedMessage(*root, kIds, data, size);
  const CTradeHelper& mall = GetTradeHelper();
  for (int i = 0; i < CTradeHelper::kRankRows; ++i) (void)mall.GetRankRow(i).name[0];
  CTradeHelperNew& newer = GetTradeHelperNew();
  for (int i = 0; i < CTradeHelperNew::kOutfits; ++i) (void)newer.GetOutfit(i).name[0];
  for (const CGoodRecord& good : newer.GetSecondShelf()) (void)good.Wire().id;
  for (int list = -1; list <= CHotItemMgr::kLists; ++list)
    for (int i = -1; i <= g_HotItemMgr.GetCount(list); ++i) (void)g_HotItemMgr.GetIndex(list, i);
  return 0;
}
