/*
 * Builds shelf records from item templates and settles purchases against the player's gold and
 * bag. A purchase runs every check before its first change, so a refusal leaves the state
 * untouched.
 */
#include "WorldSales.h"

#include <algorithm>
#include <cstring>

namespace testserver {

namespace {

constexpr WORD kBuyFail = 651;

}  // namespace

std::string ShelfRecords(const CWorldGoods& goods, const std::vector<long>& items, WORD stock) {
  std::string body;
  for (const long item : items) {
    const GoodTemplate* kind = goods.Template(item);
    // Items without a template are skipped, so there may be fewer records than items.
    if (kind == nullptr) continue;
    GoodWire wire{};
    wire.id = static_cast<DWORD>(item);
    wire.count = stock;
    wire.price = static_cast<DWORD>(kind->price);
    wire.Looks = static_cast<WORD>(kind->looks);
    wire.StdMode = static_cast<WORD>(kind->stdMode);
    // Copies at most one byte less than the field, leaving a zero from the cleared record as
    // terminator.
    std::memcpy(wire.name, kind->name.data(), std::min(kind->name.size(), sizeof wire.name - 1));
    body.append(reinterpret_cast<const char*>(&wire), sizeof wire);
  }
  return body;
}

void SellToPlayer(WorldState& state, const std::vector<WantedGood>& wanted, bool gift, IWorldOutput& out) {
  long total = 0;
  int slots = 0;
  for (const WantedGood& w : wanted) {
    const GoodTemplate* kind = state.goods.Template(w.item);
    if (kind == nullptr || w.count < 1) return RefusePurchase(PurchaseRefusal::kSoldOut, out);
    total += kind->price * w.count;
    // Slots are summed per wanted line, then compared with the free ones once.
    slots += state.goods.SlotsFor(w.item, w.count);
  }
  if (total > state.player.gold) return RefusePurchase(PurchaseRefusal::kNoGold, out);
  // A gift never enters the bag, so its room is not checked.
  if (!gift && state.goods.FreeSlots(CWorldGoods::kBagPack) < slots) return RefusePurchase(PurchaseRefusal::kNoRoom, out);
  state.player.gold -= total;
  SendGoldLeft(state.player.gold, out);
  if (gift) return;
  for (const WantedGood& w : wanted) GiveIntoBag(state.goods, w.item, w.count, out);
}

void RefusePurchase(PurchaseRefusal reason, IWorldOutput& out) {
  MsgHeader header{};
  header.id = kBuyFail;
  header.value = static_cast<std::int32_t>(reason);
  out.Send(header, {});
}

}  // namespace testserver
