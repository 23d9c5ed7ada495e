// The goods of the sample world: the item templates of items.world and every good the player
// holds, with the wire records and the bag snapshot the client reads. Shared by the families
// that give, take and move goods (bag, mall, shops, trade).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/GoodRecord.h"

namespace testserver {

struct GoodTemplate {
  long item = 0;
  std::string name;  // GBK, at most 15 bytes
  int stdMode = 0;
  int looks = 0;
  int shape = 0;     // the kind within the category
  long price = 0;
  int stack = 1;     // the most one slot holds
  static constexpr int kNotWorn = -1;
  int wear = kNotWorn;  // the equipment slot it is worn in
  int ac1 = 0;       // the wire's AC1 word: for a piece of furniture, its house element
  int level = 0;     // the item level byte: for furniture and its cards, the grade that prefixes the name
  // Kitchenware (modes 60-63): its grade (1-5), the employee level it needs, its strengthening
  // level and the base value of the stat it raises.
  int kitchenGrade = 0;
  int needLevel = 0;
  int strengthen = 0;
  int baseValue = 0;
};

struct HeldGood {
  DWORD instance = 0;
  long item = 0;
  int count = 1;
  int pack = 0;  // wire pack: 1 the bag, 4 the equipment
  int slot = 0;
};

class CWorldGoods {
 public:
  static constexpr int kBagPack = 1;
  static constexpr int kEquipPack = 4;

  void Define(const GoodTemplate& item) { templates_[item.item] = item; }
  const GoodTemplate* Template(long item) const;
  // Slots of a wire pack the world keeps (0 for another pack).
  static int PackSlots(int pack);

  // A new good in the slot (-1: the first free one); nothing when the slot is taken, out of
  // range or the pack full.
  std::optional<HeldGood> Give(long item, int count, int pack, int slot);
  HeldGood* Find(DWORD instance);
  bool SlotTaken(int pack, int slot) const;
  // The first slot of the pack that holds nothing; -1 when the pack is full.
  int FirstFreeSlot(int pack) const;
  const std::vector<HeldGood>& Held() const { return held_; }
  int FreeSlots(int pack) const;
  // The slots `count` of an item takes at its stack.
  int SlotsFor(long item, int count) const;
  // Takes `count` of a good; the good is gone when none is left. False when it has fewer.
  bool Take(DWORD instance, int count);

  GoodWire Wire(const HeldGood& good) const;
  // The body of a whole-package snapshot (201, mode 0): a group per pack {code, count} of
  // entries {slot, wire record}.
  std::string Snapshot() const;

 private:
  std::map<long, GoodTemplate> templates_;
  std::vector<HeldGood> held_;
  DWORD nextInstance_ = 10001;
};

}  // namespace testserver
