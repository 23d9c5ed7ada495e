/*
 * Finds out by class tag which kind of shop window it was given and returns that window's own
 * running total, or 0 when the source pack does not match.
 */
#include "items/ShopTotals.h"

#include "items/CtrlGoodIcon.h"
#include "items/PetServiceWnds.h"
#include "items/PetStallWnds.h"
#include "quests/NpcTradeWnd.h"

DWORD ShopCommittedMoney(CControl* window, int srcPack) {
  if (window == nullptr) return 0;
  if (window->IsKindOf(TAGCLASS(CNpcTradeWndS)))
    return srcPack == CCtrlGoodIcon::kPackNpcGoods ? CNpcTradeWndS::BasketTotal() : 0;
  if (window->IsKindOf(TAGCLASS(COPetSaleWndS)))
    return srcPack == CCtrlGoodIcon::kPackStallView ? static_cast<COPetSaleWndS*>(window)->GetTotal() : 0;
  // This window's total counts for every source pack.
  if (window->IsKindOf(TAGCLASS(CPetTradeWndQ))) return static_cast<CPetTradeWndQ*>(window)->TotalPrice();
  return 0;
}
