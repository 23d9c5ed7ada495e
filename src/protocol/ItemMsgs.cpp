// The item and package messages: the package snapshot, goods added, taken and patched, the
// answer to a move or use, wear warnings, the wardrobe, ticket and jump-item data. The server
// owns every good; these handlers keep the client's copies in the packs.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

#include "core/Compression.h"
#include "core/FatalError.h"
#include "core/ScratchText.h"
#include "core/Trace.h"
#include "events/VolcanoIslandMgr.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/GoodRefresh.h"
#include "gamedata/MagicDataMgr.h"
#include "housing/HouseMiscMgr.h"
#include "items/ClientGoodBufMgr.h"
#include "items/ClothesMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/GoodInFlight.h"
#include "net/GameControl.h"
#include "protocol/ItemMsgHelpers.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/ProtocolServices.h"
#include "protocol/WorldMsgHelpers.h"
#include "quests/NewbieGuide.h"
#include "social/KeboVorel.h"
#include "trade/TicketChangeMgr.h"
#include "ui/MainWin.h"
#include "world/AutoPlay.h"
#include "world/PigState.h"
#include "world/SelfHelper.h"

using namespace protocol;

namespace {

// Keeps the client's packs of goods in step with the server. A good arrives as a fixed-size wire
// record and is loaded into a CGoodRecord found by pack and slot, by free place or by id; setting
// id 0 empties a record. Handlers also look after goods outside the packs: the one in flight in
// the self helper, the one on the mouse and those on the trade data's waiting list. After a
// change, RefreshAfterGoods updates what depends on the goods, chosen by a bit mask, and the
// auto-play code gets its turn to merge, swap or feed.
constexpr int kEntryBytes = 1 + static_cast<int>(CGoodRecord::kWireSize);
constexpr int kLineGain = 11;
constexpr DWORD kColourGain = 223;
constexpr int kLineWear = 12;
constexpr DWORD kColourWear = 251;
constexpr WORD kVolcanoGoodIndex = 3120;
constexpr int kPetLinkPack = 5;
constexpr int kNonsuchPack = 36;

// The records a snapshot group code names; empty for a code that is not listed.
std::span<CGoodRecord> SnapshotPack(int code, int& packType) {
  packType = code;
  switch (code) {
    case 1:
      // Code 1 is widened to the whole bag, as FindGoodById and AddTarget also do, so that goods
      // beyond the plain bag pack are reached.
      packType = CCtrlGoodIcon::kPackWholeBag;
      break;
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 31:
      break;
    case 9: case 19: case 20:
      packType = -1;
      return g_pClientData != nullptr ? g_pClientData->GetGoodsPack(3) : std::span<CGoodRecord>{};
    case 30:
      // The safe box's whole array: its usable count can come after its goods.
      return g_pSelfData != nullptr ? g_pSelfData->GetGoodsPack(7) : std::span<CGoodRecord>{};
    default:
      return {};
  }
  // Both the head and a positive size are required: a negative size cast to size_t would make an
  // enormous span. The caller takes an empty span as a group to skip.
  CGoodRecord* head = CCtrlGoodIcon::FindPackHead(packType);
  const int size = CCtrlGoodIcon::FindPackMax(packType);
  return head != nullptr && size > 0 ? std::span<CGoodRecord>(head, static_cast<std::size_t>(size))
                                     : std::span<CGoodRecord>{};
}

// The index of the first free record of a pack, or -1.
int FirstEmpty(std::span<CGoodRecord> pack) {
  const CGoodRecord* free = FirstFreeRecord(pack);
  return free != nullptr ? static_cast<int>(free - pack.data()) : -1;
}

// The pet (pack 3) whose linked-good word names the id: its index, or -1.
int LinkingPet(DWORD id) {
  CGoodRecord* pets = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackPetSlot);
  // A null head ends the loop at once. Records that hold goods rather than a pet are passed over,
  // so the linked id is compared for pets only.
  for (int i = 0; pets != nullptr && i < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackPetSlot); ++i)
    if (!pets[i].IsEmpty() && !pets[i].IsGoods() && pets[i].Wire().petLinkedGood == id) return i;
  return -1;
}

