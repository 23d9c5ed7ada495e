// Moving goods between the packs: picking up onto the mouse, dropping, merging, splitting,
// buying from shop lists, putting goods back where they came from and emptying packs.
#include <algorithm>

#include "core/FatalError.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "housing/HouseMiscMgr.h"
#include "items/ClientGoodBufMgr.h"
#include "gamedata/TipsMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/EnhanceWnd.h"
#include "items/GoodInFlight.h"
#include "items/ShopTotals.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "quests/NewbieGuide.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/RestaurantUi.h"
#include "ui/MainWin.h"
#include "gamedata/CaptionTable.h"

namespace {

// The bag, the shortcut bar and the whole bag are one store.
int BagNormal(int pack) {
  // Packs are compared after this mapping, so a move from the shortcut bar to the bag counts as a
  // move within one store.
  return pack == CCtrlGoodIcon::kPackShortcut || pack == CCtrlGoodIcon::kPackWholeBag ? CCtrlGoodIcon::kPackBag
                                                                                        : pack;
}

bool MovePending() { return CGoodInFlight::IsPending(); }

void DecrementCount(int pack, int by) {
  int& count = CCtrlGoodIcon::PackCount(pack);
  // The count stops at 0 even when more goods are removed than were counted.
  count = std::max(0, count - by);
}

// A good put down in a pack: the main tutorial (and, for a good added to a list pack, the
// house tutorial) may wait for a good of its picture there.
void TellGuides(int pack, const CGoodRecord& good, bool houseToo) {
  const auto looks = static_cast<WORD>(good.Wire().Looks);
  CMainGuide.CheckItemStep(static_cast<WORD>(pack), looks);
  if (houseToo) g_HomeGuide.CheckItemStep(static_cast<WORD>(pack), looks);
}

// Removes a record from a list pack: the records after it move down, the last is cleared.
void CloseUp(CGoodRecord* head, int size, int index) {
  // With size 5 and index 2, record 3 moves to 2 and 4 to 3, then 4 is cleared. The bound i + 1 <
  // size keeps the read inside the pack.
  for (int i = index; i + 1 < size; ++i) head[i].Copy(head[i + 1]);
  if (size > 0) head[size - 1].SetId(0);
}

}  // namespace

// ---- Stacking rules ----

bool CCtrlGoodIcon::IsSplitableGood(const CGoodRecord* good, bool needCount) {
  if (good == nullptr || good->IsEmpty()) return false;
  const GoodWire& wire = good->Wire();
  const int rule = g_TipsMgr.IsSplitable(good);
  // A rule of 0 or more decides alone; a negative one means there is no rule, and the StdMode
  // ranges below apply.
  if (rule >= 0) return rule != 0;
  const WORD m = wire.StdMode;
  const bool kind = m > 250 || (m >= 210 && m <= 245) || m == 153 || m == 156 || m == 160 || m == 174 || m == 175 ||
                    m == 180 || m == 202 || m == 267 || (m == 21 && (wire.Looks == 15101 || wire.Looks == 15102)) ||
                    (m == 161 && wire.Looks == 2077);
  if (!kind) return false;
  return !needCount || (good->IsGoods() && wire.count >= 2);
}

bool CCtrlGoodIcon::SameStackKind(const CGoodRecord& a, const CGoodRecord& b) {
  const GoodWire& x = a.Wire();
  const GoodWire& y = b.Wire();
  // The binding byte takes part, so two otherwise equal stacks with different binding stay apart.
  return x.StdMode == y.StdMode && x.Shape[0] == y.Shape[0] && x.Shape[1] == y.Shape[1] && x.Looks == y.Looks &&
         a.GetBindingByte() == b.GetBindingByte();
}

bool CCtrlGoodIcon::CanMerge(const CGoodRecord* a, const CGoodRecord* b) {
  if (a == nullptr || b == nullptr) return false;
  // An empty record fails in IsSplitableGood, so callers may pass a vacant slot without testing it
  // first.
  return a->GetTemplateIndex() == b->GetTemplateIndex() && IsSplitableGood(a, false) && IsSplitableGood(b, false) &&
         SameStackKind(*a, *b);
}

bool CCtrlGoodIcon::Composable(int kind, int stdMode) {
  const int m = stdMode;
  // These kinds are accepted by each of the five plain recipes below, and through them by kind 18.
  const bool base = (m >= 1 && m <= 49) || m == 173 || m == 209 || m == 252 || m == 253 || m == 254 || m == 260 ||
                    m == 302 || m == 460;
  switch (kind) {
    case 10:
      return (m >= 351 && m <= 400) || m == 236 || m == 255 || m == 256 || base;
    case 11:
      return (m >= 401 && m <= 500) || m == 245 || m == 407 || m == 417 || base;
    case 12:
      return (m >= 401 && m <= 500) || m == 202 || m == 223 || m == 231 || m == 237 || m == 272 || m == 273 || base;
    case 13:
      return (m >= 401 && m <= 450) || m == 210 || m == 211 || m == 220 || m == 222 || m == 230 || m == 455 || base;
    case 18:
      // Kind 18 accepts what any of the other five accepts: 274 passes through kind 19 although
      // kind 10 refuses it. The recursion is one level deep, since those five do not call back.
      return Composable(10, m) || Composable(11, m) || Composable(12, m) || Composable(13, m) || Composable(19, m);
    case 19:
      return m == 209 || m == 274 || m == 456 || base;
    default:
      return false;
  }
}

