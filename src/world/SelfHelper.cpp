/*
 * Keeps the own character's client-side state: status bits, the one item move awaiting its answer,
 * the gold move being set up, queued frame messages and the ends of timed statuses. It lives
 * inside g_pSelfData and is reached through OwnHelper. InstallOwnHelperLinks connects it to the
 * amount box, the toolkit and the root window, whose draw delivers the queued messages and lets an
 * overdue item move lapse. Bag lookups read the own bag directly, and two of them also consult the
 * pending move. Timed statuses are stored as absolute ends on a server clock carried forward by
 * the tick count.
 */
#include "world/SelfHelper.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <span>
#include <string>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/StaticData.h"
#include "items/GoodInFlight.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"
#include "world/ChatNotice.h"
#include "world/Wiring.h"

namespace {

constexpr DWORD kDefaultStatusWord0 = 0x0FC3;  // bits 0, 1, 6, 7, 8, 9, 10, 11

// A new session: the status bits take their defaults; the last session's pending item move
// ends, its answer will never come; its server time, timed-status ends, stall backup, menu
// target and tip text go.
void ResetOwnStatus() { g_pSelfData->m_helper.ResetStatus(); }
void EndOwnSubmit() { g_pSelfData->m_helper.EndSubmit(); }
void ClearOwnHelper() { g_pSelfData->m_helper.Clear(); }

// These steps use g_pSelfData without a null check, so the reset stage has to run while the own
// data exists.
const DataStep kResetOwnStatus{DataStage::Reset, 10, ResetOwnStatus};
const DataStep kEndOwnSubmit{DataStage::Reset, 41, EndOwnSubmit};
const DataStep kClearOwnHelper{DataStage::Reset, 83, ClearOwnHelper};

// The amount of a gold move between the two stores the box was opened with.
void MoveGoldAmount(CMainWnd&, const BoxAnswer& answer) {
  CSelfHelper* helper = OwnHelper();
  if (helper == nullptr) return;
  char* end = nullptr;
  const long long amount = std::strtoll(answer.input, &end, 10);
  // The whole text must be a number: "500" goes on, while an empty field or "12a" cancels the
  // move. A negative number passes here and is refused by SendGoldMove.
  if (end == answer.input || *end != '\0') {
    helper->CancelGoldMove(static_cast<int>(answer.word));
    return;
  }
  helper->SendGoldMove(static_cast<int>(answer.word), static_cast<int>(answer.param), amount);
}

constexpr BoxAnswerEntry kGoldMoveAnswers[] = {
    {CSelfHelper::kGoldAmountBox, BoxAnswerKind::kQueued, MoveGoldAmount},
};

}  // namespace

// The gold move's amount box, and the frame messages: the controls queue them here and the root
// window's draw delivers them, after emptying the hover text that the last draw set.
void InstallOwnHelperLinks() {
  EnterBoxAnswers(kGoldMoveAnswers);
  ToolkitServices& toolkit = GetToolkitServices();
  // The links ask for the helper on each call instead of capturing it, so a message pushed while
  // there is no own data is simply dropped.
  toolkit.pushFrameMsg = [](int code, WPARAM first, LPARAM second, CControl* target) {
    if (CSelfHelper* helper = OwnHelper()) helper->PushFrameMsg(code, first, second, target);
  };
  toolkit.forgetFrameMsgTarget = [](CControl* target) {
    if (CSelfHelper* helper = OwnHelper()) helper->ForgetFrameMsgTarget(target);
  };
  RootServices& root = GetRootServices();
  root.deliverFrameMsgs = [] {
    if (CSelfHelper* helper = OwnHelper()) {
      helper->ClearTipText();
      helper->ExecuteFrameMsg();
    }
  };
  root.dropFrameMsgs = [] {
    if (CSelfHelper* helper = OwnHelper()) helper->ClearFrameMsgs();
  };
}

