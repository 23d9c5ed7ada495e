/*
 * Keeps the last record received for the pig and acts on it. SetPigData stores the bytes, derives
 * the size class, answers a pending window request and then, as the options allow, runs Feed and
 * Repair. Both work through the player's bag and equipment and remember what they have already
 * sent, so repeated calls do not spend items twice. The getters read fields straight from the raw
 * record at fixed offsets.
 */
#include "world/PigState.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MainWnd.h"
#include "ui/MainWin.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "world/SelfHelper.h"

namespace {

constexpr std::array<int, CPigState::kLevels> kMaximums = {
    1000, 1000, 1000, 2000, 2000, 2000, 3000,  3000,  3000,  6000,   6000,   6000,
    1800, 3600, 6000, 12000, 30000, 60000, 90000, 120000, 180000, 180000, 180000, 180000};
constexpr char kRepairLiquidName[] = "通用修理液";

}  // namespace

CPigState::CPigState() : m_maximums(kMaximums) {}

bool CPigState::UseFood(int type) {
  if (g_pSelfData == nullptr) return false;
  const int slot = CSelfHelper::FindBagItemById(type);
  const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  return slot >= 0 && bag != nullptr && g_pSelfData->m_helper.UseItem(bag[slot].Wire().id);
}

WORD CPigState::GetValue() const {
  WORD value;
  // Copied rather than cast, so the byte buffer needs no particular alignment.
  std::memcpy(&value, m_record.data() + 16, sizeof value);
  return value;
}

WORD CPigState::GetRate() const {
  WORD value;
  std::memcpy(&value, m_record.data() + 18, sizeof value);
  return value;
}

DWORD CPigState::Dword(std::size_t offset) const {
  DWORD value;
  std::memcpy(&value, m_record.data() + offset, sizeof value);
  return value;
}

int CPigState::GetCoinPercent(int coin) const {
  // The record's order differs from the coin index: coin 0 is byte 14, coin 1 byte 12, coin 2 byte
  // 13. An unknown coin gives 0.
  static constexpr std::size_t kOffsets[kCoinCount] = {14, 12, 13};
  return coin >= 0 && coin < kCoinCount ? m_record[kOffsets[coin]] : 0;
}

const char* CPigState::StatusName(int status) {
  static constexpr const char* kNames[kStatusCount] = {"正常", "生气", "生病", "沉睡", "高兴", "饥饿", "瞌睡"};
  return status >= 0 && status < kStatusCount ? kNames[status] : "";
}

void CPigState::SetPigData(const BYTE* body, std::size_t length) {
  TRACE_SCOPE("CPigState::SetPigData");
  // A longer body is cut to the record size; a shorter one leaves the old bytes behind it in
  // place. With a null body the steps below run on the record already held.
  if (body != nullptr) std::memcpy(m_record.data(), body, std::min(length, kRecordSize));
  m_bReceived = true;
  // Cleared before Feed runs below, because each new record permits one more successful feeding.
  m_bFedSinceRecord = false;
  const int level = GetLevel();
  m_nSizeClass = level <= 2 ? 0 : level <= 5 ? 1 : 2;
  // The request is used up by this record even when state 2 or 3 keeps the window from opening.
  if (m_bOpenRequest) {
    if (GetState() != 2 && GetState() != 3 && g_pControl != nullptr) g_pControl->Msg(kPigWnd, 1, 0);
    m_bOpenRequest = false;
  }
  if (g_pSelfData == nullptr) return;
  if (GetOptions() & kAutoFeed) Feed();
  if (GetOptions() & kAutoRepair) Repair(true);
}

void CPigState::Feed() {
  TRACE_SCOPE("CPigState::Feed");
  if (m_bFedSinceRecord || g_pSelfData == nullptr) return;
  // The cast keeps the fraction: 400 of 1000 is 0.4 and feeds, 500 is 0.5 and does not, while
  // integer division would give 0 for both.
  if (static_cast<double>(GetValue()) / GetMaximum(GetLevel()) >= 0.5) return;
  if (CSelfHelper::FindBagItemById(kFood) >= 0) {
    // A failed use leaves the flag false, so a later call may try again. Small food is considered
    // only when the bag holds no kFood, and only below the level limit.
    m_bFedSinceRecord = UseFood(kFood);
  } else if (GetLevel() < kSmallFoodLevels) {
    m_bFedSinceRecord = UseFood(kSmallFood);
  }
}

void CPigState::Repair(bool notify) {
  TRACE_SCOPE("CPigState::Repair");
  if (g_pSelfData == nullptr) return;
  const CGoodRecord* worn = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackEquip);
  const int slots = CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackEquip);
  const bool haveLiquid = CSelfHelper::FindBagItemByName(kRepairLiquidName) != nullptr;
  // Done before the loop so that a piece repaired earlier and worn out again can be requested
  // anew.
  ForgetAnsweredRepairs(worn, slots);
  for (int i = 0; worn != nullptr && i < slots; ++i) {
    const GoodWire& wire = worn[i].Wire();
    if (!IsWorn(wire)) continue;
    if (!CSelfHelper::IsPlainItemKind(i)) continue;
    // Tested only once a worn-out piece is found, so a missing bottle raises no message while
    // nothing needs repair, and at most one message per call.
    if (!haveLiquid) {
      if (notify) g_MsgBoxMgr.PopSimpleAlert("你的通用修理液已经用完,请快去商城购买!", 0, 0, nullptr, false);
      return;
    }
    // One request per piece until the server has answered it: a second one would spend a
    // second bottle of liquid on the same piece.
    if (std::find(m_repairsSent.begin(), m_repairsSent.end(), wire.id) != m_repairsSent.end()) continue;
    if (g_pGameControl != nullptr) g_pGameControl->SEND_QueryResource(1, static_cast<std::int32_t>(wire.id), 0, nullptr);
    m_repairsSent.push_back(wire.id);
  }
}

// A repair is answered once its piece is no longer worn out or no longer worn.
void CPigState::ForgetAnsweredRepairs(const CGoodRecord* worn, int slots) {
  // With ids 7 and 9 pending, 7 stays while its piece is equipped and still worn out; 9, no longer
  // found in any slot, is forgotten. A null pack forgets all.
  std::erase_if(m_repairsSent, [worn, slots](DWORD id) {
    for (int i = 0; worn != nullptr && i < slots; ++i)
      if (worn[i].Wire().id == id) return !IsWorn(worn[i].Wire());
    return true;
  });
}

void CPigState::Reset() {
  TRACE_SCOPE("CPigState::Reset");
  const CGoodRecord* worn = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackEquip);
  // Nothing is reset while the pig slot is occupied or the equipment pack is unavailable.
  if (worn == nullptr || !worn[kPigSlot].IsEmpty()) return;
  if (g_pSelfData != nullptr) g_pSelfData->m_helper.PushFrameMsg(kPigWnd, 0, 0, nullptr);
  std::fill(m_record.begin(), m_record.begin() + 72, BYTE{0});
  m_nSizeClass = 0;
  m_bOpenRequest = false;
}

void CPigState::ClearList() {
  m_list.clear();
  // Clearing alone keeps the capacity; this asks for the memory back.
  m_list.shrink_to_fit();
}

CPigState& GetPigState() {
  static CPigState state;
  return state;
}
