/*
 * Keeps what the server tells about the island and answers questions about it for the windows.
 * ParseProperty splits a packet into tagged items, ApplyTag stores each one, and the windows are
 * told only where they cannot notice a change by drawing. Delays are stored beside the tick at
 * which they came, so the remaining time is worked out on request and no timer is needed. The
 * party manager does the same for each member's protection, keyed by name, and the text table
 * holds the dialog scripts read from XML.
 */
#include "events/VolcanoIslandMgr.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/GoodRecord.h"
#include "gamedata/TeamList.h"
#include "net/Tlv.h"
#include "platform/Time.h"
#include "social/TeamWndQ.h"
#include "ui/MainWin.h"

CVolcanoIslandMgr g_VolcanoIslandMgr;
CVolcanoTeamAdcMgr g_VolcanoTeamAdcMgr;
CVolcanoTextTable g_VolcanoTextTable;

namespace {

constexpr int kCmdMonitor = 4409;
constexpr int kCmdWizard = 4424;
constexpr WPARAM kRefresh = 6;
constexpr WORD kReviveCoinMode = 268;
constexpr WORD kReviveCoinShape = 29;

// Writes the leading bytes of a field that the payload has; the rest keeps its value.
template <typename T>
void WriteLow(T& field, std::string_view payload) {
  // The size is limited on both sides, so a long payload cannot run past the field. On a
  // little-endian machine the two bytes 34 12 turn a field of 0x00010000 into 0x00011234.
  std::memcpy(&field, payload.data(), std::min(payload.size(), sizeof field));
}

// The result is the item's GetMoveCount, not 1 per item, and 0 for an empty record or any other
// kind of item.
int CountCoins(const CGoodRecord& good) {
  if (good.Wire().id == 0 || good.Wire().StdMode != kReviveCoinMode || good.GetShape() != kReviveCoinShape) return 0;
  return good.GetMoveCount();
}

// Received at tick 10000 with 5 seconds, the count ends at 15000, so at tick 12500 it returns 2.
// Fractions are dropped, hence the last part-second already gives 0. The sum is made in 64 bits
// because seconds * 1000 can exceed 32, and receipt 0 means that nothing has arrived.
int RemainOf(DWORD receipt, std::uint32_t seconds) {
  if (receipt == 0) return 0;
  const long long end = static_cast<long long>(receipt) + static_cast<long long>(seconds) * 1000;
  const long long now = GetTickCount();
  return end >= now ? static_cast<int>((end - now) / 1000) : 0;
}

}  // namespace

// ---- Island state ----

CVolcanoIslandMgr::CVolcanoIslandMgr() = default;

void CVolcanoIslandMgr::ParseProperty(const char* body, std::size_t length) {
  TRACE_SCOPE("CVolcanoIslandMgr::ParseProperty");
  std::vector<TlvView> items;
  if (body == nullptr) return;
  TlvSplitBuffer(body, length, items);
  bool gauges = false;
  // The |= evaluates ApplyTag for every item, even after one has returned true; a short-circuiting
  // || would skip the remaining tags. The monitor then gets one refresh per packet, after all
  // values are stored.
  for (const TlvView& item : items) gauges |= ApplyTag(item.type, std::string_view(item.data, item.length));
  if (gauges) RootWndMsg(kCmdMonitor, kRefresh, 0);
}