DWORD WireId(const BYTE* wire) {
  DWORD id;
  // The id lies four bytes into the record. It is copied out because the record can start at an
  // odd address: in a snapshot the first one begins at 12 + 2 + 1 = 15.
  std::memcpy(&id, wire + 4, sizeof id);
  return id;
}

// Places one snapshot entry; false when the pack is full (the entry is dropped).
bool PlaceSnapshotEntry(std::span<CGoodRecord> pack, int code, int slot, const BYTE* wire) {
  // A good of this pack sits at the index of the pet that links to it, whatever slot the entry
  // names: linked by pet 2, it goes to slot 2. Only pets already loaded can match, so the pet
  // group has to come earlier in the message.
  if (code == kPetLinkPack) {
    const int pet = LinkingPet(WireId(wire));
    if (pet >= 0) slot = pet;
  }
  const bool inside = slot >= 0 && slot < static_cast<int>(pack.size());
  if (inside && !pack[static_cast<std::size_t>(slot)].IsEmpty()) {
    // The occupant moves to the first free slot; with none it would be lost, so the entry goes.
    const int free = FirstEmpty(pack);
    if (free < 0) return false;
    // If A is in slot 0, slot 1 is free and B arrives for slot 0, A moves to 1 and B is loaded
    // into 0. The free slot cannot be the wanted one, which is known to be taken.
    pack[static_cast<std::size_t>(free)].Copy(pack[static_cast<std::size_t>(slot)]);
  } else if (!inside) {
    slot = FirstEmpty(pack);
    if (slot < 0) return false;
  }
  pack[static_cast<std::size_t>(slot)].LoadWire(wire);
  return true;
}

void ClearPack(int packType) {
  CGoodRecord* head = CCtrlGoodIcon::FindPackHead(packType);
  for (int i = 0; head != nullptr && i < CCtrlGoodIcon::FindPackMax(packType); ++i) head[i].SetId(0);
}

void ClearMouseGood() {
  MouseGood& mouse = CCtrlGoodIcon::Mouse();
  // The state is reset along with the good because MSG_Good_Patch takes state 1 to mean that a
  // good is on the mouse.
  mouse.state = 0;
  mouse.good.SetId(0);
}

void TellGuide(int pack, const CGoodRecord& good) {
  const auto looks = static_cast<WORD>(good.Wire().Looks);
  CMainGuide.CheckItemStep(static_cast<WORD>(pack), looks);
  g_HomeGuide.CheckItemStep(static_cast<WORD>(pack), looks);
}

// Where a good of an added-object message goes (null: nowhere); the slot is its index.
CGoodRecord* AddTarget(int type, int slot, const BYTE* wire) {
  switch (type) {
    case CCtrlGoodIcon::kPackEquip:
    case CCtrlGoodIcon::kPackHouseProps: {
      CGoodRecord* head = CCtrlGoodIcon::FindPackHead(type);
      // These packs use exactly the slot the message names and have no second choice. A taken slot
      // is returned as it is; the caller moves the occupant.
      return head != nullptr && slot >= 0 && slot < CCtrlGoodIcon::FindPackMax(type) ? &head[slot] : nullptr;
    }
    case kPetLinkPack: {
      CGoodRecord* head = CCtrlGoodIcon::FindPackHead(kPetLinkPack);
      if (head == nullptr) return nullptr;
      const int size = CCtrlGoodIcon::FindPackMax(kPetLinkPack);
      // The choice runs from harmless to costly: a free record, then the first good no pet links
      // to, and last record 0. The latter two are occupied, and the caller gives a different
      // occupant back to the bag.
      if (CGoodRecord* free = FirstFreeRecord(CCtrlGoodIcon::PackRecords(kPetLinkPack))) return free;
      for (int i = 0; i < size; ++i)
        if (LinkingPet(head[i].Wire().id) < 0) return &head[i];
      return size > 0 ? &head[0] : nullptr;
    }
    case kNonsuchPack: {
      CGoodRecord* head = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackGoodBuf);
      for (int i = 0; head != nullptr && i < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackGoodBuf); ++i)
        if (head[i].Wire().StdMode != 0 && head[i].Wire().StdMode != 283) return &head[i];
      return nullptr;
    }
    default:
      break;
  }
  WORD index;
  std::memcpy(&index, wire + offsetof(GoodWire, Index), sizeof index);
  const WORD kind = static_cast<WORD>(wire[0]);
  const bool volcano = g_VolcanoIslandMgr.StateFlag(5) || g_VolcanoIslandMgr.StateFlag(6);
  // While either volcano flag is set, this good prefers the first three shortcut slots. If they
  // are all taken, the search goes on in the pack the message names.
  if (volcano && kind == 0 && index == kVolcanoGoodIndex) {
    CGoodRecord* bar = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackShortcut);
    for (int i = 0; bar != nullptr && i < 3; ++i)
      if (bar[i].IsEmpty()) return &bar[i];
  }
  const int packType = type == CCtrlGoodIcon::kPackBag ? CCtrlGoodIcon::kPackWholeBag : type;
  return FirstFreeRecord(CCtrlGoodIcon::PackRecords(packType));
}