bool CCtrlGoodIcon::ExceedReserveMax(int packType) {
  // The limit is on the number of goods placed and can depend on the pack's mode. In submit mode
  // 12 a count of 1 still admits a good and a count of 2 is full. Packs not listed here do not
  // report full; ReserveAppend still checks their index against the pack size.
  const int count = PackCount(packType);
  switch (packType) {
    case kPackPetParcel:
      switch (PackMode(kPackPetParcel)) {
        case 24:
          return count >= 18;
        case 25:
          return count >= 32;
        case 27:
          return count >= 8;
        default:
          return false;
      }
    case kPackTrade:
      return count >= 9;
    case kPackSubmit: {
      const int mode = PackMode(kPackSubmit);
      if (mode == 4 || (mode >= 13 && mode <= 17)) return count >= 1;
      if (mode == 12) return count >= 2;
      return count >= 32;
    }
    case kPackCompose:
      return count >= 8;
    case kPackGoodBuf:
      return count >= g_ClientGoodBufMgr.GetLimit();
    case kPackDecoration:
      return count >= FindPackMax(kPackDecoration);
    default:
      return false;
  }
}

bool CCtrlGoodIcon::CheckJewelOperate(const CGoodRecord* good, int operation, const char** text) {
  const char* unused = nullptr;
  // The reference binds to the caller's pointer or to a local dummy, so the branches can write a
  // reason without testing for null.
  const char*& why = text ? *text : unused;
  // The reason starts empty, and an operation that is not listed is refused with this empty text.
  why = "";
  if (good == nullptr || good->IsEmpty()) {
    why = "错误物品";
    return false;
  }
  const WORD m = good->Wire().StdMode;
  if (m != 10 && m != 11 && m != 21 && m != 31) {
    why = "这个物品不能进行此操作";
    return false;
  }
  // By the messages below, 0x02 marks a hole, 0x04 a set gem, 0x08 a fully set piece and 0x10 a
  // curse.
  const BYTE gem = good->GetStateByte();
  switch (operation) {
    case 14:
      if (gem & 0x08) why = "装备已经嵌满宝石，无法继续打孔。";
      else if (gem & 0x02) why = "装备已经有孔！";
      else return true;
      return false;
    case 15:
      if (gem & 0x04) return true;
      why = "您这个道具上面没有镶嵌宝石！";
      return false;
    case 17:
      // The curse is tested before the hole, so state 0x12 is refused as cursed although it has a
      // hole.
      if (gem & 0x10) {
        why = "被诅咒状态，不能镶嵌宝石！";
        return false;
      }
      if (gem & 0x06) return true;
      why = "宝石只能镶嵌到打好孔的武器、衣服、帽子上！";
      return false;
    default:
      return false;
  }
}

// ---- Splitting and returning ----

void CCtrlGoodIcon::SplitOnMouse(CGoodRecord* good, int packType, int slot, int count) {
  TRACE_SCOPE("CCtrlGoodIcon::SplitOnMouse");
  // A request for 0 pieces takes one.
  if (count == 0) count = 1;
  if (good == nullptr || good->IsEmpty()) return;
  const int have = good->IsGoods() ? good->Wire().count : 0;
  // Asking for more than the stack holds changes nothing, and a record that is not goods holds 0.
  if (have < count) return;
  MouseGood& mouse = Mouse();
  mouse.state = 3;
  mouse.srcPack = packType;
  mouse.srcSlot = slot;
  mouse.good.Copy(*good);
  mouse.good.SetCount(static_cast<WORD>(count));
  // Taking the full stack is an ordinary pick-up: 10 of 10 gives state 1 and an empty slot, while
  // 4 of 10 gives state 3 and leaves 6 behind.
  if (count == have) {
    mouse.state = 1;
    good->SetId(0);
  } else {
    good->SetCount(static_cast<WORD>(have - count));
  }
}

