#include "items/GoodInFlight.h"

#include <algorithm>

#include "core/FatalError.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "housing/HouseMiscMgr.h"
#include "items/CtrlGoodIcon.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "trade/TradeHelperNew.h"
#include "world/AutoPlay.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kOfferSlots = 9;

CSelfHelper* Helper() { return g_pSelfData != nullptr ? &g_pSelfData->m_helper : nullptr; }
CTradeData* Trade() { return g_pGameData != nullptr ? &g_pGameData->m_tradeData : nullptr; }

bool RawPending() { return Helper() != nullptr && Helper()->IsSubmitting(); }

bool TradeOpen() { return Trade() != nullptr && Trade()->m_bOpen; }

void Ignored(const char* what) { DebugPrintf("%s: no such request waits for it, nothing changes\n", what); }

// The packs where the client shows an own good.
constexpr int kOwnPacks[] = {CCtrlGoodIcon::kPackWholeBag, CCtrlGoodIcon::kPackPetBag,   CCtrlGoodIcon::kPackPetSlot,
                             CCtrlGoodIcon::kPackEquip,    CCtrlGoodIcon::kPackResource, CCtrlGoodIcon::kPackSafeBox,
                             CGoodInFlight::kOwnOffer};
// The list packs where windows keep an own good while they prepare an operation.
constexpr int kWindowPacks[] = {CCtrlGoodIcon::kPackPetParcel, CCtrlGoodIcon::kPackSubmit,
                                CCtrlGoodIcon::kPackCompose,   22,
                                CCtrlGoodIcon::kPackSend,      CCtrlGoodIcon::kPackGoodBuf,
                                CCtrlGoodIcon::kPackDecoration, 51};

bool PackHolds(int pack, DWORD id) {
  return std::ranges::any_of(CCtrlGoodIcon::PackRecords(pack),
                             [id](const CGoodRecord& good) { return !good.IsEmpty() && good.Wire().id == id; });
}

void RemoveFromOffer(int slot) {
  CGoodRecord* offer = CCtrlGoodIcon::FindPackHead(CGoodInFlight::kOwnOffer);
  if (offer == nullptr) return;
  for (int i = slot; i + 1 < kOfferSlots; ++i) offer[i].Copy(offer[i + 1]);
  offer[kOfferSlots - 1].SetId(0);
  int& count = CCtrlGoodIcon::PackCount(CGoodInFlight::kOwnOffer);
  count = std::max(0, count - 1);
}

CGoodRecord* FirstEmptyOffer() {
  CGoodRecord* offer = CCtrlGoodIcon::FindPackHead(CGoodInFlight::kOwnOffer);
  for (int i = 0; offer != nullptr && i < kOfferSlots; ++i)
    if (offer[i].IsEmpty()) return &offer[i];
  return nullptr;
}

// The offer's goods that the bag has no free record for go into the waiting list first, so that
// returning the offer does not put them onto the mouse.
void WaitOffersWithoutRoom(CTradeData& trade) {
  CGoodRecord* offer = CCtrlGoodIcon::FindPackHead(CGoodInFlight::kOwnOffer);
  if (offer == nullptr) return;
  int room = CountFreeRecords(CCtrlGoodIcon::PackRecords(CCtrlGoodIcon::kPackWholeBag));
  for (int i = 0; i < kOfferSlots; ++i) {
    if (offer[i].IsEmpty()) continue;
    if (room > 0) {
      --room;
      continue;
    }
    trade.AddWaitingGood(offer[i]);
    offer[i].SetId(0);
    int& count = CCtrlGoodIcon::PackCount(CGoodInFlight::kOwnOffer);
    count = std::max(0, count - 1);
  }
}

// Where a good goes back to: the pack that holds its source slot. Pack 1's cells and the
// shortcut bar are records of the whole bag.
struct Home {
  int pack;
  int slot;
};

Home HomeOf(int source, int slot) {
  if (source == CCtrlGoodIcon::kPackBag) return {CCtrlGoodIcon::kPackWholeBag, slot};
  if (source == CCtrlGoodIcon::kPackShortcut)
    return {CCtrlGoodIcon::kPackWholeBag, slot + CCtrlGoodIcon::kShortcutBase};
  return {source, slot};
}

// Slots that hold only their own good (equipment, pets, house props, the linked sale).
bool TakesOnlyItsOwnGood(int pack) {
  return pack == CCtrlGoodIcon::kPackPetSlot || pack == CCtrlGoodIcon::kPackEquip ||
         pack == CCtrlGoodIcon::kPackHouseProps || pack == 34 || pack == CCtrlGoodIcon::kPackLinkSale;
}

enum class Placed { kNowhere, kOnItsStack, kInARecord };

