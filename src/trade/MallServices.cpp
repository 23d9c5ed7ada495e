/*
 * Connects the lists of CTradeHelperNew to the item icons as packs, and empties both mall helpers
 * in the startup and reset data steps.
 */
#include "trade/MallServices.h"

#include <vector>

#include "core/Trace.h"
#include "gamedata/StaticData.h"
#include "items/CtrlGoodIcon.h"
#include "trade/TradeHelperNew.h"

namespace {

// Both callbacks fetch the list anew at each call, so they stay right when the vector grows and
// moves its storage. An empty list gives a null head and size 0.
PackSource ListPack(std::vector<CGoodRecord>& (CTradeHelperNew::*list)()) {
  PackSource source;
  source.head = [list] {
    std::vector<CGoodRecord>& goods = (GetTradeHelperNew().*list)();
    return goods.empty() ? nullptr : goods.data();
  };
  source.size = [list] { return static_cast<int>((GetTradeHelperNew().*list)().size()); };
  return source;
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
  CCtrlGoodIcon::SetPackSource(CTradeHelperNew::kSecondShelfPack, ListPack(&CTradeHelperNew::GetSecondShelf));
  CCtrlGoodIcon::SetPackSource(CTradeHelperNew::kTryOnPack, ListPack(&CTradeHelperNew::GetTryOnList));
}
