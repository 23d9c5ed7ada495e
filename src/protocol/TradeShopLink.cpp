// The shop, voucher, market and prize-ticket managers take their part of the message
// handlers: the shop records and operation answers, the voucher offers and modes, the market
// page and the prize list.
#include "protocol/TradeShopLink.h"

#include "protocol/ProtocolServices.h"
#include "trade/MarketMgr.h"
#include "trade/ShopMgr.h"
#include "trade/TicketChangeMgr.h"
#include "trade/YuanBaoMgr.h"

// Each slot gets a small function that fetches its manager when called, not here, so filling the
// table touches no manager. A second call simply assigns the slots again.
void InstallTradeShopLink() {
  ProtocolServices& services = GetProtocolServices();
  services.shopInitMerData = [](int kind, const char* data, std::size_t length) {
    GetShopMgr().InitMerData(kind, data, length);
  };
  services.shopApplyOperation = [](int op, const char* body, std::size_t length) {
    GetShopMgr().ApplyShopOperation(op, body, length);
  };
  services.shopInitShopList = [](int pages, int page, int category, int kind, const char* data, std::size_t length) {
    GetShopMgr().InitShopList(pages, page, category, kind, data, length);
  };
  services.shopSetRate = [](float rate) { GetShopMgr().SetShopRate(rate); };
  services.yuanBaoInitData = [](int mode, const char* text, std::size_t length) {
    CYuanBaoMgr& vouchers = GetYuanBaoMgr();
    // The offers are loaded before the mode is set, so code that runs on the mode change finds the
    // new ones.
    vouchers.InitData(text, length);
    vouchers.SetMode(mode);
  };
  // With clear set, the old offers go first, then the mode is set and InitProto runs for it;
  // without it only the mode changes.
  services.yuanBaoMode = [](int mode, bool clear) {
    CYuanBaoMgr& vouchers = GetYuanBaoMgr();
    if (clear) vouchers.Clear();
    vouchers.SetMode(mode);
    if (clear) vouchers.InitProto(mode);
  };
  services.marketReset = [](int page) { GetMarketMgr().Reset(page); };
  // The slot passes three arguments, but the market's Store takes only the first two.
  services.marketStore = [](int kind, int source, DWORD) { GetMarketMgr().Store(kind, source); };
  services.marketSetData = [](const BYTE* entry, std::size_t length) { GetMarketMgr().SetData(entry, length); };
  services.ticketChangeParse = [](const BYTE* data, std::size_t length) { GetTicketChangeMgr().ParseData(data, length); };
}

namespace {

// The comma expression runs the installation while static objects are initialised and yields true.
// InstallProtocolWiring does not call it.
const bool kTradeShopLinkInstalled = (InstallTradeShopLink(), true);

}  // namespace
