/*
 * Carries out routine chores for the player's character on ticks and on move reports. Tick drives
 * it: after its checks for death and PK state it swaps worn gear, drinks, drops unwanted goods,
 * feeds the pet, tidies its pack and merges stacks. Item moves go through TrySendItemUse, which
 * refuses while an earlier submit is pending, so a refused step is left to a later tick. Two
 * switches gate the work, m_bSwitchedOn and the master flag of the settings, joined in IsActive.
 * Release frees the walkers, and Reset builds them again.
 */
#include "world/AutoPlay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/PKMgr.h"
#include "gamedata/StaticData.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlGoodIcon.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "quests/NewbieGuide.h"
#include "render/FontCache.h"
#include "ui/ToolkitRender.h"
#include "world/Character.h"
#include "world/MapCellGrid.h"
#include "world/PatrolWalker.h"
#include "world/SelfHelper.h"
#include "world/XmlAutoPickMgr.h"

namespace {

// The bag has two numbers: this one goes into requests, while Pack looks the records up under
// kPackWholeBag.
constexpr int kPackBagWire = 1;
constexpr int kPackPetBag = CCtrlGoodIcon::kPackPetBag;
constexpr int kPackEquip = CCtrlGoodIcon::kPackEquip;
constexpr int kPackResource = CCtrlGoodIcon::kPackResource;
// kDestUse and kDestDrop stand in the destination pack argument of a request: the item is used or
// dropped instead of moved to a slot.
constexpr int kDestUse = 253;
constexpr int kDestDrop = 254;
constexpr int kFrameLeaveGame = 1290;
constexpr int kNoticeChatType = 11;
constexpr DWORD kNoticeChatColour = 251;
constexpr int kNoDrinkMap = 2036;
constexpr int kPatrolPointMode = 5;
constexpr int kMergeCountLimit = 600;
constexpr int kMergeDuraLimit = 60000;
constexpr int kMinPetPackHandIn = 15;

// Indexed by the reason given to StopWithReason; entry 0 means no reason. DrinkHP gives 1, DrinkMP
// 2 and SwapWornEquipment 4.
const char* const kStopTexts[] = {nullptr,
                                  "您没有恢复HP的药了",
                                  "您没有恢复MP的药了",
                                  "您没有可更换的装备了",
                                  "您没有空间存放低持久的装备了",
                                  "契约时间结束自动下线"};
constexpr char kUnknownStop[] = "由于未知的原因";

CSelfHelper& SelfHelper() { return g_pSelfData->m_helper; }

// The absolute difference of two ticks of the wrapping millisecond clock.

std::span<CGoodRecord> Pack(int pack) {
  // A pack without a head or slots yields an empty span, so loops over it do nothing; code that
  // indexes directly must check the size first.
  CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
  const int size = CCtrlGoodIcon::FindPackMax(pack);
  return head != nullptr && size > 0 ? std::span<CGoodRecord>(head, static_cast<std::size_t>(size))
                                     : std::span<CGoodRecord>();
}
std::span<CGoodRecord> Bag() { return Pack(CCtrlGoodIcon::kPackWholeBag); }

std::string Name(const GoodWire& wire) { return std::string(wire.name, strnlen(wire.name, sizeof wire.name)); }

bool IsSemiPotionKind(WORD stdMode) { return stdMode == 255 || stdMode == 256; }

// Drink when the value fits below the maximum, or when a strong potion meets a low value.
bool WorthDrinking(int current, int value, int maximum) {
  // With a maximum of 1000, a potion of 300 is drunk at 700 but not at 701. One of 1200 cannot
  // fit, so it waits until the value is under 300.
  return current + value <= maximum || (value >= maximum && current < 0.3 * maximum);
}

bool IsReplaceableSlot(int slot) {
  switch (slot) {
    case 0: case 1: case 2: case 3: case 5: case 6: case 7: case 8: case 10: case 11:
      return true;
    default:
      return false;
  }
}

bool IsDurabilityStack(WORD stdMode) { return (stdMode >= 210 && stdMode <= 245) || stdMode == 153 || stdMode == 160; }

int OwnMapNumber() {
  // Gives 0 without a grid or for a map name that does not begin with a number; the no-drink map
  // test then lets drinking go on.
  return g_pMapCellGrid != nullptr ? std::atoi(g_pMapCellGrid->GetMapName()) : 0;
}

void FillPickRecord(AutoPickRecord& record, DWORD id, int x, int y, const char* name) {
  record.id = static_cast<std::int32_t>(id);
  record.x = static_cast<std::int16_t>(x);
  record.y = static_cast<std::int16_t>(y);
  // A longer name keeps its first 15 bytes; the rest of the field is zero.
  const char* const text = name != nullptr ? name : "";
  std::memset(record.name, 0, sizeof record.name);
  std::memcpy(record.name, text, strnlen(text, sizeof record.name - 1));
  record.tick = GetTickCount();
}

void PushLimited(std::deque<AutoPickRecord>& list, std::size_t max, const AutoPickRecord& record) {
  if (list.size() >= max) list.pop_front();
  list.push_back(record);
}

}  // namespace