// The good into a pack's records: onto the record of the same id, else into its slot when it
// is free (-1: none), else, when any record will do, into the first free one.
Placed PlaceInto(std::span<CGoodRecord> records, const CGoodRecord& good, int slot, bool anyRecord) {
  for (CGoodRecord& record : records) {
    if (record.IsEmpty() || record.Wire().id != good.Wire().id) continue;
    // A pet is there already; a count never wraps past the largest one a record holds.
    if (record.IsGoods())
      record.SetCount(static_cast<WORD>(std::min(record.GetMoveCount() + good.GetMoveCount(), 0xFFFF)));
    return Placed::kOnItsStack;
  }
  CGoodRecord* place = nullptr;
  if (slot >= 0 && slot < static_cast<int>(records.size()) && records[static_cast<std::size_t>(slot)].IsEmpty())
    place = &records[static_cast<std::size_t>(slot)];
  else if (anyRecord)
    place = FirstFreeRecord(records);
  if (place == nullptr) return Placed::kNowhere;
  place->Copy(good);
  return Placed::kInARecord;
}

// An own good into a pack; a list pack (kept compact) takes it at its end and counts it.
bool PlaceOwn(int pack, const CGoodRecord& good, int slot, bool anyRecord) {
  const bool list = !CCtrlGoodIcon::IsFixedSlotPack(pack);
  const Placed placed = PlaceInto(CCtrlGoodIcon::PackRecords(pack), good, list ? -1 : slot, anyRecord);
  if (placed == Placed::kInARecord && list) ++CCtrlGoodIcon::PackCount(pack);
  return placed != Placed::kNowhere;
}

// A seller's good goes back to the seller's list, or leaves the client's view: it never
// becomes the player's.
void ReturnToSeller(CGoodRecord& good) {
  const int list = static_cast<int>(good.GetSrcPack());
  const int slot = static_cast<int>(good.GetSrcSlot());
  if (PlaceInto(CCtrlGoodIcon::PackRecords(list), good, slot, true) == Placed::kNowhere)
    DebugPrintf("CGoodInFlight: the seller's list %d has no place for good %u, it leaves\n", list, good.Wire().id);
  good.SetId(0);
}

}  // namespace

bool CGoodInFlight::Hold(const CGoodRecord& good, int srcPack, int srcSlot, int dstPack, int dstSlot, bool inPlace) {
  TRACE_SCOPE("CGoodInFlight::Hold");
  CSelfHelper* helper = Helper();
  if (helper == nullptr) return false;
  const CCharacter& self = g_pSelfData->m_character;
  const bool busy = self.m_nInputHold != 0 || self.m_record.busyByte != 0;
  if (!helper->Submit(&good, srcPack, srcSlot, dstPack, dstSlot, busy)) return false;
  helper->GetSubmit().goodInPlace = inPlace;
  return true;
}

bool CGoodInFlight::IsPending() {
  Lapse(GetTickCount());
  return RawPending();
}

bool CGoodInFlight::IsGoingTo(int pack) { return IsPending() && Helper()->GetSubmit().dstPack == pack; }

bool CGoodInFlight::IsComingFrom(int pack) { return IsPending() && Helper()->GetSubmit().srcPack == pack; }

CGoodRecord* CGoodInFlight::PendingWithId(DWORD id) {
  if (!IsPending() || id == 0) return nullptr;
  CGoodRecord& good = Helper()->GetSubmit().good;
  return good.Wire().id == id ? &good : nullptr;
}

bool CGoodInFlight::Lapse(DWORD now) {
  if (!RawPending() || now - Helper()->GetSubmitTick() < kLapse) return false;
  DebugPrintf("CGoodInFlight: good %u had no answer within %u ms and goes back\n", Helper()->GetSubmit().good.Wire().id,
              kLapse);
  Return();
  return true;
}

bool CGoodInFlight::SendMouseMove(int dstPack, int dstSlot, int count, int value, DWORD targetId) {
  TRACE_SCOPE("CGoodInFlight::SendMouseMove");
  MouseGood& mouse = CCtrlGoodIcon::Mouse();
  if (g_pGameControl == nullptr || RawPending()) return false;
  g_pGameControl->SEND_Use_Item(&mouse.good, mouse.srcPack, mouse.srcSlot, dstPack, dstSlot, count, value, targetId);
  if (!RawPending()) return false;
  CCtrlGoodIcon::ClearMouse();
  return true;
}

