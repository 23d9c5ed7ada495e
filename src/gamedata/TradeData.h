// The face-to-face trade between the player and one partner: the goods held back for a renewed
// confirmation, the gold and second currency each side has put on the table, both sides'
// states, the start of the time line, whether an own invitation waits for its answer, and the
// partner's name. The offered goods themselves lie in packs 11 (own) and 12 (partner).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gamedata/GoodRecord.h"
#include "platform/Types.h"

class CTradeData {
 public:
  static constexpr int kHeldBackGoods = 20;
  static constexpr std::size_t kPartnerNameBytes = 16;
  // Trade states of both sides.
  enum State : int { kUnlocked = 0, kLocked = 1, kConfirmed = 2 };

  CTradeData();

  // Ends a trade: the held-back goods, both sides' offers and states and the time line are
  // emptied, the trade is no longer open and no invitation waits any more. The partner's name stays, and so do the goods
  // waiting for a free bag record.
  void ClearTradeGoods();

  // Takes a good off the cursor into the first empty held-back entry; false when all are taken.
  bool HoldBack(const CGoodRecord& good);
  CGoodRecord* GetHeldBack() { return m_goods; }

  // The partner's name: the text up to its first zero or the given length, cut to 15 bytes on
  // a character boundary.
  void SetPartnerName(const char* text, std::size_t length);
  const char* GetPartnerName() const { return m_partnerName; }

  // Goods that a failed trade gave back while the bag had no free record for them: they stay
  // here until a later bag change leaves room (PlaceWaitingGoods), a good whose id the bag
  // already holds leaves without a second copy, and a full bag refill drops them.
  void AddWaitingGood(const CGoodRecord& good);
  void PlaceWaitingGoods(std::span<CGoodRecord> bag);
  void ClearWaitingGoods() { m_waiting.clear(); }
  // The server placed the good with this id: it waits no more.
  void ForgetWaitingGood(DWORD id);
  const std::vector<CGoodRecord>& GetWaitingGoods() const { return m_waiting; }

  // An own invitation was sent at the tick; it waits for its answer until 673 or 674 comes,
  // or until kInviteWait ms have passed without one.
  static constexpr DWORD kInviteWait = 45000;
  void StartInvite(DWORD now) {
    m_nInviteFree = 0;
    m_dwInviteTick = now;
  }
  // Whether no own invitation waits; an unanswered one lapses after kInviteWait ms.
  bool IsInviteFree(DWORD now);

  // Offered amounts: value type 0 is gold, 2 the second currency.
  std::int32_t m_nOwnGold = 0;
  std::int32_t m_nOwnSecond = 0;
  std::int32_t m_nPartnerGold = 0;
  std::int32_t m_nPartnerSecond = 0;
  std::int32_t m_nOwnState = kUnlocked;
  std::int32_t m_nPartnerState = kUnlocked;
  // A trade is open: from its start (673) until it ends in any way.
  bool m_bOpen = false;
  // Tick at which the time line started; 0 while none runs.
  DWORD m_dwTimeLineTick = 0;
  // 0 from an own invitation until it is accepted or refused, else 1.
  std::int32_t m_nInviteFree = 1;
  DWORD m_dwInviteTick = 0;

 private:
  CGoodRecord m_goods[kHeldBackGoods];
  char m_partnerName[kPartnerNameBytes] = {};
  std::vector<CGoodRecord> m_waiting;
};