CAutoPlay::CAutoPlay() : m_pRouteWalker(std::make_unique<CRouteWalker>()) { MakePatrolWalker(); }

void CAutoPlay::MakePatrolWalker() {
  m_pPatrolWalker = std::make_unique<CPatrolWalker>();
  // The handler captures this, so the object must stay at its address while the walker lives. The
  // grid pointer is read when the handler runs, not now.
  m_pPatrolWalker->SetStuckHandler([this](int, int x, int y) { OnWalkerStuck(x, y, g_pMapCellGrid); });
}

CAutoPlay::~CAutoPlay() = default;

bool CAutoPlay::IsActive() const { return m_bSwitchedOn && GetAutoPickMgr().IsAutoFlagOn(CXmlAutoPickMgr::kMaster); }

// Gear, drinking and drops run on every fifth counted tick, pet and stacks on every fiftieth.
// Ticks while dead or in a PK state are not counted. Drinking, pet feeding and armed items need
// only m_bSwitchedOn, not the master flag; gear, drops, the pet pack and stacks ask IsActive
// themselves.
void CAutoPlay::Tick() {
  TRACE_SCOPE("CAutoPlay::Tick");
  if (!m_bSwitchedOn || g_pSelfData == nullptr || GetSelfCharacter().IsDead()) return;
  if (CPKMgr::IsPKState(static_cast<int>(SelfRecord().pkState))) return;
  const DWORD now = GetTickCount();
  if (IsActive()) {
    // Any change of experience restarts the idle time. After kLeafIdle without one the leaf item
    // is armed, and the time restarts so that the next arming needs another full wait.
    if (SelfRecord().exp != m_stats.expAtCheck) {
      m_stats.expAtCheck = SelfRecord().exp;
      m_stats.expChangeTick = now;
    } else if (TickGap(now, m_stats.expChangeTick) > kLeafIdle) {
      ArmLeafIfUsable();
      m_stats.expChangeTick = now;
    }
  }
  ++m_nTickCounter;
  if (m_nTickCounter % 5 == 0) {
    SwapWornEquipment(false);
    if (GetAutoPickMgr().IsAutoFlagOn(CXmlAutoPickMgr::kDrink) &&
        !CMainGuide.IsRunning() && !g_HomeGuide.IsRunning() && OwnMapNumber() != kNoDrinkMap) {
      DrinkHP(GetAutoPickMgr().GetDrinkValue(CXmlAutoPickMgr::kHP));
      DrinkMP(GetAutoPickMgr().GetDrinkValue(CXmlAutoPickMgr::kMP));
    }
    DropUnwanted();
  }
  if (m_nTickCounter % 50 == 0) {
    FeedPet(true);
    TidyPetPack(false);
    MergeStacks(false);
  }
  // Armed items are tried on every tick, outside the intervals above, the return item first.
  UseSpecialItem(m_bReturnArmed, kReturnItem, true);
  UseSpecialItem(m_bLeafArmed, kLeafItem, false);
  if (SelfHelper().IsMarblePending() && m_nTickCounter % 20 != 0 && SelfHelper().CallUseHoodle())
    SelfHelper().SetMarblePending(false);
}

// Uses an armed special item: none in the bag disarms; a pending submit waits for a later
// tick; a refused use disarms. A used item stays armed and is used again on the next ticks
// until the bag holds none: the return item until the move report, which counts its uses.
bool CAutoPlay::UseSpecialItem(bool& armed, const char* name, bool countUses) {
  if (!armed) return false;
  const CGoodRecord* good = FindUsableBagItem(name);
  if (good == nullptr) {
    armed = false;
    return false;
  }
  if (SelfHelper().CheckSubmit()) return false;
  const bool used = SelfHelper().UseItem(good->Wire().id);
  if (!used)
    armed = false;
  else if (countUses)
    ++m_nReturnUses;
  return used;
}

