// The pack table, the per-pack predicates and the package lookups of the item icon.
#include <algorithm>
#include <array>
#include <cstring>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlGoodIcon.h"
#include "trade/ShopMgr.h"
#include "ui/richtext/RichTextServices.h"
#include "items/Wiring.h"
#include "world/Character.h"

namespace {

// Own-block goods arrays, in the order of CSelfData::kGoodsPackSizes.
enum SelfArray : int {
  kSelfEquip = 0,
  kSelfBag,
  kSelfPetBag,
  kSelfPetSlots,
  kSelfPetOrnaments,
  kSelfResource,
  kSelfStall,
  kSelfSafeBox,
  kSelfPetBacks,
  kSelfSubmit,
  kSelfTrade,
  kSelfOtherTrade,
  kSelfPetParcel,
  kSelfCompose,
  kSelfAttachments,
  kSelfSingle,
  kSelfSend,
  kSelfDecoration,
  kSelfTreasureGrid,
  kSelfTreasurePrizes,
  kSelfDegrade,
};
// Client-block goods arrays, in the order of CClientData::kGoodsPackSizes.
enum ClientArray : int { kClientOtherEquip = 0, kClientStallView, kClientOtherPets, kClientExchangeReturn, kClientHot };

// A pack's records seen from outside: a pointer the struct does not own and the number of places.
// The default, null and 0, is the answer for a pack that cannot be found.
struct PackPlace {
  CGoodRecord* head = nullptr;
  int size = 0;
};

PackPlace WholeArray(std::span<CGoodRecord> records) {
  return {records.empty() ? nullptr : records.data(), static_cast<int>(records.size())};
}

// All or nothing: if the array has fewer than first + count records the result is empty, not a
// shortened run. With 40 records, first 30 and count 12 the part would end at 42, so nothing comes
// back.
PackPlace Part(std::span<CGoodRecord> records, int first, int count) {
  if (static_cast<int>(records.size()) < first + count) return {};
  return {records.data() + first, count};
}

PackPlace SelfPack(int array) {
  if (g_pSelfData == nullptr) return {};
  return WholeArray(g_pSelfData->GetGoodsPack(array));
}

// A negative count, the default, takes the whole array. Zero or more takes that many records from
// the front and goes through Part, so an array that is too short gives an empty place.
PackPlace ClientPack(int array, int count = -1) {
  if (g_pClientData == nullptr) return {};
  const std::span<CGoodRecord> records = g_pClientData->GetGoodsPack(array);
  return count < 0 ? WholeArray(records) : Part(records, 0, count);
}

// One slot per pack number, built on the first call, so a source can be registered at any point of
// start-up.
std::array<PackSource, CCtrlGoodIcon::kPackCount>& Sources() {
  static std::array<PackSource, CCtrlGoodIcon::kPackCount> sources;
  return sources;
}

// Asks the registered callbacks anew each time, so nothing is cached. Either callback may be
// unset. The pack number indexes the array unchecked; Locate has tested the range before it calls
// this.
PackPlace External(int pack) {
  const PackSource& source = Sources()[static_cast<std::size_t>(pack)];
  PackPlace place;
  if (source.size) place.size = std::max(0, source.size());
  if (source.head) place.head = source.head();
  // Without records the size normally drops to 0 as well. Packs 32 and 35 keep their count, so for
  // them a positive size can come with a null head, and readers must test the head before
  // indexing.
  if (place.head == nullptr && pack != 32 && pack != 35) place.size = 0;
  return place;
}

// The own-block array behind each pack type that lives there as a whole (-1: elsewhere).
constexpr int kSelfArrayOf[CCtrlGoodIcon::kPackCount] = {
    -1, -1, kSelfPetBag, kSelfPetSlots, kSelfEquip, kSelfPetOrnaments, -1, kSelfResource, kSelfStall, -1,
    kSelfPetParcel, kSelfTrade, kSelfOtherTrade, kSelfSubmit, -1, -1, -1, -1, -1, -1,
    -1, kSelfCompose, kSelfAttachments, -1, kSelfSingle, kSelfSend, -1, -1, -1, -1,
    -1, kSelfPetBacks, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, kSelfDecoration, kSelfTreasureGrid, kSelfTreasurePrizes, -1, -1, -1, -1, -1, -1,
    -1, kSelfDegrade};

// The one place that turns a pack number into records; the finders and lookups below go through
// it. The table is asked first, so a pack with an entry there never reaches the switch.
PackPlace Locate(int pack) {
  if (pack < 0 || pack >= CCtrlGoodIcon::kPackCount) return {};
  // 0 is a valid array index (pack 4 maps to kSelfEquip), so only negative entries mean that the
  // pack lives elsewhere.
  if (kSelfArrayOf[pack] >= 0) return SelfPack(kSelfArrayOf[pack]);
  switch (pack) {
    case CCtrlGoodIcon::kPackMouse:
      return g_pSelfData ? PackPlace{&g_pSelfData->m_mouseGood.good, 1} : PackPlace{};
    case CCtrlGoodIcon::kPackBag:
      return g_pSelfData ? Part(g_pSelfData->GetGoodsPack(kSelfBag), 0, CCtrlGoodIcon::kShortcutBase) : PackPlace{};
    case CCtrlGoodIcon::kPackShortcut:
      // The shortcut cells are the records right behind the bag's part of the same array: shortcut
      // cell 0 is record kShortcutBase. kPackWholeBag spans both parts, so a change through one
      // pack shows in the other.
      return g_pSelfData ? Part(g_pSelfData->GetGoodsPack(kSelfBag), CCtrlGoodIcon::kShortcutBase,
                                CCtrlGoodIcon::kShortcutCells)
                         : PackPlace{};
    case CCtrlGoodIcon::kPackWholeBag:
      return SelfPack(kSelfBag);
    case CCtrlGoodIcon::kPackExchangeReturn:
      return ClientPack(kClientExchangeReturn, CCtrlGoodIcon::PackMode(9) != 0 ? 2 : 39);
    case 15:
      return ClientPack(kClientOtherEquip);
    case 17:
      return ClientPack(kClientOtherPets);
    case CCtrlGoodIcon::kPackStallView:
      return ClientPack(kClientStallView);
    case 20:
      return ClientPack(kClientStallView, 18);
    case CCtrlGoodIcon::kPackHotItems:
      return ClientPack(kClientHot);
    case CCtrlGoodIcon::kPackSafeBox: {
      PackPlace place = SelfPack(kSelfSafeBox);
      // The array may be larger than the box the player owns, so only the first m_bySafeBoxSize
      // places are offered.
      if (g_pSelfData) place.size = std::min<int>(place.size, g_pSelfData->m_bySafeBoxSize);
      return place;
    }
    case CCtrlGoodIcon::kPackLinkSale:
      return {&GetLinkSaleRecord().good, std::max(0, GetLinkSaleCount())};
    // Every place up to the window's limit, so that a good dropped on the next free slot
    // icon finds its record (the goods themselves fill it from the front).
    case CCtrlGoodIcon::kPackGoodBuf:
      return {g_ClientGoodBufMgr.GetBuf(), g_ClientGoodBufMgr.GetLimit()};
    // Only the packs listed here ask their registered source for records. SetPackSource accepts
    // every valid number, so a new pack of this kind also needs a case here.
    case 18:
    case 23:
    case 32:
    case 33:
    case 35:
    case 37:
    case 38:
    case 44:
    case 45:
    case 46:
    case 48:
    case 49:
    case 50:
      return External(pack);
    default:
      return {};
  }
}

// Returns the first match in slot order. Empty records are handed to the test too, so a test that
// must skip them has to check for that itself.
template <typename Test>
CGoodRecord* FindInPack(int pack, Test test) {
  const PackPlace place = Locate(pack);
  if (place.head == nullptr) return nullptr;
  for (int i = 0; i < place.size; ++i)
    if (test(place.head[i])) return &place.head[i];
  return nullptr;
}

// Main slot first, paired slot second. No slot number occurs twice, which keeps the lookup
// unambiguous both ways: GetPairedSlot(9) gives 10 and GetMainSlot(10) gives 9, while
// GetPairedSlot(10) finds nothing.
constexpr int kSlotPairs[][2] = {{4, 11}, {9, 10}, {3, 13}, {7, 12}, {8, 14}, {1, 15}, {6, 18}};

// The compose pack is locked while one of the crafting pet skills 10-12 is at work.
bool IsComposeLocked() {
  constexpr WORD kSkillBusy = 0x40;
  if (g_pSelfData == nullptr) return false;
  for (int skill : {10, 11, 12}) {
    const CXmlPetSkill* entry = g_pSelfData->m_xmlPetSkillMgr.FindSkill(skill);
    if (entry != nullptr && (entry->m_wSkill & kSkillBusy) != 0) return true;
  }
  return false;
}

}  // namespace

