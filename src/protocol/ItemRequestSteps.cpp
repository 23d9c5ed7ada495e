// The item requests that reach the packs: the move request and the trade withdrawal start the
// good's flight before they build their bytes (the move request tells the player when it is
// refused, and neither is sent then); the goods-position report lists the packs.
#include <cstring>
#include <string>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/ClothesMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/GoodInFlight.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/RequestBytes.h"
#include "trade/ShopMgr.h"

namespace {

constexpr int kBagPack = 1;
constexpr WORD kTradeTackoutId = 1027;

// The whole bag goes out as the bag: both name the same records.
int WirePack(int pack) { return pack == kWholeBagPack ? kBagPack : pack; }

}  // namespace

int CItemFamily::SEND_Use_Item(const CGoodRecord* good, int srcPack, int srcSlot, int dstPack, int dstSlot,
                                int count, int value, DWORD targetId) {
  TRACE_SCOPE("CGameControl::SEND_Use_Item");
  if (good == nullptr || g_pSelfData == nullptr) return -1;
  // A good used where it lies stays there while the server answers: a refusal only ends the
  // hold instead of putting a second copy back. A wardrobe's good never leaves its shelf before
  // the answer either: the wardrobe sends its goods again once a move is done.
  const CGoodRecord* head = CCtrlGoodIcon::FindPackHead(srcPack);
  const bool onShelf = srcPack == CClothesMgr::kWardrobePack || srcPack == CClothesMgr::kClosetPack;
  const bool inPlace = onShelf || (head != nullptr && srcSlot >= 0 && srcSlot < CCtrlGoodIcon::FindPackMax(srcPack) &&
                                   &head[srcSlot] == good);
  const DWORD id = good->Wire().id;
  srcPack = WirePack(srcPack);
  dstPack = WirePack(dstPack);
  // While the player is held or busy nothing is sent and nothing is said; only a move too
  // soon after the last one tells the player why.
  const CCharacter& self = g_pSelfData->m_character;
  if (self.m_nInputHold != 0 || self.m_record.busyByte != 0) return -1;
  if (!CGoodInFlight::Hold(*good, srcPack, srcSlot, dstPack, dstSlot, inPlace)) {
    g_MsgBoxMgr.PopSimpleAlert("你操作太快，请稍后再试", 0, 0, nullptr, false);
    return -1;
  }
  MsgHeader header{};
  header.value = static_cast<std::int32_t>(id);
  header.id = kUseItemId;
  PutByte(header, 6, srcPack);
  PutByte(header, 7, dstPack);
  PutByte(header, 8, srcSlot);
  PutByte(header, 9, dstSlot);
  if (srcPack == CCtrlGoodIcon::kPackStall || dstPack == CCtrlGoodIcon::kPackStall)
    PutByte(header, 10, GetShopMgr().m_shopData.Get().category);
  if (dstPack == kPackUse) std::memcpy(reinterpret_cast<BYTE*>(&header) + 8, &value, sizeof value);
  if (value == 0) return Control().SendRequest(header);
  std::string body;
  const std::int32_t target = static_cast<std::int32_t>(targetId);
  const WORD word = static_cast<WORD>(count);
  body.append(reinterpret_cast<const char*>(&value), sizeof value);
  body.append(reinterpret_cast<const char*>(&word), sizeof word);
  body.append(reinterpret_cast<const char*>(&target), sizeof target);
  return Control().SendRequest(header, body.data(), body.size());
}

int CItemFamily::SEND_Trade_Object_Tackout(const CGoodRecord* good, int pack, int slot) {
  TRACE_SCOPE("CGameControl::SEND_Trade_Object_Tackout");
  // Sent only when the withdrawal is held: a refused one leaves the offer as it is.
  if (good == nullptr || !CGoodInFlight::Hold(*good, CGoodInFlight::kOwnOffer, 0, pack, slot, false)) return -1;
  MsgHeader header{};
  header.value = static_cast<std::int32_t>(good->Wire().id);
  header.id = kTradeTackoutId;
  return SendGoodName(header, good);
}

int CItemFamily::SEND_Objects_Position() {
  TRACE_SCOPE("CGameControl::SEND_Objects_Position");
  CCtrlGoodIcon::ReturnItems(-1, 0);
  std::string body;
  WORD count = 0;
  for (int pack : {CCtrlGoodIcon::kPackWholeBag, CCtrlGoodIcon::kPackPetBag, CCtrlGoodIcon::kPackPetSlot,
                   CCtrlGoodIcon::kPackResource}) {
    const CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
    for (int slot = 0; head != nullptr && slot < CCtrlGoodIcon::FindPackMax(pack); ++slot) {
      if (head[slot].IsEmpty()) continue;
      const DWORD id = head[slot].Wire().id;
      const WORD place = static_cast<WORD>(slot);
      body.append(reinterpret_cast<const char*>(&id), sizeof id);
      body.append(reinterpret_cast<const char*>(&place), sizeof place);
      ++count;
    }
  }
  MsgHeader header{};
  header.id = 69;
  header.at10 = count;
  return Control().SendRequest(header, body.data(), body.size());
}
