/*
 * Keeps the goods the player holds in one flat list and turns them into the records the client
 * reads. Packs have no storage of their own: a slot is taken when a held good names it, so the
 * free-slot searches and counts scan that list. Templates must be defined before goods of their
 * item can be given, since the stack limit comes from there.
 */
#include "WorldGoods.h"

#include <algorithm>
#include <cstring>

#include "gamedata/DataBlocks.h"

namespace testserver {

const GoodTemplate* CWorldGoods::Template(long item) const {
  const auto found = templates_.find(item);
  return found == templates_.end() ? nullptr : &found->second;
}

int CWorldGoods::PackSlots(int pack) {
  if (pack == kBagPack) return CSelfData::kGoodsPackSizes[1];
  if (pack == kEquipPack) return CSelfData::kGoodsPackSizes[0];
  return 0;
}

bool CWorldGoods::SlotTaken(int pack, int slot) const {
  return std::any_of(held_.begin(), held_.end(), [&](const HeldGood& g) { return g.pack == pack && g.slot == slot; });
}

int CWorldGoods::FirstFreeSlot(int pack) const {
  for (int slot = 0; slot < PackSlots(pack); ++slot) {
    if (!SlotTaken(pack, slot)) return slot;
  }
  return -1;
}

int CWorldGoods::FreeSlots(int pack) const {
  return PackSlots(pack) -
         static_cast<int>(std::count_if(held_.begin(), held_.end(), [&](const HeldGood& g) { return g.pack == pack; }));
}

// Rounds up: 25 of an item that stacks to 10 gives (25 + 9) / 10 = 3 slots. The item must have a
// template.
int CWorldGoods::SlotsFor(long item, int count) const {
  const int stack = Template(item)->stack;
  return (count + stack - 1) / stack;
}

std::optional<HeldGood> CWorldGoods::Give(long item, int count, int pack, int slot) {
  const GoodTemplate* kind = Template(item);
  // One call fills one slot, so a count above the stack is refused, not split.
  if (kind == nullptr || count < 1 || count > kind->stack) return std::nullopt;
  if (slot < 0) slot = FirstFreeSlot(pack);
  // A full pack leaves the slot at -1, which the range check here turns away.
  if (slot < 0 || slot >= PackSlots(pack) || SlotTaken(pack, slot)) return std::nullopt;
  held_.push_back(HeldGood{nextInstance_++, item, count, pack, slot});
  return held_.back();
}

// The pointer goes stale once a good is added or removed, as the vector may move its elements.
HeldGood* CWorldGoods::Find(DWORD instance) {
  const auto found = std::find_if(held_.begin(), held_.end(), [&](const HeldGood& g) { return g.instance == instance; });
  return found == held_.end() ? nullptr : &*found;
}

bool CWorldGoods::Take(DWORD instance, int count) {
  HeldGood* good = Find(instance);
  if (good == nullptr || count < 1 || count > good->count) return false;
  good->count -= count;
  // Matches on the instance parameter because erasing shifts the elements under the pointer.
  if (good->count == 0) std::erase_if(held_, [&](const HeldGood& g) { return g.instance == instance; });
  return true;
}

GoodWire CWorldGoods::Wire(const HeldGood& good) const {
  GoodWire wire{};
  const GoodTemplate* kind = Template(good.item);
  wire.id = good.instance;
  wire.count = static_cast<WORD>(good.count);
  // An item without a template still yields a record, with just its id and count set.
  if (kind == nullptr) return wire;
  wire.price = static_cast<DWORD>(kind->price);
  std::strncpy(wire.name, kind->name.c_str(), sizeof wire.name - 1);
  wire.StdMode = static_cast<WORD>(kind->stdMode);
  wire.Looks = static_cast<WORD>(kind->looks);
  wire.Shape[0] = static_cast<BYTE>(kind->shape >> 8);  // big-endian on the wire
  wire.Shape[1] = static_cast<BYTE>(kind->shape & 0xFF);
  wire.countMax = static_cast<WORD>(kind->stack);
  wire.AC1 = static_cast<WORD>(kind->ac1);
  wire.itemLevel = static_cast<BYTE>(kind->level);
  wire.AC2 = static_cast<WORD>(kind->kitchenGrade);
  wire.needLevel = static_cast<BYTE>(kind->needLevel);
  wire.bytes140[1] = static_cast<BYTE>(kind->strengthen);
  const auto base = static_cast<WORD>(kind->baseValue);
  // Copied bytewise, in the host's byte order, into bytes 2 and 3.
  std::memcpy(&wire.bytes140[2], &base, sizeof base);
  wire.Dura = wire.DuraMax = 10000;
  wire.Index = static_cast<WORD>(kind->item);
  return wire;
}

std::string CWorldGoods::Snapshot() const {
  std::string body;
  for (const int pack : {kBagPack, kEquipPack}) {
    // Gathered apart because the count goes ahead of the entries; an empty pack still writes its
    // code and a 0.
    std::string entries;
    int count = 0;
    for (const HeldGood& good : held_) {
      if (good.pack != pack) continue;
      const GoodWire wire = Wire(good);
      entries += static_cast<char>(good.slot);
      entries.append(reinterpret_cast<const char*>(&wire), sizeof wire);
      ++count;
    }
    body += static_cast<char>(pack);
    body += static_cast<char>(count);
    body += entries;
  }
  return body;
}

}  // namespace testserver