void CAutoPlay::ArmLeafIfUsable() {
  if (IsActive() && FindUsableBagItem(kLeafItem) != nullptr) m_bLeafArmed = true;
}

void CAutoPlay::Switch(bool on) {
  TRACE_SCOPE("CAutoPlay::Switch");
  m_nReturnUses = 0;
  m_bSwitchedOn = on;
  Tick();
  SwapWornEquipment(false);
}

// Goes back to a switched-off state and can follow Release, because missing walkers are built
// before they are touched. The statistics are kept; ResetStatistics restarts them.
void CAutoPlay::Reset() {
  TRACE_SCOPE("CAutoPlay::Reset");
  if (!m_pPatrolWalker) MakePatrolWalker();
  if (!m_pRouteWalker) m_pRouteWalker = std::make_unique<CRouteWalker>();
  m_pPatrolWalker->m_nMode = kPatrolPointMode;
  m_pPatrolWalker->SetSearchFromGoal(true);
  m_dwLastDrink = 0;
  m_bReturnArmed = false;
  m_bLeafArmed = false;
  m_nReturnUses = 0;
  if (g_pSelfData != nullptr) SelfHelper().SetMarblePending(false);
  m_picked.clear();
  std::fill(std::begin(m_attackers), std::end(m_attackers), Attacker{});
  m_dwTarget = m_dwPickupTarget = m_dwPreviousTarget = 0;
  std::fill(std::begin(m_heldSlots), std::end(m_heldSlots), 0);
  m_bSwitchedOn = false;
  Tick();
  SwapWornEquipment(false);
}

void CAutoPlay::Release() {
  TRACE_SCOPE("CAutoPlay::Release");
  // Reset runs first: called after the two lines below, it would build new walkers.
  Reset();
  m_pPatrolWalker.reset();
  m_pRouteWalker.reset();
}

// A stop of 0 only arms the return item, if the bag holds one, and leaves the automation on.
// Another value stores the reason, clears the master flag and posts kFrameLeaveGame; m_bSwitchedOn
// is untouched.
void CAutoPlay::StopWithReason(int stop, int reason) {
  TRACE_SCOPE("CAutoPlay::StopWithReason");
  if (stop == 0) {
    if (FindUsableBagItem(kReturnItem) != nullptr) m_bReturnArmed = true;
    return;
  }
  m_nStopReason = reason;
  GetAutoPickMgr().SetAutoFlagOn(CXmlAutoPickMgr::kMaster, false);
  if (g_pSelfData != nullptr) SelfHelper().PushFrameMsg(kFrameLeaveGame, 0, 0, nullptr);
}

// Hands the reason over once: it is cleared on reading, so a second call gives null. Nonzero
// values outside 1 to 5 get the general text.
const char* CAutoPlay::TakeStopReasonText() {
  const int reason = m_nStopReason;
  m_nStopReason = 0;
  if (reason == 0) return nullptr;
  return reason > 0 && reason < static_cast<int>(std::size(kStopTexts)) ? kStopTexts[reason] : kUnknownStop;
}

// A stored 0 means free. A slot asked for less than kSwapHold ago is held, so the request is not
// repeated while the server has not answered.
bool CAutoPlay::IsSlotHeld(int slot) const {
  if (slot < 0 || slot >= kEquipSlots || m_heldSlots[slot] == 0) return false;
  return TickGap(GetTickCount(), m_heldSlots[slot]) < kSwapHold;
}

void CAutoPlay::OnItemMoveResult() { std::fill(std::begin(m_heldSlots), std::end(m_heldSlots), 0); }