// The packs of the own goods that the server places with an added-object message.
bool IsOwnPack(int type) {
  switch (type) {
    case CCtrlGoodIcon::kPackBag: case CCtrlGoodIcon::kPackPetBag: case CCtrlGoodIcon::kPackPetSlot:
    case CCtrlGoodIcon::kPackEquip: case CCtrlGoodIcon::kPackShortcut: case CCtrlGoodIcon::kPackResource:
    case CCtrlGoodIcon::kPackSafeBox: case CCtrlGoodIcon::kPackWholeBag:
      return true;
    default:
      return false;
  }
}

// A bag good the bag has no free record for waits for room in the trade record's waiting list.
void KeepForRoom(int type, const BYTE* wire) {
  if (g_pGameData == nullptr || (type != CCtrlGoodIcon::kPackBag && type != CCtrlGoodIcon::kPackShortcut &&
                                 type != CCtrlGoodIcon::kPackWholeBag))
    return;
  CGoodRecord good;
  good.LoadWire(wire);
  // Passing null as the copy to keep means no pack record is spared, so the waiting list becomes
  // the good's place. A later refresh with kRefreshTradeWaiting moves it into the bag when a
  // record is free.
  CGoodInFlight::ForgetOtherCopies(good.Wire().id, nullptr);
  g_pGameData->m_tradeData.AddWaitingGood(good);
}

void WearWarning(const CGoodRecord& good, int slot, DWORD oldDura, DWORD newDura) {
  const WORD mode = good.Wire().StdMode;
  char line[128] = {};
  // Each warning needs the old value above the limit and the new one at or below it, so it appears
  // on the crossing and not on every hit: 501 to 500 warns here, 500 to 499 does not. In slot 5,
  // modes 34 and 25 have their own limits and skip the general ones.
  if (slot == 5 && mode == 34) {
    if (oldDura > 500 && newDura <= 500) std::snprintf(line, sizeof line, "%s", "您的灵力装备快要用完了！");
  } else if (slot == 5 && mode == 25) {
    if (oldDura > 300 && newDura <= 300) std::snprintf(line, sizeof line, "%s", "您的毒药快要用完了！");
  } else if (oldDura > 1499 && newDura < 1500) {
    // Crossing from 1500 to 1499 warns, and 1499 to 1498 is silent. The precision in %.16s stops
    // the read after 16 bytes, so the name needs no closing zero within them.
    std::snprintf(line, sizeof line, "您的%.16s磨损过度，请赶快进行修理！", good.Wire().name);
  } else if (oldDura > 499 && newDura < 500) {
    std::snprintf(line, sizeof line, "您的%.16s即将损坏，请赶快进行修理！", good.Wire().name);
  }
  if (line[0] != 0) PushTalkLine(line, kLineWear, kColourWear);
}

