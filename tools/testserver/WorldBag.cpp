// bag.world: what the player carries and wears when the world takes the connection, sent as
// one whole-package snapshot; a good moved between bag and equipment is moved here too and
// placed by the answer, a good used from the bag that is worn (items.world's wear=) goes to
// its equipment slot when that is free; a medicine (mode 0) used from the bag or from the quick
// bar, whose cells are the bag's last slots, is used up one at a time where it lies; any other use
// of a good of the bag or the equipment is refused (it returns to its slot); uses of goods in
// other packs are left to the families that keep them. The client moves goods within its bag
// without telling the world, so a good taken off into a bag slot the world still fills goes into
// the first free one. A part split off a stack of the bag goes into the first free slot as a good
// of its own (nothing is answered when the bag is full: the client has put the part back). The
// client's report of where its goods lie (sent when the player leaves a map) puts the world's bag
// goods where the client has them; it has no answer.
//   carry item=N [slot=N] [count=N]     a good in the bag (the first free slot when not given)
//   wear item=N slot=N                  a good in an equipment slot
#include <cstddef>
#include <cstring>

#include "WorldFamilies.h"
#include "WorldMessages.h"

namespace testserver {

namespace {

constexpr int kQuickBarPack = 6;  // the bag's last slots, as the quick bar names them
constexpr int kMedicineMode = 0;

class CBagFamily : public IWorldFamily {
 public:
  explicit CBagFamily(WorldState& state) : goods_(state.goods) {}

  const char* File() const override { return "bag.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    for (const WorldRecord& record : records) {
      if (record.kind != "carry" && record.kind != "wear") record.Fail("unknown line \"" + record.kind + "\"");
      const bool worn = record.kind == "wear";
      const int pack = worn ? CWorldGoods::kEquipPack : CWorldGoods::kBagPack;
      if (worn) record.Allow({"item", "slot"});
      else record.Allow({"item", "slot", "count"});
      const long item = record.Number("item", 1, 0xFFFF);
      const int slot = worn ? static_cast<int>(record.Number("slot", 0, CWorldGoods::PackSlots(pack) - 1))
                            : static_cast<int>(record.NumberOr("slot", 0, CWorldGoods::PackSlots(pack) - 1, -1));
      const int count = static_cast<int>(record.NumberOr("count", 1, 0xFFFF, 1));
      catalog.Refer("item", item, record);
      const GoodTemplate* kind = goods_.Template(item);
      if (kind == nullptr) continue;  // the catalog names it once the world is read
      if (count > kind->stack) record.Fail("count=" + std::to_string(count) + " is more than a slot of it holds");
      if (!goods_.Give(item, count, pack, slot)) record.Fail("no free slot for it");
    }
  }

  void Start(IWorldOutput& out) override {
    MsgHeader header{};
    header.id = kPackageSnapshot;
    out.Send(header, goods_.Snapshot());
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    if (message.header.id == kObjectsPosition) {
      TakePositions(message);
      return true;
    }
    if (message.header.id == kCombineGood) return Split(message.header, out);
    if (message.header.id != kUseItem) return false;
    const MsgHeader& h = message.header;
    const int srcPack = (h.at6 & 0xFF) == kQuickBarPack ? CWorldGoods::kBagPack : h.at6 & 0xFF;
    if (CWorldGoods::PackSlots(srcPack) == 0) return false;  // a pack another family keeps
    HeldGood* good = goods_.Find(static_cast<DWORD>(h.value));
    int dstPack = h.at6 >> 8;
    int dstSlot = h.at8 >> 8;
    const bool used = dstPack == kUsePack;
    if (used && IsMedicine(good, srcPack)) return UseUp(*good, h, out);
    if (used) WornPlace(good, dstPack, dstSlot);
    if (good != nullptr && good->pack != CWorldGoods::kBagPack && dstPack == CWorldGoods::kBagPack &&
        goods_.SlotTaken(dstPack, dstSlot))
      dstSlot = goods_.FirstFreeSlot(dstPack);
    const bool movable = good != nullptr && good->pack == srcPack && dstSlot >= 0 &&
                         CWorldGoods::PackSlots(dstPack) > dstSlot && !goods_.SlotTaken(dstPack, dstSlot);
    MsgHeader result{};
    result.id = kMoveResult;
    result.value = h.value;
    result.at6 = h.at6;
    result.at10 = movable ? 0 : kRefused;
    out.Send(result, {});
    if (!movable) return true;
    // The client moved nothing itself for a use: the good leaves the slot it was used from.
    if (used) SendTakenGood(good->instance, out);
    good->pack = dstPack;
    good->slot = dstSlot;
    SendPlacedGood(goods_, *good, true, out);
    return true;
  }