// Finds worn items with Dura below 300 and asks for a replacement from the bag or, with none, for
// taking the item off. Slots that IsReplaceableSlot rejects can only be emptied.
void CAutoPlay::SwapWornEquipment(bool force) {
  TRACE_SCOPE("CAutoPlay::SwapWornEquipment");
  if (!force && !IsActive()) return;
  const std::span<CGoodRecord> worn = Pack(kPackEquip);
  if (g_pSelfData == nullptr || worn.size() < static_cast<std::size_t>(kEquipSlots)) return;
  const GoodWire& second = worn[1].Wire();
  // One of these two items in slot 1 suspends the whole pass, not just its own slot.
  if (second.id != 0 && second.StdMode == 21 && (second.Looks == 15101 || second.Looks == 15102)) return;
  for (int i = 0; i < kEquipSlots; ++i) {
    const CGoodRecord& record = worn[static_cast<std::size_t>(i)];
    if (record.IsEmpty() || i == 16 || i == 17 || IsSlotHeld(i)) continue;
    const WORD shape = record.GetShape();
    if (i == 4 && record.Wire().StdMode == 24 && (shape == 183 || shape == 184)) continue;
    if (record.Wire().Dura >= 300) continue;
    const bool bagFull = CSelfHelper::IsBagFull();
    const CGoodRecord* replacement = nullptr;
    int bagSlot = 0;
    bool sent = false;
    if (IsReplaceableSlot(i) && GetAutoPickMgr().FindSuitableItem(&record, i, &replacement, &bagSlot)) {
      sent = TrySendItemUse(replacement, kPackBagWire, bagSlot, kPackEquip, i, 0, 0, 0);
    } else if (bagFull) {
      // A full bag matters only when no replacement was found, as the worn item then has nowhere
      // to go. Requests already sent for lower slots stand.
      StopWithReason(1, 4);
      return;
    } else {
      sent = TrySendItemUse(&record, kPackEquip, i, kPackBagWire, 0, 0, 0, 0);
    }
    // The worn record stays as it is until the server moves it; the slot waits meanwhile.
    if (sent) m_heldSlots[i] = std::max<DWORD>(GetTickCount(), 1);
  }
}

bool CAutoPlay::CanDrink() const {
  return g_pSelfData != nullptr && g_pSelfData->m_nConnectPending == 0 && !SelfHelper().CheckSubmit();
}

void CAutoPlay::EndForLackOfPotions(int reason) {
  GetAutoPickMgr().SetAutoFlagOn(CXmlAutoPickMgr::kDrink, false);
  // Saving comes between the two flag changes: the drink flag is already off, the master flag not
  // yet cleared.
  GetAutoPickMgr().SaveConfig();
  StopWithReason(1, reason);
}

void CAutoPlay::PushChatLine(const char* format, const CGoodRecord& good) {
  if (g_pClientData == nullptr) return;
  char text[128];
  // The line is written before the use is sent, so the one about to be used is subtracted: a stack
  // of 5 shows 4. Records that are not goods show 0.
  const int left = good.IsGoods() ? good.Wire().count - 1 : 0;
  std::snprintf(text, sizeof text, format, Name(good.Wire()).c_str(), left);
  tagTalkLineInfo info;
  info.type = kNoticeChatType;
  info.text = text;
  info.colour = kNoticeChatColour;
  g_pClientData->m_talkMgr.PushLineMsg(info);
}

// The potion of the bag that a drink operation chooses: value(good) gives a record's value (0
// when it is no candidate), better(value, best) whether it replaces the best so far.
template <typename Value, typename Better>
CAutoPlay::Candidate CAutoPlay::ChoosePotion(Value value, Better better) {
  // The first candidate is taken without asking better. The comparisons passed in are strict, so
  // equal values keep the lower slot.
  Candidate best;
  const std::span<CGoodRecord> bag = Bag();
  for (std::size_t i = 0; i < bag.size(); ++i) {
    const CGoodRecord& good = bag[i];
    const GoodWire& wire = good.Wire();
    if (!CCtrlGoodIcon::IsUsableGood(&good) || wire.kind != 0 || wire.StdMode == 253) continue;
    const int v = value(good);
    if (v != 0 && (best.good == nullptr || better(v, best.value))) best = {&good, static_cast<int>(i), v};
  }
  return best;
}

// Drinks the chosen potion when it is worth it and the last drink is more than 500 ms ago.
void CAutoPlay::DrinkChosen(const Candidate& best, int current, int maximum, std::int32_t& spent) {
  if (!WorthDrinking(current, best.value, maximum)) return;
  const DWORD now = GetTickCount();
  if (TickGap(now, m_dwLastDrink) <= kDrinkGap) return;
  // The time is shared by HP and MP. Tick calls DrinkHP first, so when both are low the HP potion
  // goes out and MP waits for a later tick.
  m_dwLastDrink = now;
  PushChatLine("自动吃%s:剩余%d", *best.good);
  TrySendItemUse(best.good, kPackBagWire, best.slot, kDestUse, 0, 0, 0, 0);
  spent += best.value;
}