void CCtrlGoodIcon::ReturnItems(int packType, DWORD id) {
  TRACE_SCOPE("CCtrlGoodIcon::ReturnItems");
  // Pack -1 stands for the good whose move is still waiting for the server, not for a real pack.
  if (packType == -1) {
    CGoodInFlight::Return();
    return;
  }
  if (packType == kPackMouse) {
    MouseGood& mouse = Mouse();
    if (mouse.state == 1 || mouse.state == 3) {
      // PutBack receives only the record, so the source pack and slot must be written into it
      // first.
      mouse.good.SetSrcPack(static_cast<DWORD>(mouse.srcPack));
      mouse.good.SetSrcSlot(static_cast<DWORD>(mouse.srcSlot));
      if (CGoodInFlight::PutBack(mouse.good)) {
        mouse.state = 0;
        mouse.srcPack = 0;
        mouse.srcSlot = 0;
      }
      // A good that found no room stays on the mouse (state kept).
    } else {
      mouse.state = 0;
    }
    g_HouseMiscMgr.UpdateMappedItems();
    return;
  }
  CGoodRecord* head = FindPackHead(packType);
  const int size = FindPackMax(packType);
  int returned = 0;
  for (int i = 0; head != nullptr && i < size; ++i) {
    CGoodRecord& good = head[i];
    // Id 0 returns every good in the pack; any other id returns only the matching ones.
    if (good.IsEmpty() || (id != 0 && good.Wire().id != id)) continue;
    // Without a free place the good goes onto a free mouse, else waits for room.
    CGoodInFlight::GiveBack(good);
    ++returned;
  }
  // Returned goods leave holes, and the list packs must stay gapless because ReserveAppend adds at
  // the count. With goods in slots 0 and 2, the second moves to 1 and slot 2 is cleared.
  if (IsCompactPack(packType) && head != nullptr) {
    int to = 0;
    for (int i = 0; i < size; ++i) {
      if (head[i].IsEmpty()) continue;
      // A record already in its place is skipped; otherwise it would be copied onto itself and
      // then cleared.
      if (i != to) {
        head[to].Copy(head[i]);
        head[i].SetId(0);
      }
      ++to;
    }
  }
  if (packType >= 0 && packType < kPackCount) {
    // For a single id the count drops by the goods found, so an id that is not in the pack leaves
    // it unchanged.
    if (id != 0)
      DecrementCount(packType, returned);
    else
      PackCount(packType) = 0;
  }
  g_HouseMiscMgr.UpdateMappedItems();
}

void CCtrlGoodIcon::ClearItems(int packType, DWORD id) {
  TRACE_SCOPE("CCtrlGoodIcon::ClearItems");
  if (packType == kPackMouse) {
    MouseGood& mouse = Mouse();
    // Only the state is reset here; the record on the mouse keeps its contents.
    if (mouse.state != 0 && (id == 0 || mouse.good.Wire().id == id)) mouse.state = 0;
  }
  if (packType == kPackNpcGoods) {
    if (FindPackHead(kPackNpcGoods) == nullptr) return;
    // The list belongs to its manager: it removes the entry (or everything for id 0).
    RemoveFromSource(kPackNpcGoods, id);
    if (id == 0)
      PackCount(kPackNpcGoods) = 0;
    else
      DecrementCount(kPackNpcGoods, 1);
    return;
  }
  CGoodRecord* head = FindPackHead(packType);
  const int size = FindPackMax(packType);
  if (head != nullptr) {
    if (id == 0) {
      for (int i = 0; i < size; ++i) head[i].SetId(0);
      PackCount(packType) = 0;
    } else {
      for (int i = 0; i < size; ++i) {
        if (head[i].Wire().id != id) continue;
        head[i].SetId(0);
        // In these packs the position of a slot matters, so removing a good leaves a hole and
        // neither shifts the others nor lowers the count.
        const bool keepHole = packType == kPackEquip || packType == kPackHouseProps ||
                              (packType == kPackGoodBuf && !g_ClientGoodBufMgr.IsCompact());
        if (!keepHole) {
          // Only the first match is removed, and the loop ends right after, so the shift cannot
          // disturb the search.
          if (IsCompactPack(packType)) CloseUp(head, size, i);
          DecrementCount(packType, 1);
        }
        break;
      }
    }
  }
  g_HouseMiscMgr.UpdateMappedItems();
}

// ---- Fixed-slot packs ----

bool CCtrlGoodIcon::TackMouse() {
  TRACE_SCOPE("CCtrlGoodIcon::TackMouse");
  CGoodRecord* target = GetGood();
  // A slot without a record of its own may stand for a good kept elsewhere.
  if (target == nullptr) target = GetProxyGood();
  if (target == nullptr) return false;
  if (IsLocked()) return true;
  MouseGood& mouse = Mouse();
  // The same click serves both ways: with a loaded mouse it is a drop.
  if (mouse.state != 0) return UnTackMouse();
  if (target->IsEmpty()) {
    ClearMouse();
    return true;
  }
  // A stack from a seller's list is asked for in full, so SplitOnMouse empties the entry and
  // leaves state 1. SmartBuyItem later cuts it to what the player can pay.
  if ((m_nPackType == kPackNpcGoods || m_nPackType == kPackStallView) && IsSplitableGood(target, true)) {
    SplitOnMouse(target, m_nPackType, m_nIndex, target->Wire().count);
    return true;
  }
  mouse.state = 1;
  mouse.good.Copy(*target);
  // A good shown here belongs to another pack, which its record remembers; the mouse takes over
  // that home so that a return leads there and not to this slot.
  if (m_nPackType == kPackDecoration) {
    mouse.srcPack = static_cast<int>(target->GetSrcPack());
    mouse.srcSlot = static_cast<int>(target->GetSrcSlot());
  } else {
    mouse.srcPack = m_nPackType;
    mouse.srcSlot = m_nIndex;
  }
  if (m_nPackType == kPackNpcGoods) {
    // A single piece of a stacking kind goes onto the mouse as a copy and its list entry stays.
    if (IsSplitableGood(target, false)) return true;
    mouse.good.SetCount(0);
    // Other goods leave the list one at a time: a count of 3 becomes 2, and a count of 1 or less
    // clears the entry.
    if (target->Wire().count <= 1)
      target->SetId(0);
    else
      target->SetCount(static_cast<WORD>(target->Wire().count - 1));
    return true;
  }
  CMainGuide.CheckTackStep(4, target->Wire().Looks, 0);  // the tutorial may wait for this pick-up
  // The slot is emptied last, since the copy and the tutorial check above still read the record.
  target->SetId(0);
  return true;
}