// Null while there is no own data. The helper is a member of that data, so the pointer must not
// outlive it.
CSelfHelper* OwnHelper() { return g_pSelfData != nullptr ? &g_pSelfData->m_helper : nullptr; }

void CSelfHelper::UsePetSkill(int skill) const {
  TRACE_SCOPE("CSelfHelper::UsePetSkill");
  constexpr int kUseSkill = 1;
  if (g_pGameControl == nullptr || g_pSelfData == nullptr) return;
  g_pGameControl->SEND_PetSkill(g_pSelfData->m_character.m_record.id, kUseSkill, skill, 0, 0);
}

// Bits are packed 32 to a word: n = 37 would be bit 5 of word 1. Out of range reads as off here
// and is ignored by SetStatus.
bool CSelfHelper::IsStatusOn(int n) const {
  if (n < 0 || n >= kStatusBits) return false;
  return (m_status[n / 32] >> (n % 32) & 1u) != 0;
}

void CSelfHelper::SetStatus(int n, bool on) {
  if (n < 0 || n >= kStatusBits) return;
  const DWORD bit = 1u << (n % 32);
  m_status[n / 32] = on ? m_status[n / 32] | bit : m_status[n / 32] & ~bit;
}

// Only the first word has defaults; the range check also keeps the shift below 32, beyond which it
// is undefined.
bool CSelfHelper::IsDefaultStatusOn(int n) { return n >= 0 && n < 32 && (kDefaultStatusWord0 >> n & 1u) != 0; }

void CSelfHelper::ResetStatus() {
  for (DWORD& word : m_status) word = 0;
  m_status[0] = kDefaultStatusWord0;
}

// Accepts one move at a time and answers false when it is refused, so the caller must not go on
// with the move then. It does not let an old move lapse itself; CheckSubmit does that.
bool CSelfHelper::Submit(const CGoodRecord* good, int srcPack, int srcSlot, int dstPack, int dstSlot, bool busy) {
  TRACE_SCOPE("CSelfHelper::Submit");
  const DWORD now = GetTickCount();
  if (good == nullptr || busy || m_bSubmitting) return false;
  // The interval counts only after a first submit, since the tick means nothing before. The
  // unsigned difference stays right when the tick count wraps.
  if (m_bSubmitted && now - m_dwSubmitTick < kSubmitInterval) return false;
  // A copy is kept because IsSendingMail and GetPostCredit read the good while the move is
  // pending.
  m_submit.good.Copy(*good);
  m_submit.srcPack = srcPack;
  m_submit.srcSlot = srcSlot;
  m_submit.dstPack = dstPack;
  m_submit.dstSlot = dstSlot;
  m_submit.goodInPlace = false;
  m_bSubmitting = true;
  m_bSubmitted = true;
  m_dwSubmitTick = now;
  return true;
}

// More than a query: overdue moves lapse first, so the flag returned is current. ExecuteFrameMsg
// calls it for that effect alone.
bool CSelfHelper::CheckSubmit() {
  TRACE_SCOPE("CSelfHelper::CheckSubmit");
  CGoodInFlight::Lapse(GetTickCount());
  return m_bSubmitting;
}

// Rows are the source, columns the target, in the order ground, carried, warehouse, safe box; -1
// means not allowed. Carried gold can go to the other three, while the warehouse and the safe box
// give only to carried gold: warehouse to safe box is -1 and takes two moves, codes 2 and 3.
int CSelfHelper::GoldMoveCode(int source, int target) {
  static constexpr int kCodes[4][4] = {{-1, -1, -1, -1}, {0, -1, 1, 3}, {-1, 2, -1, -1}, {-1, 4, -1, -1}};
  if (source < kGoldGround || source > kGoldSafeBox || target < kGoldGround || target > kGoldSafeBox) return -1;
  return kCodes[source][target];
}

