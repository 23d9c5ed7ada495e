// The face-to-face trade messages from outside: the first byte picks the message id (673-687,
// 912), the rest is the whole message; they run through the real handlers over the game data,
// the offer packs and the trade record, whose invariants are checked after each.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ProtocolWorldSetup.h"
#include "items/CtrlGoodIcon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CMainWnd* root = MakeProtocolWorld();
  static constexpr WORD kIds[] = {673, 674, 675, 676, 677, 681, 682, 683, 684, 686, 687, 912};
  DispatchPickedMessage(*root, kIds, data, size);
  // The partner's name always ends inside its field.
  const char* name = g_pGameData->m_tradeData.GetPartnerName();
  if (strnlen(name, CTradeData::kPartnerNameBytes) >= CTradeData::kPartnerNameBytes) std::abort();
  // The offers never hold more than their nine records.
  if (CCtrlGoodIcon::PackCount(CCtrlGoodIcon::kPackTrade) > CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackTrade))
    std::abort();
  return 0;
}