// After a patch of the current pet: the pet-skill table and the pet's mood.
void PatchCurrentPet() {
  CGoodRecord* pet = FindCurPet();
  if (pet == nullptr) {
    RootWndMsg(835);
    RootWndMsg(796);
    return;
  }
  if (g_pSelfData != nullptr)
    for (int i = 0; i < 12; ++i) g_pSelfData->m_xmlPetSkillMgr.UpdateSkill(pet->GetPetSkill(i));
  RootWndMsg(1314);
  const GoodWire& wire = pet->Wire();
  pet->SetPetState(1);
  const int most = wire.Need;
  // Hungry means below a tenth of Need: with Need 100, vitality 9 gives 90 < 100 and complains,
  // while 10 does not. A Need of 0 or a vitality under 2 counts as hungry as well.
  if (most == 0 || wire.vitality * 10 < most || wire.vitality < 2) {
    pet->SetPetState(4);
    if (g_pClientData != nullptr && g_pSelfData != nullptr)
      g_pClientData->m_talkMgr.AddHeadTalk(g_pSelfData->m_character.m_record.petId,
                                           "我快饿晕了, 你快用薄荷水,草莓鲜露,西瓜汁或仙贝露喂我吧!", 0xFFFFFFFF, 0, 0);
  }
  // Strictly above nine tenths: with countMax 100, a count of 91 passes and 90 does not. The zero
  // test leaves out pets without a maximum.
  if (wire.countMax != 0 && wire.count * 10 > wire.countMax * 9) pet->SetPetState(2);
  GetAutoPlay().FeedPet(false);
}

}  // namespace

// ---- Refreshes shared by the goods handlers ----

namespace protocol {

void RefreshAfterGoods(unsigned what) {
  // The bits are tested one by one in a fixed order, so how a caller combines them makes no
  // difference.
  ProtocolServices& services = GetProtocolServices();
  if ((what & kRefreshNpcGoods) && g_pClientData != nullptr) g_pClientData->m_npcTalkMgr.RefreshGoodsState();
  if (what & kRefreshMarbles) GoodRefresh().updateHoodleNum();
  if (what & kRefreshRebirth) services.refreshRebirthData();
  if (what & kRefreshMapped) g_HouseMiscMgr.UpdateMappedItems();
  if (what & kRefreshPig) GetPigState().Reset();
  if (what & kRefreshKind268) GoodRefresh().countItemsOfKind268();
  if ((what & kRefreshTradeWaiting) && g_pGameData != nullptr)
    g_pGameData->m_tradeData.PlaceWaitingGoods(CCtrlGoodIcon::PackRecords(CCtrlGoodIcon::kPackWholeBag));
}

CGoodRecord* FindGoodById(int packType, DWORD id) {
  if (packType == CCtrlGoodIcon::kPackBag) packType = CCtrlGoodIcon::kPackWholeBag;
  CGoodRecord* head = CCtrlGoodIcon::FindPackHead(packType);
  // Empty records are passed over before their id is compared, and the first match wins.
  for (int i = 0; head != nullptr && i < CCtrlGoodIcon::FindPackMax(packType); ++i)
    if (!head[i].IsEmpty() && head[i].Wire().id == id) return &head[i];
  return nullptr;
}

bool HasWireRecord(int length, int offset) { return length >= offset + static_cast<int>(CGoodRecord::kWireSize); }

char* CopyToScratch(const char* bytes, std::size_t length) {
  char* scratch = GetScratchText();
  if (scratch == nullptr) return nullptr;
  // One byte is kept back for the closing zero. With length 0 nothing is copied and the buffer
  // becomes an empty string.
  length = std::min(length, kScratchTextBytes - 1);
  if (length != 0) std::memcpy(scratch, bytes, length);
  scratch[length] = 0;
  return scratch;
}

}  // namespace protocol

// ---- Replies ----