bool CGoodInFlight::SendMouseMerge(const CGoodRecord& target, int iconPack) {
  TRACE_SCOPE("CGoodInFlight::SendMouseMerge");
  MouseGood& mouse = CCtrlGoodIcon::Mouse();
  const int source = mouse.srcPack;
  if (g_pGameControl == nullptr || !Hold(mouse.good, source, 0, iconPack, 0, true)) return false;
  const WORD count = mouse.good.IsGoods() ? mouse.good.Wire().count : 0;
  g_pGameControl->SEND_Combine_Good(target.Wire().id, mouse.good.Wire().id,
                                    static_cast<WORD>(iconPack << 8 | (source & 0xFF)), count);
  // The good waits in its old place for the answer.
  CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackMouse, 0);
  return true;
}

bool CGoodInFlight::DropMouseGood() {
  TRACE_SCOPE("CGoodInFlight::DropMouseGood");
  const MouseGood& mouse = CCtrlGoodIcon::Mouse();
  if (mouse.state == 0) return false;
  const GoodWire dropped = mouse.good.Wire();
  if (!SendMouseMove(CGameControl::kPackGround, 0, 0, 0, 0)) return false;
  GetAutoPlay().AddPicked(dropped.id, 0, 0, dropped.name);
  return true;
}

bool CGoodInFlight::Offer(int slot) {
  TRACE_SCOPE("CGoodInFlight::Offer");
  MouseGood& mouse = CCtrlGoodIcon::Mouse();
  if (g_pGameControl == nullptr || !Hold(mouse.good, mouse.srcPack, mouse.srcSlot, kOwnOffer, slot, false))
    return false;
  g_pGameControl->SEND_Trade_Object_Tackin(&mouse.good);
  CCtrlGoodIcon::ClearMouse();
  return true;
}

bool CGoodInFlight::Withdraw(int slot) {
  TRACE_SCOPE("CGoodInFlight::Withdraw");
  CGoodRecord* offer = CCtrlGoodIcon::FindPackHead(kOwnOffer);
  if (g_pGameControl == nullptr || offer == nullptr || slot < 0 || slot >= kOfferSlots || offer[slot].IsEmpty() ||
      RawPending())
    return false;
  CGoodRecord& good = offer[slot];
  g_pGameControl->SEND_Trade_Object_Tackout(&good, static_cast<int>(good.GetSrcPack()),
                                            static_cast<int>(good.GetSrcSlot()));
  if (!RawPending()) return false;
  RemoveFromOffer(slot);
  return true;
}

void CGoodInFlight::Settle() {
  if (CSelfHelper* helper = Helper()) helper->EndSubmit();
}

void CGoodInFlight::Return() {
  TRACE_SCOPE("CGoodInFlight::Return");
  if (!RawPending()) return;
  CSelfHelper::SubmitRecord& submit = Helper()->GetSubmit();
  if (!submit.goodInPlace) {
    if (submit.srcPack == kOwnOffer && TradeOpen()) {
      // A withdrawal without its answer: the good is still offered.
      if (CGoodRecord* free = FirstEmptyOffer()) {
        free->Copy(submit.good);
        ++CCtrlGoodIcon::PackCount(kOwnOffer);
        submit.good.SetId(0);
      } else {
        GiveBack(submit.good);
      }
    } else {
      // An offer's good keeps its first source; any other good goes back where it was taken.
      if (submit.srcPack != kOwnOffer) {
        submit.good.SetSrcPack(static_cast<DWORD>(submit.srcPack));
        submit.good.SetSrcSlot(static_cast<DWORD>(submit.srcSlot));
      }
      GiveBack(submit.good);
    }
  }
  Helper()->EndSubmit();
  g_HouseMiscMgr.UpdateMappedItems();
}

void CGoodInFlight::PlaceOffer() {
  TRACE_SCOPE("CGoodInFlight::PlaceOffer");
  if (!TradeOpen() || !IsGoingTo(kOwnOffer)) return Ignored("675");
  // With all nine taken the good stays in flight until it lapses and goes back.
  CGoodRecord* free = FirstEmptyOffer();
  if (free == nullptr) return;
  const CSelfHelper::SubmitRecord& submit = Helper()->GetSubmit();
  free->Copy(submit.good);
  free->SetSrcPack(static_cast<DWORD>(submit.srcPack));
  free->SetSrcSlot(static_cast<DWORD>(submit.srcSlot));
  ++CCtrlGoodIcon::PackCount(kOwnOffer);
  Settle();
}

void CGoodInFlight::RefuseOffer() {
  if (!IsGoingTo(kOwnOffer)) return Ignored("676");
  Return();
}

