// The player-shop messages from outside: the first byte picks the message id (437, 693, 949,
// 1205, 1461), the rest is the whole message; the handlers feed the shop manager and pack 8,
// whose texts and counts are read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ProtocolWorldSetup.h"
#include "items/CtrlGoodIcon.h"
#include "trade/ShopMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CMainWnd* root = MakeProtocolWorld();
  static constexpr WORD kIds[] = {437, 693, 949, 1205, 1461};
  DispatchPickedMessage(*root, kIds, data, size);
  const CShopMgr& shops = GetShopMgr();
  std::size_t total = FieldText(shops.m_shopData.Get().name).size() + FieldText(shops.m_shopData.Get().description).size();
  for (int i = 0; i < shops.m_shopList.GetCount(); ++i) total += FieldText(shops.m_shopList.GetEntry(i)->description).size();
  for (int i = 0; i < shops.m_saleLog.GetCount(); ++i) total += FieldText(shops.m_saleLog.GetRecord(i)->name).size();
  if (shops.m_shopList.GetCount() > CShopMgr::CShopListWrapper::kMaxEntries ||
      shops.m_saleLog.GetCount() > CShopMgr::CSaleLogWapper::kMaxRecords || total > 100000)
    std::abort();
  (void)shops.m_saleLog.QueryBillDate(4);
  return 0;
}