void CItemFamily::MSG_Package_All_Info(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Package_All_Info");
  MsgHeader header;
  if (!ReadHeader(msg, length, header) || g_pSelfData == nullptr) return;
  // Tested before a pack is cleared, so an oversized message cannot leave the packs half rebuilt.
  if (length > kMaxPackageMsg) StopOnBadNetworkData();
  const int mode = header.at6;
  // Mode 0 empties the packs for a full snapshot and mode 2 only the safe box. With any other mode
  // the entries join what is already there.
  if (mode == 0) {
    for (int pack : {int{CCtrlGoodIcon::kPackWholeBag}, int{CCtrlGoodIcon::kPackEquip}, int{CCtrlGoodIcon::kPackPetBag},
                     int{CCtrlGoodIcon::kPackPetSlot}, kPetLinkPack, 31, int{CCtrlGoodIcon::kPackResource}})
      ClearPack(pack);
    // The safe box is cleared through its whole array and not by ClearPack, which stops at the
    // pack's current maximum; SnapshotPack fills the same whole array for code 30.
    for (CGoodRecord& good : g_pSelfData->GetGoodsPack(7)) good.SetId(0);
    ClearMouseGood();
    // The whole bag is new: goods a failed trade held back are in it or gone.
    if (g_pGameData != nullptr) g_pGameData->m_tradeData.ClearWaitingGoods();
  } else if (mode == 2) {
    for (CGoodRecord& good : g_pSelfData->GetGoodsPack(7)) good.SetId(0);
    // Only the low byte is the size, and it is capped at 30: 45 becomes 30, while 276 & 0xFF gives
    // 20.
    g_pSelfData->m_bySafeBoxSize = static_cast<BYTE>(std::min(header.at8 & 0xFF, 30));  // the box has 30 slots
  }
  bool equipment = false;
  int offset = 12;
  // The body is a run of groups, each with a code byte, a count byte and that many entries of one
  // slot byte plus a wire record.
  while (offset + 2 <= length) {
    const int code = static_cast<BYTE>(msg[offset]);
    const int count = static_cast<BYTE>(msg[offset + 1]);
    offset += 2;
    int packType = 0;
    const std::span<CGoodRecord> pack = SnapshotPack(code, packType);
    for (int i = 0; i < count; ++i, offset += kEntryBytes) {
      if (offset + kEntryBytes > length) {
        DebugPrintf("MSG_Package_All_Info: group %d runs past the message\n", code);
        break;
      }
      // An unknown group is still walked entry by entry: continue runs the loop's offset step, so
      // the next group is read from the right place.
      if (pack.empty()) continue;
      if (!PlaceSnapshotEntry(pack, code, static_cast<BYTE>(msg[offset]), Bytes(msg, offset + 1)))
        DebugPrintf("MSG_Package_All_Info: pack %d full, good dropped\n", code);
    }
    if (code == CCtrlGoodIcon::kPackEquip) equipment = true;
  }
  // Asked for once after all groups are placed, however many equipment entries came.
  if (equipment) g_KeboVorel.RequestRoleDetail_CB();
  if (mode == 2) {
    RootWndMsg(887, 1, 0);
    RootWndMsg(888, 0, 0);
  }
  RefreshAfterGoods(kRefreshRebirth | kRefreshNpcGoods | kRefreshMarbles | kRefreshTradeWaiting);
}

void CItemFamily::MSG_Package_Add_Object(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Package_Add_Object");
  MsgHeader header;
  if (!ReadHeader(msg, length, header) || !HasWireRecord(length, 12) || g_pSelfData == nullptr) return;
  const BYTE* wire = Bytes(msg, 12);
  const int type = header.at6;
  CGoodRecord* target = AddTarget(type, header.at10, wire);
  if (target == nullptr) {
    DebugPrintf("MSG_Package_Add_Object: no place in pack %d\n", type);
    // Bag and shortcut goods are kept on the waiting list; for other packs the good is dropped
    // here.
    KeepForRoom(type, wire);
  } else {
    // The server names where an own good is: a copy shown elsewhere is stale, and a different
    // good in that slot goes back to the bag rather than vanish.
    if (IsOwnPack(type)) CGoodInFlight::ForgetOtherCopies(WireId(wire), target);
    // The same id means an update in place. A different good is copied out first, because the slot
    // is about to be overwritten, and the slot is emptied before the copy is handed back with the
    // bag as its source.
    if (!target->IsEmpty() && target->Wire().id != WireId(wire)) {
      CGoodRecord occupant;
      occupant.Copy(*target);
      target->SetId(0);
      occupant.SetSrcPack(static_cast<DWORD>(CCtrlGoodIcon::kPackBag));
      CGoodInFlight::GiveBack(occupant);
    }
    target->LoadWire(wire);
    if (type == CCtrlGoodIcon::kPackEquip) {
      g_KeboVorel.RequestRoleDetail_CB();
      TellGuide(type, *target);
    } else if (type == kNonsuchPack) {
      RootWndMsg(4438, 7, 0);
      // Leaves before the refreshes below; for this pack the window message is the only follow-up.
      return;
    } else if (type != CCtrlGoodIcon::kPackHouseProps && type != kPetLinkPack) {
      target->SetSrcPack(static_cast<DWORD>(type));
      TellGuide(type, *target);
      ++CCtrlGoodIcon::PackCount(type);
      // Of these three packs, a gain is announced only when at8 is 0; with any other value the
      // good arrives silently.
      if ((type == 1 || type == 6 || type == 7) && header.at8 == 0) {
        char line[64];
        std::snprintf(line, sizeof line, "获得%.16s", target->Wire().name);
        PushTalkLine(line, kLineGain, kColourGain, 1);
      }
    }
  }
  RefreshAfterGoods(kRefreshNpcGoods | kRefreshMarbles | kRefreshRebirth | kRefreshTradeWaiting);
  // Merging follows the refresh above, which may just have put waiting goods into the bag. The
  // mapped items come last, after the steps that work on the packs.
  if (type == CCtrlGoodIcon::kPackBag) GetAutoPlay().MergeStacks(false);
  if (type == CCtrlGoodIcon::kPackPetBag) GetAutoPlay().TidyPetPack(false);
  RefreshAfterGoods(kRefreshMapped);
}