bool CCtrlGoodIcon::UnTackSplit(CGoodRecord* target) {
  MouseGood& mouse = Mouse();
  // A second request must wait for the answer to the first; the part stays on the mouse.
  if (MovePending()) return false;
  const int count = mouse.good.GetMoveCount();
  // This test comes first so that a drop involving the exchange return pack goes to the server
  // even where a local branch below would match.
  if (m_nPackType == kPackExchangeReturn || mouse.srcPack == kPackExchangeReturn) {
    if (!CGoodInFlight::SendMouseMove(m_nPackType, m_nIndex, count, TalkNpc(),
                                      target->Wire().id))
      return false;
  } else if (target->IsEmpty() && BagNormal(m_nPackType) == BagNormal(mouse.srcPack)) {
    // The server puts the part into a free slot; meanwhile it shows back on its stack.
    if (g_pGameControl) g_pGameControl->SEND_Combine_Good(mouse.good.Wire().id, 0, static_cast<WORD>(count), 0);
    ReturnItems(kPackMouse, 0);
  } else if (!target->IsEmpty() && target->Wire().id == mouse.good.Wire().id) {
    // The part has come back to its own stack, so the pieces are added up without a request.
    target->SetCount(static_cast<WORD>(target->GetMoveCount() + count));
  } else if (mouse.srcPack == kPackNpcGoods) {
    return false;
  } else if (CanMerge(&mouse.good, target)) {
    if (!MergeItem(nullptr)) return false;
  } else {
    return false;
  }
  // Some branches leave the mouse loaded, such as the one that adds the part to its own stack, so
  // it is emptied here for them.
  if (mouse.state != 0) ClearMouse();
  return true;
}

bool CCtrlGoodIcon::UnTackMouse() {
  TRACE_SCOPE("CCtrlGoodIcon::UnTackMouse");
  MouseGood& mouse = Mouse();
  if (mouse.state != 1 && mouse.state != 3) return false;
  CGoodRecord* target = GetGood();
  if (target == nullptr) target = GetProxyGood();
  if (target == nullptr) return false;
  // A part has rules of its own, so none of the whole-good cases below sees state 3.
  if (mouse.state == 3) return UnTackSplit(target);
  const WORD carried = mouse.good.Wire().StdMode;
  // A good of StdMode 272 dropped from the bag onto another kind of bag good is taken as setting a
  // gem, not as a swap. If the target accepts it the player is asked first and the gem stays on
  // the mouse meanwhile; otherwise it goes back and the reason is shown.
  if (mouse.srcPack == kPackBag && !target->IsEmpty() && BagNormal(m_nPackType) == kPackBag && carried == 272 &&
      target->Wire().StdMode != 272) {
    const char* why = nullptr;
    if (CheckJewelOperate(target, 17, &why)) {
      g_MsgBoxMgr.PopSimpleComfirm("是否将这块宝石镶嵌上去？", kCmdOperate, m_nPackType, this, false, 4, 5);
    } else {
      ReturnItems(kPackMouse, 0);
      PopAlert(why);
    }
    return true;
  }
  // Worn equipment may go only to the bag itself or to an equipment slot; the shortcut bar is
  // refused too, because the pack is not normalised here.
  if (mouse.srcPack == kPackEquip && m_nPackType != kPackBag && m_nPackType != kPackEquip) return false;
  // A seller's good is not bought by dropping it on a fixed slot; a drop on a seller's list gives
  // it back.
  if (mouse.srcPack == kPackNpcGoods || mouse.srcPack == kPackStallView) {
    if (m_nPackType == kPackNpcGoods || m_nPackType == kPackStallView) ReturnItemToSeller();
    return false;
  }
  // Drops to or from these two packs skip the merge, even when the two goods would stack.
  const bool tradePack = m_nPackType == kPackStall || m_nPackType == kPackExchangeReturn ||
                         mouse.srcPack == kPackStall || mouse.srcPack == kPackExchangeReturn;
  if (CanMerge(&mouse.good, target) && !tradePack) return MergeItem(nullptr);
  if (m_nPackType == kPackDecoration) {
    SwapWithMouse(target, true);
    // After the swap the target holds the good just put down, which is the one the tutorial must
    // see.
    TellGuides(m_nPackType, *target, false);
    return true;
  }
  const int source = BagNormal(mouse.srcPack);
  // The move stays local within one store, or when the good comes from a list pack other than the
  // compose pack; the rest needs the server.
  if (source == BagNormal(m_nPackType) || (!IsFixedSlotPack(mouse.srcPack) && mouse.srcPack != kPackCompose))
    return LocalMove(target);
  return MoveBetweenPacks(target);
}

