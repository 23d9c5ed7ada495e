// The exchange lists from outside: the first byte picks the reader (the voucher offer text,
// the market page message 1090, the shop search hits, the prize list message 1443), the rest
// is its input. Counts and prices of any value must neither divide by zero nor overflow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ProtocolWorldSetup.h"
#include "trade/ItemSearchWnd.h"
#include "trade/MarketMgr.h"
#include "trade/TicketChangeMgr.h"
#include "trade/YuanBaoMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CMainWnd* root = MakeProtocolWorld();
  if (size < 1) return 0;
  const char* input = reinterpret_cast<const char*>(data + 1);
  const std::size_t length = size - 1;
  switch (data[0] % 4) {
    case 0: {
      CYuanBaoMgr& vouchers = GetYuanBaoMgr();
      vouchers.InitData(input, length);
      vouchers.SetMode(data[0] % 6);
      for (int i = 0; i < vouchers.GetCount(); ++i) vouchers.SetStatus(i, 0, true);
      vouchers.SetProtoNum(data[0] % 5, 0xFFFFFFFFll);
      if (vouchers.SaleTotal() < 0) std::abort();
      (void)vouchers.BuildPurchaseText();
      break;
    }
    case 1:
    case 3: {
      static constexpr WORD kIds[] = {1090, 1443};
      DispatchPickedMessage(*root, std::span<const WORD>(kIds + data[0] % 4 / 3, 1), data, size);
      const CMarketMgr& market = GetMarketMgr();
      if (market.GetCount() > CMarketMgr::kMaxGoods) std::abort();
      for (int i = 0; i < market.GetCount(); ++i)
        if (strnlen(market.GetRowText(i), CMarketMgr::kRowTextBytes) >= CMarketMgr::kRowTextBytes) std::abort();
      break;
    }
    default: {
      std::vector<ShopSearchHit> hits;
      AppendSearchHits(input, length, hits);
      if (hits.size() > length / ShopSearchHit::kBytes) std::abort();
      break;
    }
  }
  DropQueuedBoxes(*root);
  return 0;
}