void CAutoPlay::DrinkHP(int threshold) {
  TRACE_SCOPE("CAutoPlay::DrinkHP");
  if (!CanDrink()) return;
  const int hp = SelfRecord().hp;
  const int maximum = SelfRecord().hpMax;
  if (hp >= threshold || hp >= maximum) return;
  // A threshold of 800 and 500 hp give a deficit of 300: a best of 200 gives way to 250 but not to
  // 400, a best of 500 gives way to 400, and a best of exactly 300 stays.
  const int deficit = threshold - hp;
  // Below the deficit the larger potion wins; a best that overshoots gives way to a smaller one.
  const Candidate best = ChoosePotion(
      [](const CGoodRecord& good) { return CSelfHelper::IsDrug(good, CSelfHelper::kDrugHP, true); },
      [deficit](int v, int b) { return (b < deficit && v < deficit && b < v) || (deficit < b && v < b); });
  if (best.good == nullptr) {
    // Only class ids 0 and 9 stop the automation when no HP potion is left; the others play on.
    if (SelfRecord().classId == 0 || SelfRecord().classId == 9) EndForLackOfPotions(1);
    return;
  }
  DrinkChosen(best, hp, maximum, m_stats.hpSpent);
}

void CAutoPlay::DrinkMP(int threshold) {
  TRACE_SCOPE("CAutoPlay::DrinkMP");
  if (!CanDrink()) return;
  const int mp = SelfRecord().mp;
  const int maximum = SelfRecord().mpMax;
  if (mp >= threshold || mp >= maximum) return;
  // Unlike DrinkHP this takes the largest potion whatever the deficit, and WorthDrinking holds it
  // back until it fits. With 300 as the largest and a maximum of 1000, nothing is drunk above 700
  // mp.
  const Candidate best = ChoosePotion(
      [](const CGoodRecord& good) { return CSelfHelper::IsDrug(good, CSelfHelper::kDrugMP, true); },
      [](int v, int b) { return v < b; });
  if (best.good == nullptr) {
    if (SelfRecord().classId == 1) EndForLackOfPotions(2);
    return;
  }
  DrinkChosen(best, mp, maximum, m_stats.mpSpent);
}

void CAutoPlay::FeedPet(bool force) {
  TRACE_SCOPE("CAutoPlay::FeedPet");
  if (!force && !IsActive()) return;
  if (!CanDrink() || !GetAutoPickMgr().IsAutoFlagOn(CXmlAutoPickMgr::kFeedPet)) return;
  const CGoodRecord* pet = FindCurPet();
  if (pet == nullptr) return;
  const int vitality = pet->Wire().vitality;
  const int maximum = pet->Wire().Need;
  // The setting is capped by the pet's Need, which serves as its maximum: a setting of 80 with a
  // Need of 60 feeds below 60.
  const int limit = std::min(GetAutoPickMgr().GetDrinkValue(CXmlAutoPickMgr::kPet), maximum);
  if (vitality >= limit) return;
  const Candidate best = ChoosePotion(
      [](const CGoodRecord& good) -> int {
        const WORD type = good.Wire().StdMode;
        return type == 301 || IsSemiPotionKind(type) ? good.Wire().DC1 : 0;
      },
      [](int v, int b) { return v < b; });
  if (best.good == nullptr || !WorthDrinking(vitality, best.value, maximum)) return;
  PushChatLine("宠物自动吃%s:剩余%d", *best.good);
  TrySendItemUse(best.good, kPackBagWire, best.slot, kDestUse, 0, 0, 0, 0);
}

// Asks for at most one drop per pass; once it is sent the pass ends and handing in waits. If it is
// refused, counting goes on without further drops, and 15 or more occupied slots send the clear
// request.
void CAutoPlay::TidyPetPack(bool force) {
  TRACE_SCOPE("CAutoPlay::TidyPetPack");
  if (!force && !IsActive()) return;
  if (FindCurPet() == nullptr || !GetAutoPickMgr().IsAutoFlagOn(CXmlAutoPickMgr::kPetPackHandIn)) return;
  const std::span<CGoodRecord> pack = Pack(kPackPetBag);
  int occupied = 0;
  bool dropTried = false;
  for (std::size_t i = 0; i < pack.size() && i < static_cast<std::size_t>(kPetPackSlots); ++i) {
    const CGoodRecord& good = pack[i];
    if (good.IsEmpty()) continue;
    ++occupied;
    const std::string name = Name(good.Wire());
    if (dropTried || !GetAutoPickMgr().IsAutoFlagOn(CXmlAutoPickMgr::kPickSelected) || IsWantedGood(name.c_str()))
      continue;
    dropTried = true;
    if (TrySendItemUse(&good, kPackPetBag, static_cast<int>(i), kDestDrop, 0, 0, 0, 0)) {
      // Position 0, 0 makes IsPicked match this id and name on whatever tile.
      AddPicked(good.Wire().id, 0, 0, name.c_str());
      return;
    }
  }
  if (occupied >= kMinPetPackHandIn && g_pGameControl != nullptr) g_pGameControl->SEND_PetPack_Clear();
}