 private:
  // The body holds {u32 id, u16 slot} per entry, the count at +10, the bag's entries first and
  // then those of the client's other packs, each pack's slots numbered from 0. Only goods the
  // world holds in the bag move; a report whose body is shorter than its count is ignored.
  void TakePositions(const WorldMessage& message) {
    constexpr std::size_t kEntry = sizeof(DWORD) + sizeof(WORD);
    const std::size_t count = message.header.at10;
    if (message.body.size() < count * kEntry) return;
    for (std::size_t i = 0; i < count; ++i) {
      DWORD id = 0;
      WORD slot = 0;
      std::memcpy(&id, message.body.data() + i * kEntry, sizeof id);
      std::memcpy(&slot, message.body.data() + i * kEntry + sizeof id, sizeof slot);
      HeldGood* good = goods_.Find(id);
      if (good != nullptr && good->pack == CWorldGoods::kBagPack && slot < CWorldGoods::PackSlots(CWorldGoods::kBagPack))
        good->slot = slot;
    }
  }

  // The header names the stack and, at +6, a second good (0 for a split); the count is at +10.
  // A merge of two stacks is left unanswered.
  bool Split(const MsgHeader& request, IWorldOutput& out) {
    if (request.at6 != 0 || request.at8 != 0) return false;
    HeldGood* stack = goods_.Find(static_cast<DWORD>(request.value));
    const int count = request.at10;
    if (stack == nullptr || stack->pack != CWorldGoods::kBagPack || count < 1 || count >= stack->count ||
        goods_.FirstFreeSlot(CWorldGoods::kBagPack) < 0)
      return true;
    const long item = stack->item;
    const DWORD instance = stack->instance;
    goods_.Take(instance, count);
    out.Send(Header(kGoodPatch, static_cast<std::int32_t>(instance), CWorldGoods::kBagPack),
             FieldPatch(offsetof(GoodWire, count), static_cast<WORD>(goods_.Find(instance)->count)));
    SendPlacedGood(goods_, *goods_.Give(item, count, CWorldGoods::kBagPack, -1), true, out);
    return true;
  }

  bool IsMedicine(const HeldGood* good, int srcPack) const {
    return good != nullptr && good->pack == CWorldGoods::kBagPack && srcPack == CWorldGoods::kBagPack &&
           goods_.Template(good->item)->stdMode == kMedicineMode;
  }

  // One of the good is used where it lies: the use is granted and what is left counted down,
  // or the good is gone with its last one.
  bool UseUp(HeldGood& good, const MsgHeader& request, IWorldOutput& out) {
    out.Send(Header(kMoveResult, request.value, request.at6), {});
    const DWORD instance = good.instance;
    goods_.Take(instance, 1);
    if (const HeldGood* left = goods_.Find(instance)) {
      out.Send(Header(kGoodPatch, static_cast<std::int32_t>(instance), CWorldGoods::kBagPack),
               FieldPatch(offsetof(GoodWire, count), static_cast<WORD>(left->count)));
    } else {
      SendTakenGood(instance, out);
    }
    return true;
  }

  // Where a used good is worn; a pack of no slots when it is not worn.
  void WornPlace(const HeldGood* good, int& pack, int& slot) const {
    const GoodTemplate* kind = good != nullptr ? goods_.Template(good->item) : nullptr;
    const bool wearable = kind != nullptr && kind->wear != GoodTemplate::kNotWorn && good->pack == CWorldGoods::kBagPack;
    pack = wearable ? CWorldGoods::kEquipPack : kUsePack;
    slot = wearable ? kind->wear : 0;
  }

  CWorldGoods& goods_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeBagFamily(WorldState& state) { return std::make_unique<CBagFamily>(state); }

}  // namespace testserver