bool CCtrlGoodIcon::MoveBetweenPacks(CGoodRecord* target) {
  MouseGood& mouse = Mouse();
  // True uses up the click while the good waits on the mouse for the pending answer.
  if (MovePending()) return true;
  const int source = mouse.srcPack;
  const bool fromStore = source == kPackRestaurantStore;
  const bool toEmployee = m_nPackType == kPackEmployeeEquip || m_nPackType == kPackKitchenware;
  if (fromStore && toEmployee) return SendRestaurantMove(55, mouse.srcSlot, 0);
  // Kitchenware slots are sent 3 higher than their index, so slot 1 goes out as 4; employee
  // equipment slots go out unchanged.
  if ((source == kPackEmployeeEquip || source == kPackKitchenware) && m_nPackType == kPackRestaurantStore)
    return SendRestaurantMove(56, source == kPackKitchenware ? mouse.srcSlot + 3 : mouse.srcSlot, 0);
  int targetPack = m_nPackType;
  const WORD stdMode = mouse.good.Wire().StdMode;
  // Goods entering from another pack are sorted by StdMode, whichever of the two bags was clicked:
  // 400 dropped on the bag is sent to the resource pack and 350 to the bag. StdMode 250 keeps the
  // clicked pack.
  if (BagNormal(source) != kPackBag && source != kPackResource && stdMode != 250 &&
      (BagNormal(targetPack) == kPackBag || targetPack == kPackResource))
    targetPack = stdMode < 351 ? kPackBag : kPackResource;
  const bool trade = m_nPackType == kPackStall || m_nPackType == kPackExchangeReturn || source == kPackStall ||
                     source == kPackExchangeReturn;
  // The partner of the current talk is passed only for the stall and the exchange return pack;
  // other moves send 0.
  return CGoodInFlight::SendMouseMove(targetPack, m_nIndex, mouse.good.GetMoveCount(),
                                     trade ? TalkNpc() : 0, target->Wire().id);
}

bool CCtrlGoodIcon::SendRestaurantMove(int subCode, int first, int second) {
  MsgHeader header{};
  // The request concerns the currently selected employee, so the selection must be right before a
  // move is sent.
  header.value = static_cast<std::int32_t>(restaurant_ui::Equip().m_dwCurEmployee);
  header.at6 = static_cast<WORD>(subCode);
  header.at8 = static_cast<WORD>(first);
  header.at10 = static_cast<WORD>(second);
  // No pack is changed locally, and true is returned even without a connection.
  if (g_pGameControl) g_pGameControl->SEND_Restaurant(header, nullptr, 0);
  return true;
}

void CCtrlGoodIcon::SwapWithMouse(CGoodRecord* target, bool keepMouseSource) {
  MouseGood& mouse = Mouse();
  CGoodRecord former;
  // The slot is overwritten by the next line, so its good must be kept aside first.
  former.Copy(*target);
  target->Copy(mouse.good);
  // With keepMouseSource both goods keep their real homes. A good from bag slot 7 dropped on one
  // from bag slot 3 is stored with source 7, and the mouse then carries the other with source 3.
  // Otherwise the clicked slot becomes the new source of the good on the mouse.
  if (keepMouseSource) {
    target->SetSrcPack(static_cast<DWORD>(mouse.srcPack));
    target->SetSrcSlot(static_cast<DWORD>(mouse.srcSlot));
  } else {
    target->SetSrcPack(0);
    target->SetPrice(0);
  }
  mouse.good.Copy(former);
  if (keepMouseSource) {
    mouse.srcPack = static_cast<int>(former.GetSrcPack());
    mouse.srcSlot = static_cast<int>(former.GetSrcSlot());
  } else {
    mouse.srcPack = m_nPackType;
    mouse.srcSlot = m_nIndex;
  }
  // An empty slot gives nothing back, so the mouse becomes free.
  mouse.state = former.IsEmpty() ? 0 : 1;
  if (mouse.state == 0) ClearMouse();
}

bool CCtrlGoodIcon::LocalMove(CGoodRecord* target) {
  MouseGood& mouse = Mouse();
  const int source = mouse.srcPack;
  if (source == kPackRestaurantStore) {
    constexpr int kPage = 48;
    // Both slots must lie on one page of 48: 50 and 90 are on page 1 and are sent as a move, while
    // 40 and 50 are on different pages and the good goes back instead.
    if (mouse.srcSlot / kPage == m_nIndex / kPage && mouse.srcSlot != m_nIndex)
      return SendRestaurantMove(58, mouse.srcSlot, m_nIndex);
  }
  const bool putBack = source == kPackRestaurantStore || source == kPackEmployeeEquip || source == kPackKitchenware;
  const bool fixedPlace = m_nPackType == kPackPetSlot || m_nPackType == kPackEquip || m_nPackType == kPackHouseProps ||
                          m_nPackType == 34 || m_nPackType == kPackLinkSale;
  if (putBack || fixedPlace) {
    const bool ownSlot = m_nIndex == mouse.srcSlot;
    // Paired equipment slots count as the good's own place, in either direction.
    const bool pairSlot = m_nPackType == kPackEquip &&
                          (GetPairedSlot(mouse.srcSlot) == m_nIndex || GetMainSlot(mouse.srcSlot) == m_nIndex);
    if (!putBack && !ownSlot && !pairSlot) return true;  // the good stays on the mouse
    // The good returns to its recorded source, not to the clicked slot, which may be its pair.
    ReturnItems(kPackMouse, 0);
    return true;
  }
  // Within one store the swap needs no request; the slot takes the good and the mouse takes what
  // was there.
  SwapWithMouse(target, false);
  TellGuides(m_nPackType, *target, false);
  return true;
}