void CItemFamily::MSG_Object_Take(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Object_Take");
  MsgHeader header;
  if (!ReadHeader(msg, length, header) || g_pSelfData == nullptr) return;
  const DWORD id = static_cast<DWORD>(header.value);
  // Id 0 marks emptied records, so it names no good that could be taken.
  if (id == 0) return;
  for (int pack = 0; pack < kPackTypeCount; ++pack) CCtrlGoodIcon::ClearItems(pack, id);
  // The waiting list and the good in flight are cleaned as well as the packs; a copy left in
  // either could later be put back into the bag although the server took it.
  if (g_pGameData != nullptr) g_pGameData->m_tradeData.ForgetWaitingGood(id);
  CSelfHelper& helper = g_pSelfData->m_helper;
  if (helper.CheckSubmit() && helper.GetSubmit().good.Wire().id == id) {
    helper.GetSubmit().good.SetId(0);
    helper.EndSubmit();
  }
  RefreshAfterGoods(kRefreshRebirth | kRefreshMapped | kRefreshKind268 | kRefreshTradeWaiting);
}

void CItemFamily::MSG_Good_Move_Result(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Good_Move_Result");
  MsgHeader header;
  if (!ReadHeader(msg, length, header) || header.value == 0 || g_pSelfData == nullptr) return;
  // The assistant holds a worn slot it asked to swap until the result comes.
  GetAutoPlay().OnItemMoveResult();
  const int srcPack = static_cast<BYTE>(msg[6]);
  const int dstPack = static_cast<BYTE>(msg[7]);
  const int result = static_cast<BYTE>(msg[10]);
  CSelfHelper& helper = g_pSelfData->m_helper;
  const DWORD id = static_cast<DWORD>(header.value);
  // Only the answer for the good in flight moves goods; a late or stray one moves none.
  const bool answered =
      helper.CheckSubmit() && helper.GetSubmit().good.Wire().id == id && helper.GetSubmit().srcPack == srcPack;
  if (!answered) DebugPrintf("MSG_Good_Move_Result: good %u of pack %d waits for no answer\n", id, srcPack);
  // Copied because the return and the end of the submission come before or between its later uses.
  // Without a matching submission it is a blank record.
  const CGoodRecord held = answered ? helper.GetSubmit().good : CGoodRecord{};
  if (result == 0) TellGuide(dstPack, held);
  if (result != 1 && dstPack == kPackUse && IsArenaState(g_pSelfData->m_character.m_record.pkState)) {
    // With no good in flight the arena stamp falls back on the copy still in the source pack, and
    // is left out if there is none.
    const CGoodRecord* good = answered ? &held : FindGoodById(srcPack, id);
    if (good != nullptr) helper.StampDrugResultSlots(*good);
  }
  // A refusal gives the held good back to where it was taken.
  if (answered && result != 0) CGoodInFlight::Return();
  if (dstPack == 1 || dstPack == 7)
    RootWndMsg(4380, 6, dstPack == 7 || held.Wire().StdMode > 350 ? 1 : 0);
  // Ends the submission last: Return above still works on the good it holds.
  if (answered) helper.EndSubmit();
  RefreshAfterGoods(kRefreshNpcGoods | kRefreshMarbles | kRefreshRebirth | kRefreshMapped | kRefreshPig |
                    kRefreshKind268 | kRefreshTradeWaiting);
}

