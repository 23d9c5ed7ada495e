// The player search's data: the merit ranking copied from an NPC box and the search reply read
// into one result per player, within the body.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "social/PlayerSearchMgr.h"

namespace {

std::string Item(WORD field, const std::string& data) {
  std::string item;
  item += static_cast<char>(field & 0xFF);
  item += static_cast<char>(field >> 8);
  item += static_cast<char>(data.size() & 0xFF);
  item += static_cast<char>(data.size() >> 8);
  return item + data;
}

void Reply(const std::string& body) {
  g_PlayerSearchMgr.TakeSearchResult(reinterpret_cast<const BYTE*>(body.data()), body.size());
}

TEST(PlayerSearch, TheReplyStartsAResultAtEveryFieldZeroAndStopsAtACutItem) {
  Reply(Item(1, "\x05") + Item(0, "甲") + Item(1, "\x1e") + Item(8, "\x01") + Item(0, "乙") + Item(12, "\x02"));
  const CPLayerSearchMgr& search = g_PlayerSearchMgr;
  ASSERT_EQ(search.GetResults().size(), 2u) << "the item before the first field 0 joins no result";
  EXPECT_EQ(*search.FindField(0, 0), "甲");
  EXPECT_EQ(*search.FindField(0, 1), "\x1e");
  EXPECT_EQ(*search.FindField(0, 8), "\x01");
  EXPECT_EQ(*search.FindField(1, 12), "\x02");
  EXPECT_EQ(search.FindField(1, 1), nullptr);
  EXPECT_EQ(search.FindField(2, 0), nullptr);

  // A new reply replaces the results; an item running past the body ends the reading.
  std::string cut = Item(0, "丙") + Item(1, "\x07");
  cut += std::string("\x0b\x00\x09\x00", 4) + "abc";
  Reply(cut);
  ASSERT_EQ(search.GetResults().size(), 1u);
  EXPECT_EQ(search.GetResults()[0].size(), 2u);
  Reply(std::string("\x00", 1));
  EXPECT_TRUE(search.GetResults().empty()) << "a body shorter than an item head";
}

TEST(PlayerSearch, AResultKeepsEachFieldAsAPartnerRecordWould) {
  // A name of twenty bytes keeps its first fifteen; a field without a member is left out, and a
  // one-byte field keeps one byte.
  Reply(Item(0, std::string(20, 'n')) + Item(5, "list") + Item(999, "x") + Item(8, std::string("\x01\x02", 2)));
  const CPLayerSearchMgr& search = g_PlayerSearchMgr;
  ASSERT_EQ(search.GetResults().size(), 1u);
  EXPECT_EQ(*search.FindField(0, 0), std::string(15, 'n'));
  EXPECT_EQ(search.FindField(0, 5), nullptr);
  EXPECT_EQ(search.FindField(0, 999), nullptr);
  EXPECT_EQ(*search.FindField(0, 8), "\x01");
}

TEST(PlayerSearch, TheRankingTakesAtMostItsTwoHundredBytes) {
  std::string rows(220, '\0');
  std::memcpy(&rows[0], "第一名", std::strlen("第一名"));
  rows[16] = 2;
  rows[18] = static_cast<char>(0x34);
  rows[19] = static_cast<char>(0x12);
  std::memset(&rows[9 * 20], 'x', 20);  // a name filling its 16 bytes
  g_PlayerSearchMgr.SetMeritRanking(reinterpret_cast<const BYTE*>(rows.data()), rows.size());
  EXPECT_EQ(g_PlayerSearchMgr.GetRankName(0), "第一名");
  EXPECT_EQ(g_PlayerSearchMgr.GetMeritRank(0).job, 2);
  EXPECT_EQ(g_PlayerSearchMgr.GetMeritRank(0).merit, 0x1234);
  EXPECT_EQ(g_PlayerSearchMgr.GetRankName(9), std::string(16, 'x'));
  EXPECT_EQ(g_PlayerSearchMgr.GetRankName(10), "");
  EXPECT_EQ(g_PlayerSearchMgr.GetRankName(-1), "");

  const std::string second = "乙";
  g_PlayerSearchMgr.SetMeritRanking(reinterpret_cast<const BYTE*>(second.data()), second.size() + 1);
  EXPECT_EQ(g_PlayerSearchMgr.GetRankName(0), "乙") << "a short copy covers the start only";
  EXPECT_EQ(g_PlayerSearchMgr.GetMeritRank(0).merit, 0x1234);
}

}  // namespace