bool CCtrlGoodIcon::MergeItem(CGoodRecord* target) {
  TRACE_SCOPE("CCtrlGoodIcon::MergeItem");
  if (MovePending()) return false;
  // Callers pass null to mean the icon's own slot.
  if (target == nullptr) target = GetGood();
  if (target == nullptr) return false;
  MouseGood& mouse = Mouse();
  // The same id means a split part meeting its own stack, so the counts are added locally and
  // nothing is sent.
  if (!target->IsEmpty() && target->Wire().id == mouse.good.Wire().id) {
    target->SetCount(static_cast<WORD>(target->GetMoveCount() + mouse.good.GetMoveCount()));
    ClearItems(kPackMouse, 0);
    // ClearItems only resets the mouse state, so the record itself is emptied here.
    mouse.good.SetId(0);
    return true;
  }
  const int source = mouse.srcPack;
  // A combine request is used within one store and for source packs above 6; from the lower packs
  // into another store the merge goes out as an ordinary move.
  if (BagNormal(source) == BagNormal(m_nPackType) || source > 6) {
    if (!CGoodInFlight::SendMouseMerge(*target, m_nPackType)) return false;
    m_bPressed = 0;
    return true;
  }
  // The server side counts shortcut slots as bag slots, so slot 2 of the bar is sent as
  // kShortcutBase + 2 in the bag.
  const int slot = m_nPackType == kPackShortcut ? m_nIndex + kShortcutBase : m_nIndex;
  const int pack = m_nPackType == kPackShortcut ? kPackBag : m_nPackType;
  const bool trade = m_nPackType == kPackStall || m_nPackType == kPackExchangeReturn || source == kPackStall ||
                     source == kPackExchangeReturn;
  return CGoodInFlight::SendMouseMove(pack, slot, mouse.good.GetMoveCount(),
                                     trade ? TalkNpc() : 0, 0);
}

bool CCtrlGoodIcon::ReturnItemToSeller() {
  TRACE_SCOPE("CCtrlGoodIcon::ReturnItemToSeller");
  MouseGood& mouse = Mouse();
  // Goods from the player's own packs are refused here; only a seller's good can go back this way.
  if (!CGoodInFlight::IsSellerList(mouse.srcPack)) return false;
  ReturnItems(kPackMouse, 0);
  return true;
}

bool CCtrlGoodIcon::SmartBuyItem() {
  TRACE_SCOPE("CCtrlGoodIcon::SmartBuyItem");
  MouseGood& mouse = Mouse();
  const DWORD money = GetUserPackGold();
  const DWORD committed = ShopCommittedMoney(m_pParent, mouse.srcPack);
  // The values are unsigned, so 100 in hand with 130 committed must give 0 and not wrap to a huge
  // sum.
  const DWORD spendable = money > committed ? money - committed : 0;
  const DWORD price = mouse.good.Wire().price;
  const char* moneyText =
      g_CaptionTable.GetCaption(IsTradeRode() ? CCaptionTable::kNoVouchers : CCaptionTable::kNoMoney);
  if (mouse.good.IsGoods() && mouse.good.Wire().count >= 2) {
    const DWORD stack = mouse.good.Wire().count;
    // Price 30 with 100 to spend pays for 3 of a stack of 5, and 2 go back. A price of 0 takes the
    // full stack and avoids a division by zero.
    const DWORD affordable = price != 0 ? std::min<DWORD>(stack, spendable / price) : stack;
    if (affordable == 0) {
      // With nothing affordable the good goes back to the seller first, and then the player is
      // told.
      ReturnItemToSeller();
      PopAlert(moneyText);
      return false;
    }
    if (affordable < stack) {
      // The pieces the player cannot pay for go back to the seller; the mouse keeps the rest.
      CGoodRecord rest;
      rest.Copy(mouse.good);
      rest.SetCount(static_cast<WORD>(stack - affordable));
      rest.SetSrcPack(static_cast<DWORD>(mouse.srcPack));
      rest.SetSrcSlot(static_cast<DWORD>(mouse.srcSlot));
      CGoodInFlight::PutBack(rest);
      mouse.good.SetCount(static_cast<WORD>(affordable));
      mouse.state = 1;
      PopAlert(moneyText);
    }
  } else {
    const char* refusal = nullptr;
    // An overloaded character is refused before the money is looked at, so only one reason is
    // shown.
    if (const int weightLeft = GetCarryWeightLeft(); weightLeft < 0) {
      DebugPrintf("CCtrlGoodIcon::SmartBuyItem: good %u refused, the character carries %d over its limit\n",
                  mouse.good.Wire().id, -weightLeft);
      refusal = "您会背不动这些物品的，整理一下行囊吧";
    } else if (spendable < price) {
      refusal = moneyText;
    }
    if (refusal != nullptr) {
      ReturnItemToSeller();
      PopAlert(refusal);
      return false;
    }
  }
  // Room: the goods already chosen and the new one each need a bag record unless they stack.
  int used[2] = {0, 0};
  auto fits = [&](const CGoodRecord& good) {
    const int bag = good.Wire().StdMode < 351 ? kPackWholeBag : kPackResource;
    CGoodRecord* head = FindPackHead(bag);
    const int size = FindPackMax(bag);
    // A good that stacks onto one already in the bag needs no free record and leaves the cursor
    // alone.
    for (int i = 0; IsSplitableGood(&good, false) && head != nullptr && i < size; ++i)
      if (CanMerge(&good, &head[i])) return true;
    int& next = used[bag == kPackWholeBag ? 0 : 1];
    for (; head != nullptr && next < size; ++next) {
      if (head[next].IsEmpty()) {
        // Moving past the free record claims it for this good. With one free record the first good
        // that needs it fits and the second is refused.
        ++next;
        return true;
      }
    }
    return false;
  };
  // The goods chosen earlier are placed first, with the same cursors, because they are not in the
  // bag yet but will need their records.
  CGoodRecord* chosen = GetPackHead(0);
  bool room = true;
  for (int i = 0; chosen != nullptr && i < GetCurNum() && room; ++i)
    if (!chosen[i].IsEmpty()) room = fits(chosen[i]);
  if (room) room = fits(mouse.good);
  // Unlike a refusal for money or weight, this one leaves the good on the mouse.
  if (!room) PopAlert("您的包裹空间不够哟，整理一下行囊吧");
  return room;
}