// The first pair of stacks of a pack that may merge, from the last slot down; true when its
// merge was asked.
bool CAutoPlay::MergeIn(int pack, int last) {
  const std::span<CGoodRecord> records = Pack(pack == kPackBagWire ? CCtrlGoodIcon::kPackWholeBag : pack);
  if (records.empty()) return false;
  last = std::min(last, static_cast<int>(records.size()) - 1);
  for (int p = last; p >= 1; --p) {
    const CGoodRecord& upper = records[static_cast<std::size_t>(p)];
    if (upper.IsEmpty()) continue;
    for (int q = p - 1; q >= 0; --q) {
      const CGoodRecord& lower = records[static_cast<std::size_t>(q)];
      if (lower.IsEmpty() || !CCtrlGoodIcon::CanMerge(&lower, &upper)) continue;
      // DuraMax is limited by the sum: 30000 and 30000 merge, 30000 and 30001 do not. Counts are
      // tested one by one, so 599 and 599 pass while 600 and 1 do not.
      const bool fits = IsDurabilityStack(lower.Wire().StdMode)
                            ? upper.Wire().DuraMax + lower.Wire().DuraMax <= kMergeDuraLimit
                            : upper.Wire().count < kMergeCountLimit && lower.Wire().count < kMergeCountLimit;
      if (!fits) continue;
      if (g_pGameControl == nullptr) return false;
      g_pGameControl->SEND_Combine_Good(upper.Wire().id, lower.Wire().id, static_cast<WORD>(pack), lower.Wire().count);
      SelfHelper().Submit(&upper, pack, p, pack, q, false);
      return true;
    }
  }
  return false;
}

void CAutoPlay::MergeStacks(bool force) {
  TRACE_SCOPE("CAutoPlay::MergeStacks");
  if (!force && !IsActive()) return;
  if (g_pSelfData == nullptr || !GetAutoPickMgr().IsAutoFlagOn(CXmlAutoPickMgr::kMergeStacks) || SelfHelper().CheckSubmit()) return;
  // One merge per call: the pet pack is tried only when the bag sent none and there is a current
  // pet.
  if (MergeIn(kPackBagWire, kBagSlots - 1)) return;
  if (FindCurPet() != nullptr) MergeIn(kPackPetBag, kPetPackSlots - 1);
}

void CAutoPlay::ResetStatistics() {
  TRACE_SCOPE("CAutoPlay::ResetStatistics");
  const DWORD now = GetTickCount();
  const DWORD exp = g_pSelfData != nullptr ? SelfRecord().exp : 0;
  // The hourly rates and the idle check of Tick restart from the same tick and experience.
  m_stats = Statistics{now, exp, 0, 0, 0, now, exp};
  if (m_bSwitchedOn && GetAutoPickMgr().IsAutoFlagOn(CXmlAutoPickMgr::kMaster) &&
      !GetAutoPickMgr().IsAutoFlagOn(CXmlAutoPickMgr::kDrink) && g_pClientData != nullptr) {
    tagTalkLineInfo info;
    info.type = kNoticeChatType;
    info.text = "您没有打开自动喝药。";
    info.colour = kNoticeChatColour;
    g_pClientData->m_talkMgr.PushLineMsg(info);
  }
}

void CAutoPlay::AddKills(int n) {
  if (IsActive()) m_stats.kills += n;
}