// Takes two calls: the first picks the source (state 2), the second names the target and opens the
// amount box. Naming the source again cancels. A forbidden pair leaves the source picked, so
// another target can still be chosen.
void CSelfHelper::MoveGold(int store) {
  TRACE_SCOPE("CSelfHelper::MoveGold");
  if (m_nGoldMoveState != 2) {
    m_nGoldMoveState = 2;
    m_nGoldMoveSource = store;
    return;
  }
  if (store == m_nGoldMoveSource) {
    CancelGoldMove(store);
    return;
  }
  if (GoldMoveCode(m_nGoldMoveSource, store) < 0) {
    g_MsgBoxMgr.PopSimpleAlert("不能这样转移金币", 0, 0, nullptr, false);
    return;
  }
  // The box carries both stores, and its answer hands them back to MoveGoldAmount, which does not
  // read the picked source.
  g_MsgBoxMgr.PopEditBox("你想放下多少钱?", kGoldAmountBox, m_nGoldMoveSource,
                         reinterpret_cast<void*>(static_cast<std::intptr_t>(store)), true, 7, 0, 0, nullptr);
}

void CSelfHelper::CancelGoldMove(int store) {
  // The store must match, so cancelling for one store leaves a pick made on another alone.
  if (m_nGoldMoveState == 2 && m_nGoldMoveSource == store) m_nGoldMoveState = 0;
}

void CSelfHelper::SendGoldMove(int source, int target, std::int64_t amount) {
  TRACE_SCOPE("CSelfHelper::SendGoldMove");
  // The pick ends before any check, so a refused amount also means starting over.
  m_nGoldMoveState = 0;
  if (g_pSelfData == nullptr) return;
  const CharacterRecord& record = g_pSelfData->m_character.m_record;
  struct Store {
    DWORD money;
    const char* notice;
  };
  // Indexed by store, in the same order as the code table. The ground entry's null notice is not
  // reached, because every move from the ground has code -1.
  const Store stores[] = {{0, nullptr},
                          {record.money, "你身边没有这么多钱!"},
                          {record.warehouseMoney, "你仓库没有这么多钱!"},
                          {record.safeBoxMoney, "你保保箱没有这么多钱!"}};
  const int code = GoldMoveCode(source, target);
  if (code < 0 || amount <= 0) return;
  // Compared in 64 bits, so a typed number beyond 32 bits is refused with the notice instead of
  // being cut. With 1000 carried, 1500 shows the notice and sends nothing.
  if (amount > static_cast<std::int64_t>(stores[source].money)) {
    ShowChatNotice(stores[source].notice, 11);
    return;
  }
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Drop_Gold(static_cast<std::int32_t>(amount), code);
}

namespace {

constexpr WORD kMailType = 101;

// Without own data the span is empty, so the searches find nothing. A good with id 0 is an empty
// slot and has to be skipped.
std::span<const CGoodRecord> BagGoods() {
  return g_pSelfData != nullptr ? g_pSelfData->GetBag() : std::span<const CGoodRecord>{};
}

bool IsMailOf(const CGoodRecord& good, int kind) {
  return good.Wire().id != 0 && good.Wire().StdMode == kMailType && good.GetShape() == kind;
}

// A text field of a record, cut to its size.
const char* Text(const char* field, std::size_t size, std::string& out) {
  out.assign(field, strnlen(field, size));
  return out.c_str();
}

}  // namespace

// Answers the first exact match. The pointer leads into the bag itself, so do not keep it across a
// change to the bag.
const CGoodRecord* CSelfHelper::FindBagItemByName(const char* name) {
  if (name == nullptr) return nullptr;
  std::string text;
  for (const CGoodRecord& good : BagGoods()) {
    if (good.Wire().id != 0 && std::strcmp(Text(good.Wire().name, sizeof(good.Wire().name), text), name) == 0)
      return &good;
  }
  return nullptr;
}