bool CCtrlGoodIcon::ReservePickUp(CGoodRecord* slotGood) {
  MouseGood& mouse = Mouse();
  // An offered good is taken back through the in-flight handling, not by a local copy.
  if (m_nPackType == kPackTrade) return CGoodInFlight::Withdraw(m_nIndex);
  mouse.state = 1;
  mouse.good.Copy(*slotGood);
  // The mouse takes the good's original home instead of this pack, so that putting it back leads
  // there.
  mouse.srcPack = static_cast<int>(slotGood->GetSrcPack());
  mouse.srcSlot = static_cast<int>(slotGood->GetSrcSlot());
  // Packs with pointed slots keep their positions, while list packs close the gap. Both come after
  // the copy, because slotGood points into the pack.
  if (IsPointedSlotPack(m_nPackType))
    slotGood->SetId(0);
  else
    CloseUp(GetPackHead(0), GetPackMaxNum(0), m_nIndex);
  DecrementCount(m_nPackType, 1);
  if (m_nPackType == kPackGoodBuf) g_ClientGoodBufMgr.SendNotify();
  return true;
}

bool CCtrlGoodIcon::ReserveCheck() {
  MouseGood& mouse = Mouse();
  const int source = mouse.srcPack;
  const GoodWire& wire = mouse.good.Wire();
  switch (m_nPackType) {
    case kPackSubmit: {
      const int mode = PackMode(kPackSubmit);
      // Mode 9 takes goods only from the two seller lists, and mode 26 only from the first of
      // them.
      if (mode == 9) return source == kPackNpcGoods || source == kPackStallView;
      if (mode == 26) return source == kPackNpcGoods;
      if (mode >= 14 && mode <= 16) {
        const char* why = nullptr;
        if (CheckJewelOperate(&mouse.good, mode, &why)) return true;
        if (why != nullptr && why[0] != '\0') PopAlert(why);  // an empty reason shows no box
        return false;
      }
      return true;
    }
    case kPackCompose:
      // Goods for composing must come from the player's own storage or from the compose pack
      // itself.
      return source == kPackCompose || source == kPackBag || source == kPackShortcut || source == kPackPetBag ||
             source == kPackResource || source == kPackWholeBag;
    case kPackRepair: {
      const char* why = nullptr;
      // Modes 1 and 3 have their own conditions, and the first that fails gives the message; other
      // modes leave the reason null and accept.
      if (PackMode(kPackRepair) == 1) {
        if (BagNormal(source) != kPackBag)
          why = "只能修理包裹中的物品";
        else if (wire.StdMode > 48)
          why = "此类物品无法修理";
        else if (wire.Dura >= wire.DuraMax)
          why = "该物品无需修理";
      } else if (PackMode(kPackRepair) == 3) {
        if (BagNormal(source) != kPackBag)
          why = "只能重命名包裹中的物品";
        else if (!mouse.good.IsGoods() || wire.StdMode > 48)
          why = "无法将该类物品进行命名";
        else if (mouse.good.GetStateByte() & 0x20)
          why = "该物品已经永久命名";
      }
      if (why == nullptr) return true;
      PopAlert(why);
      return false;
    }
    case kPackPetParcel: {
      if (PackMode(kPackPetParcel) == 27) return true;
      const int rule = g_TipsMgr.IsVenderable(&mouse.good);
      bool allowed = rule != 0;
      // A rule of 0 refuses and a positive one allows; a negative one means there is no rule, so
      // the StdMode list decides.
      if (rule < 0) {
        const WORD m = wire.StdMode;
        allowed = !((m >= 101 && m <= 150) || m == 157 || m == 265 || m == 300 || m == 302 ||
                    (m == 161 && mouse.good.GetShape() == 1));
      }
      if (!allowed) PopAlert("此类物品无法放下");
      return allowed;
    }
    default:
      return true;
  }
}