std::vector<std::string> CAutoPlay::StatisticsLines() {
  TRACE_SCOPE("CAutoPlay::StatisticsLines");
  std::vector<std::string> lines;
  if (g_pSelfData == nullptr) return lines;
  // Experience below the starting value would make the unsigned gain wrap around, so the
  // statistics start afresh; even a call made for drawing can therefore change them.
  if (SelfRecord().exp < m_stats.startExp) ResetStatistics();
  static const char* const kWeekdays[] = {"日", "一", "二", "三", "四", "五", "六"};
  // The added 0.0005 hours keeps the division defined right after a reset. After 30 minutes hours
  // is 0.5005 and rate about 1.998, so a gain of 1000 shows as 1998 per hour.
  const float hours = static_cast<float>(GetTickCount() - m_stats.startTick) / 3600000.0f + 0.0005f;
  const float rate = 1.0f / hours;
  const int gained = static_cast<int>(SelfRecord().exp - m_stats.startExp);
  const float average = static_cast<float>(gained) * rate + 0.5f;
  const float remaining =
      static_cast<int>(average) == 0 ? 0.0f : static_cast<float>(SelfRecord().expNext - SelfRecord().exp) / average;
  SYSTEMTIME time{};
  GetLocalTime(&time);
  char text[160];
  std::snprintf(text, sizeof text, "今天是%d年%d月%d日 星期%s %02d:%02d", time.wYear, time.wMonth, time.wDay,
                kWeekdays[time.wDayOfWeek % 7], time.wHour, time.wMinute);
  lines.emplace_back(text);
  std::snprintf(text, sizeof text, "%.1lf小时共获得经验%d, 平均：%d/小时, 预计还有%.1lf小时升级",
                static_cast<double>(hours), gained, static_cast<int>(average), static_cast<double>(remaining));
  lines.emplace_back(text);
  std::snprintf(text, sizeof text, "共杀怪%d, 消耗HP：%d/小时, 消耗MP：%d/小时", m_stats.kills,
                static_cast<int>(rate * static_cast<float>(m_stats.hpSpent) + 0.5f),
                static_cast<int>(rate * static_cast<float>(m_stats.mpSpent) + 0.5f));
  lines.emplace_back(text);
  return lines;
}

void CAutoPlay::DrawStatistics() {
  TRACE_SCOPE("CAutoPlay::DrawStatistics");
  if (!m_bShowStatistics || g_pFontCache == nullptr) return;
  constexpr DWORD kWhite = 0xFFFFFFFF;
  constexpr DWORD kYellow = 0xFFFFFF00;
  constexpr int kLineHeight = 14;
  int y = tk::ScreenHeight() - (tk::ScreenWidth() == 1024 ? 320 : 290);
  for (const std::string& line : StatisticsLines()) {
    g_pFontCache->DrawTextA(0, y, line.c_str(), kWhite, 0, 0, 0, 0);
    y += kLineHeight;
  }
  for (const CGoodRecord& good : Pack(kPackEquip)) {
    if (good.IsEmpty()) continue;
    const GoodWire& wire = good.Wire();
    // The colour agrees with the rounded figure: 449 is drawn as 4 in yellow, 450 as 5 in white.
    const DWORD colour = wire.Dura < 450 ? kYellow : kWhite;
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "%d/%d", (wire.Dura + 50) / 100, (wire.DuraMax + 50) / 100);
    g_pFontCache->DrawTextA(0, y, Name(wire).c_str(), colour, 0, 0, 0, 0);
    g_pFontCache->DrawTextA(110, y, numbers, colour, 0, 0, 0, 0);
    y += kLineHeight;
  }
}

void CAutoPlay::OnPlayerMoved(int map, int x, int y, const CMapCellGrid* grid) {
  TRACE_SCOPE("CAutoPlay::OnPlayerMoved");
  // The route walker steps even while the automation is off; the patrol walker needs it active.
  if (m_pRouteWalker && m_pRouteWalker->IsEnabled()) m_pRouteWalker->Step(map, x, y, grid);
  if (!IsActive()) return;
  // Reaching map 1 with a return item used or still armed ends the automation. While active, a
  // report from another map clears both marks too, so a use counts only until the next report.
  if (map == 1 && (m_nReturnUses != 0 || m_bReturnArmed))
    GetAutoPickMgr().SetAutoFlagOn(CXmlAutoPickMgr::kMaster, false);
  else if (m_pPatrolWalker && m_pPatrolWalker->IsEnabled())
    m_pPatrolWalker->Step(map, x, y, grid);
  m_nReturnUses = 0;
  m_bReturnArmed = false;
}

// True means the request went out, not that the server accepted it.
bool CAutoPlay::TrySendItemUse(const CGoodRecord* good, int srcPack, int srcSlot, int dstPack, int dstSlot, int count,
                               int value, DWORD target) {
  TRACE_SCOPE("CAutoPlay::TrySendItemUse");
  if (g_pSelfData == nullptr || g_pGameControl == nullptr || SelfHelper().CheckSubmit()) return false;
  g_pGameControl->SEND_Use_Item(good, srcPack, srcSlot, dstPack, dstSlot, count, value, target);
  return true;
}