// Matches StdMode, not the good's id. The answer is a slot index where 0 is valid, so test for -1.
int CSelfHelper::FindBagItemById(int type) {
  const std::span<const CGoodRecord> bag = BagGoods();
  for (std::size_t slot = 0; slot < bag.size(); ++slot) {
    if (bag[slot].Wire().id != 0 && bag[slot].Wire().StdMode == type) return static_cast<int>(slot);
  }
  return -1;
}

int CSelfHelper::CountBagItems(int type) {
  const auto count = [type](const CGoodRecord& good) {
    if (good.Wire().id == 0 || good.Wire().StdMode != type) return 0;
    // A good with count 0 still counts as one: two matching goods with counts 5 and 0 add 6.
    return std::max<int>(1, good.Wire().count);
  };
  int total = 0;
  for (const CGoodRecord& good : BagGoods()) total += count(good);
  if (g_pSelfData != nullptr) {
    for (int i = 0; i < CSelfData::kSingleGoodCount; ++i) total += count(g_pSelfData->GetSingleGood(i));
  }
  return total;
}

bool CSelfHelper::IsBagFull() {
  const std::span<const CGoodRecord> bag = BagGoods();
  // The empty test is needed because all_of is true for an empty range, which would report a full
  // bag when there is none.
  return !bag.empty() && std::all_of(bag.begin(), bag.end(), [](const CGoodRecord& good) { return good.Wire().id != 0; });
}

// The text sits in one static buffer that the next call overwrites, whatever the kind, so copy it
// to keep it. Null means no such mail; a mail without text gives an empty string.
const char* CSelfHelper::IsSendingMail(int kind) const {
  static std::string text;
  for (const CGoodRecord& good : BagGoods()) {
    if (IsMailOf(good, kind)) return Text(good.Wire().texts, sizeof(good.Wire().texts), text);
  }
  if (m_bSubmitting && IsMailOf(m_submit.good, kind))
    return Text(m_submit.good.Wire().texts, sizeof(m_submit.good.Wire().texts), text);
  return nullptr;
}

// Gives the Dura of the first matching good, not a sum, and at least 1, so that 0 can mean none
// was found. Kinds other than 2 and 3 have no credit.
int CSelfHelper::GetPostCredit(int kind) const {
  const WORD type = kind == 2 ? 265 : kind == 3 ? 157 : 0;
  if (type == 0) return 0;
  const auto credit = [type](const CGoodRecord& good) {
    return good.Wire().id != 0 && good.Wire().StdMode == type ? std::max<int>(1, good.Wire().Dura) : 0;
  };
  for (const CGoodRecord& good : BagGoods()) {
    if (const int value = credit(good)) return value;
  }
  return m_bSubmitting ? credit(m_submit.good) : 0;
}

const char* CSelfHelper::TemperName(int temper) {
  static const char* const kNames[] = {"普通", "喜", "怒", "哀", "乐"};
  // The bound comes from GetTemperCount, so the table must hold at least that many names.
  return temper >= 0 && temper < GetTemperCount() ? kNames[temper] : nullptr;
}

const char* CSelfHelper::GetRankValue(int kind, int grade) {
  static const char* const kTitles[4][3] = {{"阳光圣火使", "月光圣火使", "星光圣火使"},
                                            {"终极魔斗士", "高阶魔斗士", "见习魔斗士"},
                                            {"闪电信使", "迅雷信使", "疾风信使"},
                                            {"黄金公民", "白银公民", "青铜公民"}};
  // Both numbers start at 1: kind 2, grade 3 reads kTitles[1][2].
  if (kind < 1 || kind > 4 || grade < 1 || grade > 3) return nullptr;
  return kTitles[kind - 1][grade - 1];
}

void CSelfHelper::PushFrameMsg(int id, WPARAM first, LPARAM second, CControl* target) {
  TRACE_SCOPE("CSelfHelper::PushFrameMsg");
  m_frameMsgs.PushFrameMsg(id, first, second, target);
}