// Returns true only for tags 1 to 4, the values behind the monitor's gauges and tips. Unknown tags
// are ignored, and empty payloads are refused up front because the first byte is read before the
// switch.
bool CVolcanoIslandMgr::ApplyTag(WORD type, std::string_view payload) {
  if (payload.empty()) return false;
  const BYTE first = static_cast<BYTE>(payload[0]);
  switch (type) {
    case 1: WriteLow(m_dwPersonalExp, payload); return true;
    case 2: WriteLow(m_dwPersonalCapacity, payload); return true;
    case 3: WriteLow(m_dwAltarExp, payload); return true;
    case 4: WriteLow(m_dwAltarCapacity, payload); return true;
    case 5: m_byFlag5 = first; break;
    case 6: m_byFlag6 = first; break;
    case 7:
      WriteLow(m_dwAltarDelay, payload);
      // The delay and its receipt tick belong together: a repeated tag restarts the count from the
      // new value. Tags 9 and 13 work the same way with their own slots.
      m_dwReceipt[0] = GetTickCount();
      break;
    case 8: WriteLow(m_dwAltarClosedPeriod, payload); break;
    case 9:
      WriteLow(m_dwAltarOpenTime, payload);
      m_dwReceipt[1] = GetTickCount();
      break;
    case 10: WriteLow(m_dwValue10, payload); break;
    case 11: m_byValue11 = first; break;
    case 12:
      m_byWave = first;
      // Each non-zero wave notifies the wizard window, even when it equals the previous one. Wave
      // 0 is stored without a message.
      if (m_byWave != 0) RootWndMsg(kCmdWizard, kRefresh, 0);
      break;
    case 13:
      WriteLow(m_dwAttackDelay, payload);
      m_dwReceipt[2] = GetTickCount();
      break;
    case 14: m_byMonHidden = first; break;
    case 15: m_byCountDownMode = first; break;
    case 16: m_byWizardMagic = first; break;
    // The name ends at the first zero byte, or at the payload's end if there is none. The row
    // starts with 0 experience, which a following tag 18 fills in.
    case 17: m_rankRows.push_back({std::string(payload.substr(0, payload.find('\0'))), 0, 0}); break;
    case 18:
      // The EXP follows its row's name; one without a row has nowhere to go.
      if (m_rankRows.empty()) break;
      WriteLow(m_rankRows.back().exp, payload);
      m_rankRows.back().shown = 0;
      break;
    case 19:
      // An item and its count share one slot: tag 19 writes at the cursor and tag 20 moves it on,
      // so the item must come before its count.
      WriteLow(m_rewards[m_nRewardCursor].item, payload);
      if (m_rewards[m_nRewardCursor].item != 0) {
        m_byRewardArrived = 1;
        m_byChoiceOpen = 0;
      }
      break;
    case 20:
      WriteLow(m_rewards[m_nRewardCursor].count, payload);
      // The wrap keeps the index inside the array, and pairs beyond kRewardPairs overwrite the
      // earliest ones.
      m_nRewardCursor = (m_nRewardCursor + 1) % kRewardPairs;
      break;
    case 21: m_openedBags.push_back(first); break;
    case 22: m_strChooser.assign(payload.substr(0, payload.find('\0'))); break;
    case 23: std::memcpy(m_chooserLooks, payload.data(), std::min(payload.size(), kLooksBytes)); break;
    case 24: m_byChooserSecond = first; break;
    case 25: m_byChooserBody = first; break;
    default: break;
  }
  return false;
}

// Prepares a new round of rewards and bag choice. Gauges, wave and delays are left alone; those
// belong to ClearCounters.
void CVolcanoIslandMgr::Reset() {
  TRACE_SCOPE("CVolcanoIslandMgr::Reset");
  std::memset(m_chooserLooks, 0, sizeof m_chooserLooks);
  for (VolcanoRewardPair& pair : m_rewards) pair = {};
  m_nRewardCursor = 0;
  m_rankRows.clear();
  m_openedBags.clear();
  m_byRewardArrived = 0;
  m_byAutoChoiceSent = 0;
  m_byChoiceOpen = 1;
  m_dwRewardTick = GetTickCount();
}

// The receipt ticks are kept. With the delays at 0 RemainOf still returns 0, and a closed period
// of 0 makes IsAltarOpen false.
void CVolcanoIslandMgr::ClearCounters() {
  TRACE_SCOPE("CVolcanoIslandMgr::ClearCounters");
  m_dwPersonalExp = m_dwPersonalCapacity = m_dwAltarExp = m_dwAltarCapacity = 0;
  m_byFlag5 = m_byFlag6 = 0;
  m_dwAltarDelay = m_dwAltarClosedPeriod = m_dwAltarOpenTime = m_dwValue10 = 0;
  m_byValue11 = m_byWave = 0;
  m_dwAttackDelay = 0;
  m_byMonHidden = m_byCountDownMode = m_byWizardMagic = 0;
  m_nReviveCoins = 0;
}

// The index is the slot in m_dwReceipt: 0 for the delay of tag 7, 1 for the altar's open time and
// 2 for the next attack.
int CVolcanoIslandMgr::GetRemainSeconds(int index) const {
  switch (index) {
    case 0: return RemainOf(m_dwReceipt[0], m_dwAltarDelay);
    case 1: return RemainOf(m_dwReceipt[1], m_dwAltarOpenTime);
    case 2: return RemainOf(m_dwReceipt[2], m_dwAttackDelay);
    default: return 0;
  }
}

// A period of 0 means that no altar data is held, which counts as closed. Otherwise the altar
// turns open by itself when the delay runs out, with no further packet needed.
bool CVolcanoIslandMgr::IsAltarOpen() const {
  if (m_dwAltarClosedPeriod == 0) return false;
  return m_dwReceipt[0] == 0 || GetRemainSeconds(0) == 0;
}

void CVolcanoIslandMgr::CountItemsOfKind268() {
  TRACE_SCOPE("CVolcanoIslandMgr::CountItemsOfKind268");
  m_nReviveCoins = 0;
  if (g_pSelfData == nullptr) return;
  for (const CGoodRecord& good : g_pSelfData->GetBag()) m_nReviveCoins += CountCoins(good);
  const MouseGood& mouse = g_pSelfData->m_mouseGood;
  // A coin stack held on the mouse in state 1 or 3 is counted in addition to the bag.
  if (mouse.state == 1 || mouse.state == 3) m_nReviveCoins += CountCoins(mouse.good);
}