bool CCtrlGoodIcon::ReserveAppend(CGoodRecord* slotGood) {
  MouseGood& mouse = Mouse();
  const int source = mouse.srcPack;
  // Checked before anything is copied, so a refused good stays on the mouse unchanged.
  if (m_nPackType == kPackCompose && !Composable(PackMode(kPackCompose), mouse.good.Wire().StdMode)) {
    RootWndMsg(3844, 0, 0);
    return false;
  }
  if (m_nPackType == kPackTrade) {
    // The good is only offered: it waits as the pending submit and the server's confirmation
    // places it, so that it shows once. Refused while another offer waits for its answer.
    return !MovePending() && CGoodInFlight::Offer(m_nIndex);
  }
  CGoodRecord* head = GetPackHead(0);
  if (head == nullptr) return false;
  const bool freeBuy = m_nPackType == kPackSubmit && PackMode(kPackSubmit) == 26;
  // The purchase check must run before the copy below, because it can cut the stack on the mouse
  // to what the player can pay.
  if ((source == kPackNpcGoods || source == kPackStallView) && !freeBuy && !SmartBuyItem()) return false;
  int& count = PackCount(m_nPackType);
  const bool pointed = IsPointedSlotPack(m_nPackType);
  // List packs append at their count, wherever the player clicked; pointed packs use the clicked
  // slot.
  const int index = pointed ? m_nIndex : count;
  if (index < 0 || index >= GetPackMaxNum(0)) return false;
  CGoodRecord& placed = pointed ? *slotGood : head[index];
  placed.Copy(mouse.good);
  // The record remembers where the good came from, so that ReservePickUp or a return can lead it
  // home. This must happen before ClearMouse.
  placed.SetSrcPack(static_cast<DWORD>(source));
  placed.SetSrcSlot(static_cast<DWORD>(mouse.srcSlot));
  ++count;
  ClearMouse();
  TellGuides(m_nPackType, placed, true);
  // The server is told of each submitted good except those taken from the NPC's list.
  if (m_nPackType == kPackSubmit && source != kPackNpcGoods && g_pGameControl)
    g_pGameControl->SEND_Exchange_Put_Good(static_cast<DWORD>(TalkNpc()), PackMode(kPackSubmit), placed.Wire().id,
                                      placed.GetMoveCount());
  if (m_nPackType == kPackGoodBuf) g_ClientGoodBufMgr.SendNotify();
  return true;
}

bool CCtrlGoodIcon::ReserveItem() {
  TRACE_SCOPE("CCtrlGoodIcon::ReserveItem");
  CGoodRecord* slotGood = GetGood();
  if (slotGood == nullptr) return false;
  // True ends the click on a locked slot without moving anything.
  if (IsLocked()) return true;
  MouseGood& mouse = Mouse();
  // With an empty mouse the click can only pick up, so none of the placing rules below apply.
  if (mouse.state == 0) return slotGood->IsEmpty() ? false : ReservePickUp(slotGood);
  const int source = mouse.srcPack;
  // A split part may enter only the submit pack, the NPC's list or the pack it came from.
  if (mouse.state == 3 && m_nPackType != kPackSubmit && m_nPackType != kPackNpcGoods && m_nPackType != source)
    return false;
  // Equipment and house props may go only to the bag's packs or back to their own pack.
  if ((source == kPackEquip || source == kPackHouseProps) && BagNormal(m_nPackType) != kPackBag &&
      m_nPackType != source)
    return false;
  // These packs take no split part at all, even one from the same pack, which the test above lets
  // through.
  if (mouse.state == 3 && (m_nPackType == kPackTrade ||
                           (m_nPackType == kPackPetParcel &&
                            (PackMode(kPackPetParcel) == 24 || PackMode(kPackPetParcel) == 27))))
    return false;
  // Tested before ReserveCheck, so a full pack shows no other refusal message.
  if (ExceedReserveMax(m_nPackType)) {
    DebugPrintf("CCtrlGoodIcon::ReserveItem: pack %d is full, good %u stays on the mouse\n", m_nPackType,
                mouse.good.Wire().id);
    return true;
  }
  if (!ReserveCheck()) return false;
  if (m_nPackType == kPackDecoration &&
      !CDecoWnd::IsUsable(mouse.good, m_nIndex)) {
    // A good that does not suit this slot goes back to its source instead of staying on the mouse.
    ReturnItems(kPackMouse, 0);
    return true;
  }
  const int mode = PackMode(kPackSubmit);
  // In these modes the dropped good takes the place of the one shown. The request goes out before
  // the swap, which replaces the mouse good.
  if (m_nPackType == kPackSubmit && (mode == 11 || (mode >= 18 && mode <= 21))) {
    if (!mouse.good.IsEmpty() && g_pGameControl)
      g_pGameControl->SEND_Exchange_Put_Good(static_cast<DWORD>(TalkNpc()), mode, mouse.good.Wire().id, mouse.good.GetMoveCount());
    SwapWithMouse(slotGood, true);
    return true;
  }
  // An exchange in an occupied slot, or in one of these two packs, leaves the pack count
  // unchanged; only ReserveAppend raises it.
  if (m_nPackType == 22 || m_nPackType == kPackRepair || (IsPointedSlotPack(m_nPackType) && !slotGood->IsEmpty())) {
    SwapWithMouse(slotGood, true);
    return true;
  }
  return ReserveAppend(slotGood);
}
