/*
 * Collects goods out of the player's packs into one array and records where each was taken from,
 * so that they can be returned. A window calls InitBuf first, which returns goods left from an
 * earlier use, then PutGood for each good, and FreeBuf when it is done. The number of buffered
 * goods is not a member: it is the pack count held by CCtrlGoodIcon, which PutGood raises and
 * GetCount reads. The free functions find the current pet and hold the shared linked sale record.
 */
#include "items/ClientGoodBufMgr.h"

#include <algorithm>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "ui/MainWin.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

CClientGoodBufMgr g_ClientGoodBufMgr;

namespace {

constexpr DWORD kRidingBit = 0x1000;

bool IsRideKind(int kind) { return kind == 25 || kind == 26 || kind == 36 || kind == 37; }

}  // namespace

// The riding bit is in the second status word, the dress looks code at record byte 356 and the
// ride kind at 360.
int OwnRideSuitKind() {
  if (g_pSelfData == nullptr) return 0;
  const CharacterRecord& record = g_pSelfData->m_character.m_record;
  if ((record.statusMask2 & kRidingBit) == 0) return 0;
  const WORD dress = record.looks.costume;
  // Both ranges include their ends: dress 210 with ride kind 25 gives 25, while dress 213 gives 0
  // whatever the kind.
  if (!((dress >= 209 && dress <= 212) || (dress >= 273 && dress <= 276))) return 0;
  const int kind = record.looks.back;
  return IsRideKind(kind) ? kind : 0;
}

void CClientGoodBufMgr::InitBuf(int limit, bool compact) {
  TRACE_SCOPE("CClientGoodBufMgr::InitBuf");
  // Goods of the previous use go back before the new settings replace the old ones. The
  // notification is cleared as well, so SetNotify has to come after InitBuf.
  FreeBuf();
  m_nLimit = std::clamp(limit, 0, kMaxGoods);
  m_notify = {};
  m_bCompact = compact;
}

void CClientGoodBufMgr::FreeBuf() {
  TRACE_SCOPE("CClientGoodBufMgr::FreeBuf");
  CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackGoodBuf, 0);
}

int CClientGoodBufMgr::GetCount() const {
  return std::clamp(CCtrlGoodIcon::PackCount(CCtrlGoodIcon::kPackGoodBuf), 0, kMaxGoods);
}

void CClientGoodBufMgr::SendNotify() const {
  if (m_notify.command != 0 && g_pControl != nullptr) g_pControl->Msg(m_notify.command, m_notify.first, m_notify.second);
}

void CClientGoodBufMgr::PutGood(DWORD id, bool notify) {
  TRACE_SCOPE("CClientGoodBufMgr::PutGood");
  if (id == 0 || CCtrlGoodIcon::ExceedReserveMax(CCtrlGoodIcon::kPackGoodBuf) || g_pSelfData == nullptr) return;
  CGoodRecord* found = nullptr;
  int srcPack = 0;
  int srcSlot = 0;
  CSelfHelper& helper = g_pSelfData->m_helper;
  MouseGood& mouse = CCtrlGoodIcon::Mouse();
  // A good held in place for a merge still sits in its slot: it is taken from there, not from
  // the pending move's copy.
  CSelfHelper::SubmitRecord& pending = helper.GetSubmit();
  if (helper.CheckSubmit() && !pending.goodInPlace && pending.good.Wire().id == id) {
    found = &pending.good;
    srcPack = pending.srcPack;
    srcSlot = pending.srcSlot;
  } else if (mouse.state != 0 && mouse.good.Wire().id == id) {
    found = &mouse.good;
    srcPack = mouse.srcPack;
    srcSlot = mouse.srcSlot;
  } else {
    // Pack 40, the buffer itself, is outside the range, so a good that is already buffered is not
    // found and moved again. A pack with a null head is passed over.
    for (int pack = 1; pack <= 39 && found == nullptr; ++pack) {
      CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
      const int size = CCtrlGoodIcon::FindPackMax(pack);
      for (int slot = 0; head != nullptr && slot < size; ++slot) {
        if (head[slot].Wire().id != id) continue;
        found = &head[slot];
        srcPack = pack;
        srcSlot = slot;
        break;
      }
    }
  }
  if (found == nullptr) return;
  int& count = CCtrlGoodIcon::PackCount(CCtrlGoodIcon::kPackGoodBuf);
  CGoodRecord& target = m_goods[static_cast<std::size_t>(std::clamp(count, 0, kMaxGoods - 1))];
  target.Copy(*found);
  target.SetSrcPack(static_cast<DWORD>(srcPack));
  target.SetSrcSlot(static_cast<DWORD>(srcSlot));
  // The id is cleared only after the copy, since found points at the source record itself. With
  // the id gone from the source, a second PutGood does not take the good from there again.
  found->SetId(0);
  if (found == &mouse.good) mouse.state = 0;
  if (found == &pending.good) helper.EndSubmit();
  ++count;
  if (notify) SendNotify();
}

DWORD CClientGoodBufMgr::FindItemByIndex(int packType, WORD templateIndex) {
  const CGoodRecord* good = nullptr;
  CGoodRecord* head = CCtrlGoodIcon::FindPackHead(packType);
  for (int i = 0; head != nullptr && i < CCtrlGoodIcon::FindPackMax(packType) && good == nullptr; ++i)
    if (head[i].IsGoods() && !head[i].IsEmpty() && head[i].Wire().Index == templateIndex) good = &head[i];
  return good ? good->Wire().id : 0;
}

CGoodRecord* FindCurPet() {
  TRACE_SCOPE("FindCurPet");
  CGoodRecord* pets = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackPetSlot);
  const int rideKind = OwnRideSuitKind();
  // This pass covers every slot before the next one starts, so a pet that matches the ride in slot
  // 1 wins over an active pet in slot 0.
  for (int slot = 0; pets != nullptr && slot < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackPetSlot); ++slot) {
    CGoodRecord& pet = pets[slot];
    if (pet.IsEmpty()) continue;
    if (rideKind != 0 && pet.GetRideKind() == rideKind) return &pet;
  }
  for (int slot = 0; pets != nullptr && slot < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackPetSlot); ++slot)
    if (!pets[slot].IsEmpty() && pets[slot].GetPetActive() != 0) return &pets[slot];
  MouseGood& mouse = CCtrlGoodIcon::Mouse();
  if (mouse.state != 0 && mouse.good.Wire().kind == 1 && mouse.good.GetPetActive() != 0) return &mouse.good;
  return nullptr;
}

LinkSaleRecord& GetLinkSaleRecord() {
  // Built on the first call; all callers share this one object.
  static LinkSaleRecord record;
  return record;
}

int& GetLinkSaleCount() {
  static int count = 0;
  return count;
}