const CGoodRecord* CAutoPlay::FindUsableBagItem(const char* name) const {
  if (g_pSelfData == nullptr) return nullptr;
  const CGoodRecord* good = CSelfHelper::FindBagItemByName(name);
  if (good == nullptr || SelfHelper().IsSendingMail(3) != nullptr) return nullptr;
  return good;
}

bool CAutoPlay::IsWantedGood(const char* name) {
  const CXmlAutoPickMgr& settings = GetAutoPickMgr();
  return settings.IsAutoFlagOn(CXmlAutoPickMgr::kPickAll) ||
         (settings.IsAutoFlagOn(CXmlAutoPickMgr::kPickSelected) && settings.IsItemPickOn(name) != 0);
}

bool CAutoPlay::IsPicked(DWORD id, int x, int y, const char* name) const {
  // Names are compared over 15 bytes because FillPickRecord cuts them there; longer names sharing
  // those bytes are equal here, and the id decides.
  return std::any_of(m_picked.begin(), m_picked.end(), [&](const AutoPickRecord& record) {
    return record.id == static_cast<std::int32_t>(id) && std::strncmp(record.name, name, sizeof record.name - 1) == 0 &&
           ((record.x == 0 && record.y == 0) || (record.x == x && record.y == y));
  });
}

void CAutoPlay::AddPicked(DWORD id, int x, int y, const char* name) {
  AutoPickRecord record;
  FillPickRecord(record, id, x, y, name);
  PushLimited(m_picked, kPickedMax, record);
}

void CAutoPlay::AddDropped(DWORD id, int x, int y, const char* name) {
  AutoPickRecord record;
  FillPickRecord(record, id, x, y, name);
  PushLimited(m_dropList, kDropMax, record);
}

// Asks for at most one drop per call. An entry whose item is in neither pack stays until kDropWait
// has passed, which gives the item time to appear; removing such an entry also ends the call.
void CAutoPlay::DropUnwanted() {
  TRACE_SCOPE("CAutoPlay::DropUnwanted");
  if (!IsActive() || m_dropList.empty() || g_pSelfData == nullptr || SelfHelper().CheckSubmit()) return;
  const DWORD now = GetTickCount();
  for (auto it = m_dropList.begin(); it != m_dropList.end();) {
    const AutoPickRecord entry = *it;
    const auto matches = [&entry](const CGoodRecord& good) {
      const GoodWire& wire = good.Wire();
      // Besides the name, either the id must match or the stack must count 2 to 4: a stack of 3
      // with another id is accepted, one of 5 is not.
      return !good.IsEmpty() && std::strncmp(wire.name, entry.name, sizeof entry.name - 1) == 0 &&
             (wire.id == static_cast<DWORD>(entry.id) || (wire.count >= 2 && wire.count <= 4));
    };
    constexpr std::pair<int, int> kPacks[] = {{CCtrlGoodIcon::kPackWholeBag, kPackBagWire},
                                              {kPackResource, kPackResource}};
    for (const auto& [pack, wirePack] : kPacks) {
      const std::span<CGoodRecord> records = Pack(pack);
      const auto found = std::find_if(records.begin(), records.end(), matches);
      if (found == records.end()) continue;
      const int slot = static_cast<int>(found - records.begin());
      if (TrySendItemUse(&*found, wirePack, slot, kDestDrop, 0, 0, 0, 0)) {
        // AddPicked writes to m_picked, not to m_dropList, so the iterator is still valid for the
        // erase; the return that follows keeps it from being used again.
        AddPicked(found->Wire().id, 0, 0, entry.name);
        m_dropList.erase(it);
      }
      // A refused request leaves the entry in place for the next call.
      return;
    }
    if (TickGap(now, entry.tick) > kDropWait) {
      m_dropList.erase(it);
      return;
    }
    ++it;
  }
}

CAutoPlay& GetAutoPlay() {
  static CAutoPlay autoPlay;
  return autoPlay;
}

namespace {

// Frees the walkers at the Shutdown stage, ahead of the destruction of static objects, whose order
// across source files is not fixed.
void ReleaseAutoPlay() { GetAutoPlay().Release(); }

const DataStep kReleaseAutoPlay{DataStage::Shutdown, 10, ReleaseAutoPlay};

}  // namespace