CGoodRecord* CCtrlGoodIcon::FindPackHead(int packType) {
  return Locate(packType).head;
}

// Counts places, not goods: empty records are included.
int CCtrlGoodIcon::FindPackMax(int packType) {
  return Locate(packType).size;
}

std::span<CGoodRecord> CCtrlGoodIcon::PackRecords(int packType) {
  const PackPlace place = Locate(packType);
  // The size test must come before the cast, since a negative size would turn into a huge unsigned
  // length.
  if (place.head == nullptr || place.size <= 0) return {};
  return {place.head, static_cast<std::size_t>(place.size)};
}

// Replaces any earlier source of that pack; a number out of range is ignored.
void CCtrlGoodIcon::SetPackSource(int packType, PackSource source) {
  if (packType >= 0 && packType < kPackCount) Sources()[static_cast<std::size_t>(packType)] = std::move(source);
}

void CCtrlGoodIcon::RemoveFromSource(int packType, DWORD id) {
  if (packType < 0 || packType >= kPackCount) return;
  const PackSource& source = Sources()[static_cast<std::size_t>(packType)];
  if (source.removeFromList) source.removeFromList(id);
}

// Without own data callers get a shared spare object, so they need no null check. It is not reset
// between calls. The reference points into the current own data and should not be kept.
MouseGood& CCtrlGoodIcon::Mouse() {
  static MouseGood scratch;
  return g_pSelfData ? g_pSelfData->m_mouseGood : scratch;
}