void CItemFamily::MSG_Package_Reject_Confirm(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Package_Reject_Confirm");
  MsgHeader header;
  // Value 0 has to stop here, since the loop compares ids without testing for empty records.
  if (!ReadHeader(msg, length, header) || header.value == 0) return;
  CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  for (int i = 0; bag != nullptr && i < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag); ++i)
    if (bag[i].Wire().id == static_cast<DWORD>(header.value)) bag[i].SetId(0);
  RefreshAfterGoods(kRefreshNpcGoods);
}

void CItemFamily::MSG_Object_Dura(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Object_Dura");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  CGoodRecord* equip = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackEquip);
  const int slot = header.at6;
  if (equip == nullptr || slot >= CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackEquip)) return;
  CGoodRecord& good = equip[slot];
  const DWORD newDura = static_cast<DWORD>(header.value);
  // The warning compares the old durability with the new, so it must run before SetDura. An empty
  // slot gives no warning but still takes the numbers.
  if (!good.IsEmpty()) WearWarning(good, slot, good.Wire().Dura, newDura);
  good.SetDura(static_cast<WORD>(newDura));
  good.SetDuraMax(header.at8);
  GetAutoPlay().SwapWornEquipment(false);
}

void CItemFamily::MSG_Weapon_Level_Up(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Weapon_Level_Up");
  MsgHeader header;
  if (!ReadHeader(msg, length, header) || !HasWireRecord(length, 12) || g_pSelfData == nullptr) return;
  if (static_cast<DWORD>(header.value) != g_pSelfData->m_character.m_record.id) return;
  DWORD id;
  std::memcpy(&id, msg + 56, sizeof id);
  if (id == 0) return;
  // The worn good is looked for first, and the bag only if it is not worn. The second argument of
  // SetWire tells the two cases apart.
  if (CGoodRecord* good = FindGoodById(CCtrlGoodIcon::kPackEquip, id)) {
    good->SetWire(Bytes(msg, 12), true);
  } else if (CGoodRecord* bagGood = FindGoodById(CCtrlGoodIcon::kPackWholeBag, id)) {
    bagGood->SetWire(Bytes(msg, 12), false);
  }
}

void CItemFamily::MSG_Garnish_Pet_Result(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Garnish_Pet_Result");
  MsgHeader header;
  if (!ReadHeader(msg, length, header) || header.value == 0) return;
  CGoodRecord* good = FindGoodById(CCtrlGoodIcon::kPackWholeBag, static_cast<DWORD>(header.value));
  if (good == nullptr) return;
  // A non-zero byte 11 keeps the good and clears the top bit of its source pack, so 0x80000001
  // becomes 1. Zero removes the good from the bag.
  if (msg[11] != 0)
    good->SetSrcPack(good->GetSrcPack() & 0x7FFFFFFFu);
  else
    good->SetId(0);
}

