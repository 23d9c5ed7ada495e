// The running totals that a shop window keeps for the buying checks of its goods icons: the
// money already committed to its basket (apart for goods from the NPC goods list and from a
// stall view) and the weight already chosen.
#include "items/CtrlGoodIcon.h"
#include "items/ItemServices.h"
#include "items/PetServiceWnds.h"
#include "items/PetStallWnds.h"
#include "quests/NpcTradeWnd.h"
#include "items/Wiring.h"

namespace {

DWORD CommittedMoney(CControl* window, int srcPack) {
  if (window == nullptr) return 0;
  if (window->IsKindOf(TAGCLASS(CNpcTradeWndS)))
    return srcPack == CCtrlGoodIcon::kPackNpcGoods ? CNpcTradeWndS::BasketTotal() : 0;
  if (window->IsKindOf(TAGCLASS(COPetSaleWndS)))
    return srcPack == CCtrlGoodIcon::kPackStallView ? static_cast<COPetSaleWndS*>(window)->GetTotal() : 0;
  if (window->IsKindOf(TAGCLASS(CPetTradeWndQ))) return static_cast<CPetTradeWndQ*>(window)->TotalPrice();
  return 0;
}

int ChosenWeight(CControl* window) {
  if (window == nullptr) return 0;
  if (window->IsKindOf(TAGCLASS(COPetSaleWndS))) return static_cast<COPetSaleWndS*>(window)->GetLoad();
  if (window->IsKindOf(TAGCLASS(CPetTradeWndQ))) return static_cast<CPetTradeWndQ*>(window)->CheckedLoad();
  return 0;
}

}  // namespace

void InstallShopTotals() {
  ItemServices& items = GetItemServices();
  items.committedMoney = CommittedMoney;
  items.chosenWeight = ChosenWeight;
}
