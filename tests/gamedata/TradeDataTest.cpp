/*
 * Exercises CTradeData by itself and once inside CGameData: filling the held-back entries,
 * queueing waiting goods, bounding the partner's name, and the clear that ends a trade. Goods
 * enter through two separate stores, a fixed array filled by HoldBack and a growing list filled by
 * AddWaitingGood, and ClearTradeGoods empties the first but not the second. Waiting goods leave
 * through PlaceWaitingGoods, which writes them into bag records supplied by the caller.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gamedata/GameData.h"
#include "gamedata/TradeData.h"

namespace {

CGoodRecord Good(DWORD id) {
  CGoodRecord good;
  good.SetId(id);
  return good;
}

TEST(TradeData, ClearEndsTheTradeButKeepsTheNameAndTheWaitingGoods) {
  CTradeData trade;
  EXPECT_EQ(trade.m_nInviteFree, 1);
  trade.m_nInviteFree = 0;
  trade.m_nOwnGold = 5;
  trade.m_nOwnSecond = 6;
  trade.m_nPartnerGold = 7;
  trade.m_nPartnerSecond = 8;
  trade.m_nOwnState = CTradeData::kLocked;
  trade.m_nPartnerState = CTradeData::kConfirmed;
  trade.m_dwTimeLineTick = 99;
  trade.SetPartnerName("partner", 7);
  ASSERT_TRUE(trade.HoldBack(Good(3)));
  trade.AddWaitingGood(Good(4));

  trade.ClearTradeGoods();
  EXPECT_EQ(trade.m_nInviteFree, 1);
  EXPECT_EQ(trade.m_nOwnGold + trade.m_nOwnSecond + trade.m_nPartnerGold + trade.m_nPartnerSecond, 0);
  EXPECT_EQ(trade.m_nOwnState, 0);
  EXPECT_EQ(trade.m_nPartnerState, 0);
  EXPECT_EQ(trade.m_dwTimeLineTick, 0u);
  EXPECT_TRUE(trade.GetHeldBack()[0].IsEmpty());
  EXPECT_STREQ(trade.GetPartnerName(), "partner");
  EXPECT_EQ(trade.GetWaitingGoods().size(), 1u);
}

TEST(TradeData, HoldBackFillsTwentyEntriesThenRefuses) {
  CTradeData trade;
  for (DWORD id = 1; id <= CTradeData::kHeldBackGoods; ++id) ASSERT_TRUE(trade.HoldBack(Good(id)));
  EXPECT_FALSE(trade.HoldBack(Good(99)));
  // Ids start at 1, so entry n holds id n + 1 and the last entry, 19, holds 20.
  EXPECT_EQ(trade.GetHeldBack()[19].Wire().id, 20u);
}

TEST(TradeData, PartnerNameIsBoundedAndCutOnACharacterBoundary) {
  CTradeData trade;
  trade.SetPartnerName("abcdefghijklmn名字", 18);  // 14 single bytes, then a pair that does not fit
  EXPECT_STREQ(trade.GetPartnerName(), "abcdefghijklmn");
  // No terminator follows these bytes, so the length argument alone bounds the name: 2 gives "ab".
  const char unterminated[4] = {'a', 'b', 'c', 'd'};
  trade.SetPartnerName(unterminated, 2);
  EXPECT_STREQ(trade.GetPartnerName(), "ab");
}

TEST(TradeData, WaitingGoodsTakeFreeBagRecordsAndNeverDoubleAGood) {
  CTradeData trade;
  trade.AddWaitingGood(Good(10));
  trade.AddWaitingGood(Good(11));
  trade.AddWaitingGood(Good(12));
  CGoodRecord bag[3];
  bag[0].SetId(11);  // already back in the bag by another way
  bag[2].SetId(50);
  trade.PlaceWaitingGoods(bag);
  // Good 11 is dropped because bag[0] already holds its id, good 10 takes the one empty record,
  // and 12 stays queued because bag[2] is occupied.
  EXPECT_EQ(bag[1].Wire().id, 10u);
  ASSERT_EQ(trade.GetWaitingGoods().size(), 1u);
  EXPECT_EQ(trade.GetWaitingGoods()[0].Wire().id, 12u);
}

TEST(TradeData, TheGameDataClearEndsTheTrade) {
  CGameData data;
  data.m_tradeData.m_nOwnGold = 40;
  data.Clear();
  EXPECT_EQ(data.m_tradeData.m_nOwnGold, 0);
}

}  // namespace