// The delay comes first here but last in the queue's own call; keep the two orders apart when
// changing either.
void CSelfHelper::PushFrameMsg(int delay, int id, WPARAM first, LPARAM second, CControl* target) {
  TRACE_SCOPE("CSelfHelper::PushFrameMsg");
  m_frameMsgs.PushFrameMsg(id, first, second, target, delay);
}

void CSelfHelper::ExecuteFrameMsg() {
  TRACE_SCOPE("CSelfHelper::ExecuteFrameMsg");
  // A pending move lapses by itself, whatever window is open.
  CheckSubmit();
  m_frameMsgs.ExecuteFrameMsg(g_pMainWnd);
}

int CSelfHelper::CountFrameMsg(int id, WPARAM first, LPARAM second) const {
  return m_frameMsgs.Count(id, first, second);
}

void CSelfHelper::SetServerTime(DWORD seconds) {
  TRACE_SCOPE("CSelfHelper::SetServerTime");
  // Zero falls back to the local clock, since a stored 0 means that no time is known.
  m_dwServerTime = seconds != 0 ? seconds : static_cast<DWORD>(std::time(nullptr));
  m_dwServerTimeTick = GetTickCount();
}

DWORD CSelfHelper::GetServerTime() const {
  if (m_dwServerTime == 0) return 0;
  // Set to 1000 at tick 50000, the clock reads 1003 at tick 53500.
  return m_dwServerTime + (GetTickCount() - m_dwServerTimeTick) / 1000;
}

void CSelfHelper::StampTimedStatus(int kind) {
  TRACE_SCOPE("CSelfHelper::StampTimedStatus");
  if (kind < 0 || kind >= kTimedStatuses || g_pSelfData == nullptr) return;
  const CharacterRecord& record = g_pSelfData->m_character.m_record;
  // The order must follow the status kinds, as the kind is the index here and in m_timedStatusEnd.
  const std::int64_t seconds[kTimedStatuses] = {record.blessingTime,     record.battleExpTime,
                                                m_autoFight.value,       record.petIntimacyTime,
                                                record.battleExp400Time, record.killExpTime};
  if (seconds[kind] <= 0) {
    m_timedStatusEnd[kind] = 0;
    return;
  }
  // The clock must run first: with no time known, 600 seconds would be stored as end 600 and look
  // long past once a real time arrives. At time 1000 the end becomes 1600.
  if (m_dwServerTime == 0) SetServerTime(0);
  m_timedStatusEnd[kind] = GetServerTime() + static_cast<DWORD>(seconds[kind]);
}

DWORD CSelfHelper::GetStatusTimeLeft(int kind) const {
  if (kind < 0 || kind >= kTimedStatuses) return 0;
  const DWORD now = GetServerTime();
  // Compared before subtracting because the values are unsigned; a passed end would otherwise wrap
  // to a huge time left.
  return m_timedStatusEnd[kind] > now ? m_timedStatusEnd[kind] - now : 0;
}

void CSelfHelper::SetAutoFightValue(std::int32_t value) {
  TRACE_SCOPE("CSelfHelper::SetAutoFightValue");
  // Stored before stamping, because StampTimedStatus reads the seconds from this field.
  m_autoFight.value = value;
  StampTimedStatus(kAutoFightStatus);
}

// Leaves the status bits and the pending item move alone; separate reset steps handle those. The
// clock and the timed ends are zeroed together because the ends are points on that clock.
void CSelfHelper::Clear() {
  TRACE_SCOPE("CSelfHelper::Clear");
  ClearFrameMsgs();
  m_dwServerTime = m_dwServerTimeTick = 0;
  m_nHoodleValue = m_nHoodleCount = m_nLastHoodleType = 0;
  m_bMarblePending = false;
  for (DWORD& end : m_timedStatusEnd) end = 0;
  ClearVenderBackup();
  ClearUid();
  ClearMenuTarget();
  ClearTipText();
}