void CItemFamily::MSG_Good_Patch(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Good_Patch");
  MsgHeader header;
  if (!ReadHeader(msg, length, header) || length <= 12) return;
  const DWORD id = static_cast<DWORD>(header.value);
  const int pack = static_cast<BYTE>(msg[6]);
  const BYTE* patches = Bytes(msg, 12);
  const std::size_t size = static_cast<std::size_t>(length - 12);
  // These two packs belong to the wardrobe, which finds the item by id itself; none of the goods
  // refreshes follow.
  if (pack == 32 || pack == 35) {
    g_ClothesMgr.UpdateItem(id, patches, size);
    return;
  }
  if (CGoodRecord* good = FindGoodById(pack, id)) {
    good->ApplyPatches(patches, size);
    if (pack == CCtrlGoodIcon::kPackPetSlot) {
      GetMagicDataMgr().UpdateRelatives();
      if (g_pSelfData != nullptr) g_pSelfData->m_xmlPetSkillMgr.RestoreSkill();
      PatchCurrentPet();
    }
    RefreshAfterGoods(kRefreshRebirth);
    return;
  }
  // The good may have moved since the server named its pack, so all pack types are tried in turn
  // and the first match takes the patch.
  for (int other = 0; other < kPackTypeCount; ++other) {
    CGoodRecord* good = FindGoodById(other, id);
    if (good == nullptr) continue;
    good->ApplyPatches(patches, size);
    if (other == CCtrlGoodIcon::kPackEquip) GetAutoPlay().SwapWornEquipment(false);
    if (other == CCtrlGoodIcon::kPackDecoration) RootWndMsg(4442, 6, 0);
    RefreshAfterGoods(kRefreshRebirth);
    return;
  }
  if (g_pSelfData == nullptr) return;
  CSelfHelper& helper = g_pSelfData->m_helper;
  MouseGood& mouse = CCtrlGoodIcon::Mouse();
  // A good being moved is in none of the packs: it is either in flight or on the mouse, and the
  // one in flight is tried first. If neither has the id, the patch is dropped.
  CGoodRecord* good = nullptr;
  if (helper.CheckSubmit() && helper.GetSubmit().good.Wire().id == id)
    good = &helper.GetSubmit().good;
  else if (mouse.state == 1 && mouse.good.Wire().id == id)
    good = &mouse.good;
  if (good == nullptr) return;
  good->ApplyPatches(patches, size);
  RefreshAfterGoods(kRefreshRebirth);
}

void CItemFamily::MSG_ClothesOper(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_ClothesOper");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // Lifted before the sub-code is looked at, so an unknown reply releases the guard too.
  ClearClothesWndGuard();
  const BYTE* body = Bytes(msg, 12);
  const std::size_t size = static_cast<std::size_t>(length - 12);
  switch (header.at6) {
    case 64:
      g_ClothesMgr.ParseMenu(body, size);
      RootWndMsg(904, 3, 0);
      break;
    case 65: {
      const auto unpacked = DeCompMsg(body, size);
      // The list may come packed or plain. When unpacking fails or yields nothing, the body is
      // parsed as it stands.
      if (unpacked && !unpacked->empty())
        g_ClothesMgr.ParseItems(unpacked->data(), unpacked->size());
      else
        g_ClothesMgr.ParseItems(body, size);
      RootWndMsg(904, 3, 0);
      break;
    }
    case 66:
    case 67:
      // Sub-code 66 sets kind 0 and 67 sets kind 1, before the window is told.
      g_ClothesMgr.SetKind(header.at6 - 66);
      RootWndMsg(904, 1, header.value);
      break;
    default:
      break;
  }
}

void CItemFamily::MSG_TicketChange(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_TicketChange");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  RootWndMsg(4381, 1, 0);
  RootWndMsg(4381, 8, header.value);
  GetTicketChangeMgr().ParseData(Bytes(msg, 12), static_cast<std::size_t>(length - 12));
}

void CItemFamily::MSG_PopMove(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_PopMove");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  RootWndMsg(905, 1, 0);
  if (length <= 12) return;
  // The text must be in the shared buffer before messages 4 and 3 go out, since those carry only a
  // value and a length. A message with no body ends after opening the window.
  CopyToScratch(msg + 12, static_cast<std::size_t>(length - 12));
  RootWndMsg(905, 4, header.value);
  RootWndMsg(905, 3, length - 12);
}

namespace {

const CGameControl::MsgHandlerEntry kItemHandlers[] = {
    {201, &CGameControl::MSG_Package_All_Info},      {200, &CGameControl::MSG_Package_Add_Object},
    {202, &CGameControl::MSG_Object_Take},           {601, &CGameControl::MSG_Good_Move_Result},
    {600, &CGameControl::MSG_Package_Reject_Confirm}, {642, &CGameControl::MSG_Object_Dura},
    {203, &CGameControl::MSG_Weapon_Level_Up},       {947, &CGameControl::MSG_Garnish_Pet_Result},
    {945, &CGameControl::MSG_Good_Patch},            {291, &CGameControl::MSG_ClothesOper},
    {1443, &CGameControl::MSG_TicketChange},         {1154, &CGameControl::MSG_PopMove},
};
// Holds no data of its own beyond the table it is built from, which must therefore stand above it.
const CGameControl::CMsgFamily kItemFamily(kItemHandlers);

}  // namespace
