/*
 * Holds the state of one trade and a separate list of goods waiting for room in the bag.
 * ClearTradeGoods resets the trade but leaves the partner's name and the waiting goods, which stay
 * until they are forgotten, found in the bag or placed there.
 */
#include "gamedata/TradeData.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/TextHelpers.h"
#include "core/Trace.h"

CTradeData::CTradeData() = default;

void CTradeData::ClearTradeGoods() {
  TRACE_SCOPE("CTradeData::ClearTradeGoods");
  for (CGoodRecord& good : m_goods) good.SetId(0);
  m_nOwnGold = 0;
  m_nOwnSecond = 0;
  m_nPartnerGold = 0;
  m_nPartnerSecond = 0;
  m_nOwnState = kUnlocked;
  m_nPartnerState = kUnlocked;
  m_dwTimeLineTick = 0;
  m_nInviteFree = 1;
  m_bOpen = false;
}

bool CTradeData::IsInviteFree(DWORD now) {
  // Unsigned subtraction keeps the elapsed time right when the tick counter wraps: from 0xFFFFFFF0
  // to 0x10 is 32.
  if (m_nInviteFree == 0 && now - m_dwInviteTick >= kInviteWait) m_nInviteFree = 1;
  return m_nInviteFree != 0;
}

bool CTradeData::HoldBack(const CGoodRecord& good) {
  TRACE_SCOPE("CTradeData::HoldBack");
  for (CGoodRecord& entry : m_goods) {
    if (!entry.IsEmpty()) continue;
    entry.Copy(good);
    return true;
  }
  return false;
}

void CTradeData::SetPartnerName(const char* text, std::size_t length) {
  TRACE_SCOPE("CTradeData::SetPartnerName");
  const std::size_t end = text != nullptr ? strnlen(text, length) : 0;
  // One byte is kept back for the NUL, which the memset below provides.
  const std::size_t kept = GbkFitLength(std::string_view(text != nullptr ? text : "", end), kPartnerNameBytes - 1);
  std::memset(m_partnerName, 0, sizeof m_partnerName);
  if (kept > 0) std::memcpy(m_partnerName, text, kept);
}

void CTradeData::AddWaitingGood(const CGoodRecord& good) {
  TRACE_SCOPE("CTradeData::AddWaitingGood");
  if (good.IsEmpty()) return;
  m_waiting.emplace_back().Copy(good);
}

void CTradeData::ForgetWaitingGood(DWORD id) {
  std::erase_if(m_waiting, [id](const CGoodRecord& good) { return good.Wire().id == id; });
}

void CTradeData::PlaceWaitingGoods(std::span<CGoodRecord> bag) {
  TRACE_SCOPE("CTradeData::PlaceWaitingGoods");
  if (m_waiting.empty()) return;
  const auto inBag = [&](DWORD id) {
    return std::any_of(bag.begin(), bag.end(), [id](const CGoodRecord& slot) { return slot.Wire().id == id; });
  };
  // Goods whose id is already in the bag are dropped first, so that placing does not duplicate
  // them.
  std::erase_if(m_waiting, [&](const CGoodRecord& good) { return inBag(good.Wire().id); });
  for (auto next = m_waiting.begin(); next != m_waiting.end(); next = m_waiting.erase(next)) {
    CGoodRecord* free = FirstFreeRecord(bag);
    // With the bag full, this good and those after it keep waiting in order for a later call.
    if (free == nullptr) return;
    free->Copy(*next);
  }
}