// Only states 1 and 3 count as holding a good; any other state gives null, even if the record
// still has content.
const CGoodRecord* CCtrlGoodIcon::HeldGood() {
  const MouseGood& mouse = Mouse();
  return mouse.state == 1 || mouse.state == 3 ? &mouse.good : nullptr;
}

void CCtrlGoodIcon::ClearMouse() {
  MouseGood& mouse = Mouse();
  mouse.state = 0;
  mouse.srcPack = 0;
  mouse.srcSlot = 0;
  mouse.good.SetId(0);
}

// Returned by reference so that callers can write the count. On a bad pack number or without own
// data they get a scratch value, set back to 0 on each such call so that an earlier write cannot
// be read back.
int& CCtrlGoodIcon::PackCount(int packType) {
  static int scratch = 0;
  if (g_pSelfData == nullptr || packType < 0 || packType >= kPackCount) return scratch = 0;
  return g_pSelfData->m_packCount[packType];
}

int& CCtrlGoodIcon::PackMode(int packType) {
  static int scratch = 0;
  if (g_pSelfData == nullptr || packType < 0 || packType >= kPackCount) return scratch = 0;
  return g_pSelfData->m_packMode[packType];
}

bool CCtrlGoodIcon::IsFixedSlotPack(int packType) {
  return (packType >= 1 && packType <= 9) || packType == 18 || packType == 19 || packType == 30 || packType == 31 ||
         packType == 33 || packType == 34 || (packType >= 47 && packType <= 50);
}

bool CCtrlGoodIcon::IsPointedSlotPack(int packType) { return packType == kPackSend || packType == kPackDecoration; }

// Defined as whatever the two other groups leave over, so a new pack number, and even one out of
// range, counts as compact until it is listed above.
bool CCtrlGoodIcon::IsCompactPack(int packType) { return !IsFixedSlotPack(packType) && !IsPointedSlotPack(packType); }

bool CCtrlGoodIcon::IsUsePack(int packType) {
  switch (packType) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 23:
    case 47:
      return true;
    default:
      return false;
  }
}

bool CCtrlGoodIcon::IsSplitPack(int packType) {
  switch (packType) {
    case 1:
    case 2:
    case 6:
    case 7:
    case 18:
    case 39:
    case 47:
      return true;
    case 19:
      // Depends on the current mode; without own data PackMode gives 0 and the answer is false.
      return PackMode(19) == 1;
    default:
      return false;
  }
}

