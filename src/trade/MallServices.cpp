#include "trade/MallServices.h"

#include <vector>

#include "core/Trace.h"
#include "gamedata/StaticData.h"
#include "items/CtrlGoodIcon.h"
#include "items/ItemServices.h"
#include "items/PetWardrobeHooks.h"
#include "protocol/ProtocolServices.h"
#include "trade/HotItemMgr.h"
#include "trade/TradeHelperNew.h"

namespace {

PackSource ListPack(std::vector<CGoodRecord>& (CTradeHelperNew::*list)()) {
  PackSource source;
  source.head = [list] {
    std::vector<CGoodRecord>& goods = (GetTradeHelperNew().*list)();
    return goods.empty() ? nullptr : goods.data();
  };
  source.size = [list] { return static_cast<int>((GetTradeHelperNew().*list)().size()); };
  return source;
}

std::vector<BuyListEntry> ActiveBuyList() {
  const CTradeHelper& mall = GetActiveMall();
  std::vector<BuyListEntry> entries;
  for (int i = 0; i < mall.GetBuyListCount(); ++i) {
    const MallBuyEntry* entry = mall.GetBuyListItem(i);
    entries.push_back({entry->goodId, entry->quantity, entry->looks, entry->answerMask != 0 ? 1u : 0u});
  }
  return entries;
}

void ClearBothMalls() {
  GetTradeHelper().Clear();
  GetTradeHelperNew().Clear();
}

const DataStep kStartMalls{DataStage::Startup, 280, ClearBothMalls};
const DataStep kResetMalls{DataStage::Reset, 66, ClearBothMalls};

}  // namespace

void InstallMallServices() {
  TRACE_SCOPE("InstallMallServices");
  ProtocolServices& protocol = GetProtocolServices();
  protocol.tradeHelperPrepareShelf = [](const char* data, std::size_t length, std::size_t entriesLength) {
    GetActiveMall().PrepareShelf(reinterpret_cast<const BYTE*>(data), length, entriesLength);
  };
  protocol.tradeHelperMenu = [](const char* msg, int length) { GetTradeHelper().SetMenuEntries(msg, length); };
  protocol.tradeHelperOptions = [](int bits) {
    GetTradeHelper().SetMenuFlags(static_cast<BYTE>(bits & 1), static_cast<BYTE>(bits >> 1 & 1));
  };
  protocol.tradeHelperShelf = [](const BYTE*, int) { GetActiveMall().InitShelf(); };
  protocol.fillSecondShelf = [](const BYTE* records, int count) { GetTradeHelperNew().SetSecondShelf(records, count); };
  protocol.tradeHelperBuyList = ActiveBuyList;
  protocol.tradeHelperClearBuyList = [] { GetActiveMall().ClearBuyList(); };
  protocol.tradeHelperNewSetCommendItems = [](const char* data, std::size_t length) {
    GetTradeHelperNew().SetCommendItems(reinterpret_cast<const BYTE*>(data), length);
  };
  protocol.hotItemParseIndex = [](int list, const char* data, std::size_t length) {
    g_HotItemMgr.ParseIndex(list, reinterpret_cast<const BYTE*>(data), length);
  };
  ItemServices& items = GetItemServices();
  items.pushcartToShelf = [](int slot) { GetTradeHelper().PushcartToShelf(slot); };
  items.shelfToPushcart = [](DWORD goodId) {
    CTradeHelperNew& mall = GetTradeHelperNew();
    mall.SetSecondShelfFlag(true);
    mall.ShelfToPushcart(goodId, 0);
  };
  // The quantity window has put the part into the basket; the mall in use counts anew.
  items.addToPushcart = [](DWORD, int) { GetActiveMall().UpdatePushcart(); };
  CCtrlGoodIcon::SetPackSource(CTradeHelperNew::kSecondShelfPack, ListPack(&CTradeHelperNew::GetSecondShelf));
  CCtrlGoodIcon::SetPackSource(CTradeHelperNew::kTryOnPack, ListPack(&CTradeHelperNew::GetTryOnList));
  PetWardrobeHooks().openMall = [] { GetActiveMall().OpenMall(); };
}