void CVolcanoIslandMgr::StartBagChoice(int mode) {
  TRACE_SCOPE("CVolcanoIslandMgr::StartBagChoice");
  m_byChoiceCounting = 1;
  m_dwChoiceStart = GetTickCount();
  m_nCloverMode = mode;
  m_byChoiceOpen = 0;
}

bool CVolcanoIslandMgr::IsBagOpened(int bag) const {
  return std::find(m_openedBags.begin(), m_openedBags.end(), static_cast<BYTE>(bag)) != m_openedBags.end();
}

// ---- Party protection ----

int VolcanoMemberRecord::RemainSeconds() const { return RemainOf(received, static_cast<std::uint32_t>(seconds)); }

// Changes only members already in the map, so RebuildMembers has to run first; other names are
// ignored. Kinds and states are numbered differently (kind 3 gives state 3, kind 4 gives state 2),
// and only kind 4 carries a time.
void CVolcanoTeamAdcMgr::UpdateTeam(const char* name, int kind, int value) {
  TRACE_SCOPE("CVolcanoTeamAdcMgr::UpdateTeam");
  if (name == nullptr) return;
  const auto found = m_members.find(name);
  if (found == m_members.end()) return;
  VolcanoMemberRecord& record = found->second;
  switch (kind) {
    case 1: record.state = 0; record.seconds = 0; break;
    case 2: record.state = 1; record.seconds = 0; break;
    case 3: record.state = 3; record.seconds = 0; break;
    case 4:
      record.state = 2;
      record.seconds = value;
      record.received = GetTickCount();
      break;
    default: break;
  }
}

// The pointer leads into the map and must not be kept across RebuildMembers, which clears it.
const VolcanoMemberRecord* CVolcanoTeamAdcMgr::FindMember(const char* name) const {
  if (name == nullptr) return nullptr;
  const auto found = m_members.find(name);
  return found != m_members.end() ? &found->second : nullptr;
}

// Every member starts again from a default record, so earlier protection states are lost until
// UpdateTeam reports them anew.
void CVolcanoTeamAdcMgr::RebuildMembers() {
  TRACE_SCOPE("CVolcanoTeamAdcMgr::RebuildMembers");
  m_members.clear();
  if (g_pGameData == nullptr) return;
  for (const TeamMemberRecord& member : g_pGameData->m_teamList.Members())
    m_members[std::string(TeamMemberName(member))] = VolcanoMemberRecord{};
}

bool CVolcanoTeamAdcMgr::GetMemberScreenPos(const char* name, int& x, int& y) {
  TRACE_SCOPE("CVolcanoTeamAdcMgr::GetMemberScreenPos");
  return CTeamWndQ::GetMemberScreenPos(name, x, y);
}

// ---- Dialog scripts ----

const char* const CVolcanoTextTable::kNames[kScriptCount] = {
    "SoleBall",   "AltarBasic",       "AltarClose", "AltarOpen",        "Coin",           "FullDrug",
    "PubSoulBallExp", "Protection",   "ProtectionDetail", "Unprotect", "ConfirmUnprotect", "SaleReviveCoin",
    "SaleFullDrug", "Sale2855",       "Sale3690",   "Sale3486"};

bool CVolcanoTextTable::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CVolcanoTextTable::InitChildElement");
  for (int i = 0; i < kScriptCount; ++i) {
    if (!CmpName(element, kNames[i], true)) continue;
    const char* text = element->GetText();
    // The position in kNames is also the script's index in m_texts, so the two must stay in step.
    // GetText returns null for an element without text, which a std::string must not be given.
    m_texts[i] = text != nullptr ? text : "";
    return true;
  }
  return false;
}

void CVolcanoTextTable::Clear() {
  TRACE_SCOPE("CVolcanoTextTable::Clear");
  for (std::string& text : m_texts) text.clear();
  m_work.clear();
}

// The pointer belongs to the stored string and holds only until that text is changed or cleared.
const char* CVolcanoTextTable::GetText(int index) const {
  if (index >= 0 && index < kScriptCount) return m_texts[index].c_str();
  if (index == kWorkText) return m_work.c_str();
  return nullptr;
}

void CVolcanoTextTable::BuildCenteredText(std::string_view text) {
  TRACE_SCOPE("CVolcanoTextTable::BuildCenteredText");
  // Empty input leaves the previous work text standing. Text without a slash is taken over as it
  // is, without padding.
  if (text.empty()) return;
  if (text.find('/') == std::string_view::npos) {
    m_work.assign(text);
    return;
  }
  m_work.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = text.find('/', start);
    const std::string_view piece = text.substr(start, slash == std::string_view::npos ? text.npos : slash - start);
    if (piece.size() > kCentreField) {
      m_work.append(piece);
    } else {
      // An odd space goes to the right: a piece 5 bytes shorter than the field gets 2 before and 3
      // after. Lengths are bytes, not characters. The slash is dropped, and a trailing one adds a
      // whole field of spaces.
      const std::size_t before = (kCentreField - piece.size()) / 2;
      m_work.append(before, ' ').append(piece).append(kCentreField - piece.size() - before, ' ');
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
}