bool CCtrlGoodIcon::PackHasStdMode(int packType, WORD stdMode) {
  return FindInPack(packType, [&](const CGoodRecord& r) { return r.Wire().StdMode == stdMode; }) != nullptr;
}

bool CCtrlGoodIcon::PackHasStdModeShape(int packType, WORD stdMode, WORD shape) {
  return FindGoodByStdModeShape(packType, stdMode, shape) != nullptr;
}

CGoodRecord* CCtrlGoodIcon::FindGoodByStdModeShape(int packType, WORD stdMode, WORD shape) {
  return FindInPack(packType,
                    [&](const CGoodRecord& r) { return r.Wire().StdMode == stdMode && r.GetShape() == shape; });
}

bool CCtrlGoodIcon::PackHasTemplate(int packType, WORD index) {
  return FindInPack(packType, [&](const CGoodRecord& r) { return r.GetTemplateIndex() == index; }) != nullptr;
}

// One record matching one of the indexes is enough; an empty list matches nothing.
bool CCtrlGoodIcon::PackHasAnyTemplate(int packType, std::span<const WORD> indexes) {
  return FindInPack(packType, [&](const CGoodRecord& r) {
           return std::find(indexes.begin(), indexes.end(), r.GetTemplateIndex()) != indexes.end();
         }) != nullptr;
}

int CCtrlGoodIcon::GetPairedSlot(int mainSlot) {
  for (const auto& pair : kSlotPairs)
    if (pair[0] == mainSlot) return pair[1];
  return kNoPairSlot;
}

int CCtrlGoodIcon::GetMainSlot(int pairedSlot) {
  for (const auto& pair : kSlotPairs)
    if (pair[1] == pairedSlot) return pair[0];
  return kNoPairSlot;
}

bool CCtrlGoodIcon::IsCountStdMode(const CGoodRecord* good) {
  if (good == nullptr) return false;
  const WORD stdMode = good->Wire().StdMode;
  // The limit is exclusive: 251 counts, 250 does not. StdMode 161 counts only together with Looks
  // 2077.
  return stdMode > 250 || stdMode == 156 || stdMode == 174 || stdMode == 175 ||
         (stdMode == 161 && good->Wire().Looks == 2077);
}

// Several StdModes can share a slot, as 20, 25 and 32 do with slot 5. Slot 0 is a real result, for
// 10 and 11; kNoPairSlot is returned for a StdMode without a case.
int CCtrlGoodIcon::GetKindSlot(int stdMode) {
  switch (stdMode) {
    case 10:
    case 11:
      return 0;
    case 21:
      return 1;
    case 22:
      return 2;
    case 23:
      return 3;
    case 24:
    case 33:
      return 4;
    case 20:
    case 25:
    case 32:
      return 5;
    case 18:
    case 19:
    case 26:
    case 27:
      return 7;
    case 28:
    case 29:
      return 9;
    case 30:
      return 10;
    case 31:
      return 11;
    case 34:
      return 12;
    case 35:
      return 13;
    case 36:
      return 14;
    case 37:
      return 15;
    case 13:
      return 17;
    default:
      return kNoPairSlot;
  }
}

// Tells apart the StdModes that GetKindSlot puts in one slot: 10 and 11 (slot 0), 28 and 29 (slot
// 9). 0 means no distinction.
int CCtrlGoodIcon::GetKindSex(int stdMode) {
  if (stdMode == 10 || stdMode == 28) return 1;
  if (stdMode == 11 || stdMode == 29) return 2;
  return 0;
}

// ---- Lookups of one icon ----

bool CCtrlGoodIcon::NoRefGood() {
  const CGoodRecord* good = GetGood();
  return good == nullptr || good->IsEmpty();
}

int CCtrlGoodIcon::GetOriginalLocate() {
  const CGoodRecord* good = GetGood();
  // 0 is returned for a missing or empty good, but a stored source pack of 0 looks the same;
  // NoRefGood tells the two apart.
  return good == nullptr || good->IsEmpty() ? 0 : static_cast<int>(good->GetSrcPack());
}