void CGoodInFlight::TakeWithdrawn() {
  TRACE_SCOPE("CGoodInFlight::TakeWithdrawn");
  if (!TradeOpen() || !IsComingFrom(kOwnOffer)) return Ignored("677");
  MouseGood& mouse = CCtrlGoodIcon::Mouse();
  CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackMouse, 0);
  if (mouse.state != 0) {
    // The mouse good found no free place: it waits for room instead.
    KeepWithoutRoom(mouse.good);
    CCtrlGoodIcon::ClearMouse();
  }
  const CSelfHelper::SubmitRecord& submit = Helper()->GetSubmit();
  mouse.good.Copy(submit.good);
  mouse.state = 1;
  mouse.srcPack = submit.dstPack;
  mouse.srcSlot = submit.dstSlot;
  Settle();
}

void CGoodInFlight::EndTrade() {
  TRACE_SCOPE("CGoodInFlight::EndTrade");
  CTradeData* trade = Trade();
  if (IsGoingTo(kOwnOffer) || IsComingFrom(kOwnOffer)) {
    // The trade ended before the answer: an offered good goes back where it was taken, a
    // withdrawn one to its first source; without a free place it waits with the offer's goods.
    CSelfHelper::SubmitRecord& submit = Helper()->GetSubmit();
    if (submit.dstPack == kOwnOffer) {
      submit.good.SetSrcPack(static_cast<DWORD>(submit.srcPack));
      submit.good.SetSrcSlot(static_cast<DWORD>(submit.srcSlot));
    }
    if (!PutBack(submit.good) && trade != nullptr) trade->AddWaitingGood(submit.good);
    Settle();
  }
  if (trade != nullptr) {
    WaitOffersWithoutRoom(*trade);
    trade->m_bOpen = false;
  }
  CCtrlGoodIcon::ReturnItems(kOwnOffer, 0);
}

bool CGoodInFlight::IsSellerList(int pack) {
  return pack == CCtrlGoodIcon::kPackNpcGoods || pack == CCtrlGoodIcon::kPackStallView ||
         pack == CTradeHelperNew::kSecondShelfPack;
}

bool CGoodInFlight::PutBack(CGoodRecord& good) {
  TRACE_SCOPE("CGoodInFlight::PutBack");
  const int source = static_cast<int>(good.GetSrcPack());
  if (source == 0) {
    good.SetId(0);  // no recorded source: nothing to give it back to
    return true;
  }
  if (IsSellerList(source)) {
    ReturnToSeller(good);
    return true;
  }
  good.SetPrice(0);
  const Home home = HomeOf(source, static_cast<int>(good.GetSrcSlot()));
  const bool placed =
      PlaceOwn(home.pack, good, home.slot, !TakesOnlyItsOwnGood(home.pack)) ||
      (home.pack != CCtrlGoodIcon::kPackWholeBag && PlaceOwn(CCtrlGoodIcon::kPackWholeBag, good, -1, true));
  if (placed) good.SetId(0);
  return placed;
}

void CGoodInFlight::KeepWithoutRoom(CGoodRecord& good) {
  if (good.IsEmpty()) return;
  MouseGood& mouse = CCtrlGoodIcon::Mouse();
  if (mouse.state == 0) {
    mouse.good.Copy(good);
    mouse.state = 1;
    mouse.srcPack = static_cast<int>(good.GetSrcPack());
    mouse.srcSlot = static_cast<int>(good.GetSrcSlot());
  } else if (CTradeData* trade = Trade()) {
    DebugPrintf("CGoodInFlight: no free place for good %u, it waits for room\n", good.Wire().id);
    trade->AddWaitingGood(good);
  }
  good.SetId(0);
}

void CGoodInFlight::GiveBack(CGoodRecord& good) {
  if (!PutBack(good)) KeepWithoutRoom(good);
}

void CGoodInFlight::ForgetOtherCopies(DWORD id, const CGoodRecord* placed) {
  TRACE_SCOPE("CGoodInFlight::ForgetOtherCopies");
  if (id == 0) return;
  for (int pack : kOwnPacks) {
    CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
    for (int i = 0; head != nullptr && i < CCtrlGoodIcon::FindPackMax(pack); ++i) {
      if (&head[i] == placed || head[i].IsEmpty() || head[i].Wire().id != id) continue;
      if (pack == kOwnOffer)
        RemoveFromOffer(i--);
      else
        head[i].SetId(0);
    }
  }
  for (int pack : kWindowPacks)
    if (PackHolds(pack, id)) CCtrlGoodIcon::ClearItems(pack, id);
  MouseGood& mouse = CCtrlGoodIcon::Mouse();
  if (mouse.state != 0 && mouse.good.Wire().id == id) CCtrlGoodIcon::ClearMouse();
  if (CTradeData* trade = Trade()) trade->ForgetWaitingGood(id);
  if (RawPending() && Helper()->GetSubmit().good.Wire().id == id) Settle();
}