CGoodRecord* CCtrlGoodIcon::GetProxyGood() {
  // Any non-zero mouse state will do here, unlike HeldGood. The result is the pack's first record,
  // whatever slot this icon shows.
  if (Mouse().state == 0 || m_nPackType != kPackNpcGoods) return nullptr;
  return FindPackHead(kPackNpcGoods);
}

// Rules for the whole pack come first and may lock even an empty slot. A case that ends in break
// leaves the decision to the good's own flags below.
bool CCtrlGoodIcon::IsLocked() {
  TRACE_SCOPE("CCtrlGoodIcon::IsLocked");
  switch (m_nPackType) {
    case kPackPetBag:
      if (g_pSelfData && (g_pSelfData->m_character.m_record.optionFlags & 0x10) != 0) return true;
      break;
    case kPackStall:
      // Mode 1 returns at once, so here even a good with its own lock flag set counts as unlocked.
      // Mode 2 locks only while the shop is for sale and otherwise falls through to the good's
      // flags.
      if (PackMode(kPackStall) == 1) return false;
      if (PackMode(kPackStall) == 3) return true;
      if (PackMode(kPackStall) == 2 && GetShopMgr().m_shopData.Get().state == kShopForSale) return true;
      break;
    case 12:
    case 15:
    case 16:
    case 17:
    case 20:
      return true;
    case kPackStallView:
      if (PackMode(kPackStallView) == 2) return true;
      break;
    case kPackCompose:
      if (IsComposeLocked()) return true;
      break;
    default:
      break;
  }
  const CGoodRecord* good = GetGood();
  if (good == nullptr || good->IsEmpty()) return false;
  // The kind decides which byte holds the flag: bit 0x01 of the lock byte for kind 0, bit 0x02 of
  // the state byte for kind 1. Other kinds are never locked by their own flags.
  if (good->Wire().kind == 0) return (good->GetLockByte() & 0x01) != 0;
  if (good->Wire().kind == 1) return (good->GetStateByte() & 0x02) != 0;
  return false;
}

bool CCtrlGoodIcon::IsTradeRode() {
  if (m_nPackType != kPackSubmit && m_nPackType != kPackNpcGoods) return false;
  // Both packs are searched whichever of the two the icon is in, so a matching good in one also
  // affects icons of the other.
  return PackHasStdModeShape(kPackSubmit, 257, 1) || PackHasStdModeShape(kPackNpcGoods, 257, 1);
}

int CCtrlGoodIcon::GetCarryWeightLeft() {
  if (g_pSelfData == nullptr) return 0;
  const CharacterRecord& own = g_pSelfData->m_character.m_record;
  // Both values become int before the subtraction so that overload shows as a negative number:
  // limit 100 and weight 120 give -20.
  return static_cast<int>(own.weightLimit) - static_cast<int>(own.weight);
}

DWORD CCtrlGoodIcon::GetUserPackGold() {
  TRACE_SCOPE("CCtrlGoodIcon::GetUserPackGold");
  // Normally the answer is the character's money. In the trade case it is the sum of the StdMode
  // 191 goods in the bag, shortcut cells included.
  if (!IsTradeRode()) {
    if (g_pSelfData == nullptr) return 0;
    return g_pSelfData->m_character.m_record.money;
  }
  DWORD sum = 0;
  const PackPlace bag = Locate(kPackWholeBag);
  for (int i = 0; bag.head != nullptr && i < bag.size; ++i) {
    const GoodWire& wire = bag.head[i].Wire();
    // Each good stores its amount in two halves, DC1 the upper 16 bits and DC2 the lower: DC1 = 1
    // and DC2 = 500 give 65536 + 500 = 66036. The cast comes before the shift so that a high DC1
    // does not overflow a signed int.
    if (wire.StdMode == 191) sum += static_cast<DWORD>(wire.DC1) << 16 | wire.DC2;
  }
  return sum;
}

// An item link in the chat line is taken from the records of the package it was dropped from.
void InstallChatLinkPacks() {
  // The lambda looks the pack up on each call, so no record pointer is kept between calls. The
  // count can be positive with a null pointer for packs 32 and 35.
  RichServices().packRecords = [](int packKind) {
    return std::pair<const CGoodRecord*, int>(CCtrlGoodIcon::FindPackHead(packKind), CCtrlGoodIcon::FindPackMax(packKind));
  };
}
