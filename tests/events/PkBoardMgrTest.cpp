// The live arena board's data: levels, groups and their players, the watched fight, the
// remaining time, and bodies that end early.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "events/PkBoardMgr.h"
#include "platform/Time.h"
#include "Script.h"
#include "support/WireBytes.h"

using testserver::TlvItem;

namespace {

using wirebytes::U32;

std::string Player(const std::string& name, BYTE flags, BYTE hp) {
  return name + std::string(1, '\0') + std::string{static_cast<char>(flags), static_cast<char>(hp), 2, 0, 5, 7, 0, 3, 1};
}

class PkBoardData : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTickSource([this] { return now_; });
    board_.Clear();
  }
  void TearDown() override {
    board_.Clear();
    platform::SetTickSource(nullptr);
  }
  void Apply(int subCode, const std::string& body) { board_.ParseData(subCode, body.data(), body.size()); }
  // A group announced under sub-code 128: name, number, level, players.
  std::string Group(const std::string& name, DWORD number, DWORD level, const std::string& players = {}) {
    return TlvItem(0, name) + TlvItem(1, U32(number)) + TlvItem(2, U32(level)) + players;
  }
  void Levels() { Apply(130, TlvItem(2, U32(1) + "first" + '\0' + U32(2) + "second" + '\0')); }

  CPkBoardMgr& board_ = GetPkBoardMgr();
  std::uint64_t now_ = 50000;
};

TEST_F(PkBoardData, ALevelListStartsWithAllLevels) {
  Apply(130, TlvItem(0, "sub") + TlvItem(1, "title") + TlvItem(3, "\x05") + TlvItem(9, "x"));
  Levels();
  ASSERT_EQ(board_.GetLevelCount(), 3);
  EXPECT_EQ(board_.GetLevel(0)->number, CPkBoardMgr::kAllLevels);
  EXPECT_EQ(board_.GetLevel(0)->description, "全部");
  EXPECT_EQ(board_.GetLevel(2)->description, "second");
  EXPECT_EQ(board_.GetSubTitle(), "sub");
  EXPECT_EQ(board_.GetBoardTitle(), "title");
  EXPECT_EQ(board_.GetBoardState(), 5);
  // A description without its zero runs to the end of the item, never past it.
  Apply(130, TlvItem(2, U32(7) + "open") + TlvItem(0, "next"));
  ASSERT_EQ(board_.GetLevelCount(), 2);
  EXPECT_EQ(board_.GetLevel(1)->description, "open");
  // Level numbers in fewer than four bytes end the list.
  Apply(130, TlvItem(2, std::string("\x01\x00", 2)));
  EXPECT_EQ(board_.GetLevelCount(), 1);
}

TEST_F(PkBoardData, AnnouncedGroupsJoinTheirLevelAndAllLevels) {
  Levels();
  Apply(128, Group("g1", 11, 2));
  Apply(129, Group("g2", 12, 1));
  EXPECT_EQ(board_.GetLevelGroupCount(0), 1);
  EXPECT_EQ(board_.GetLevelGroup(0, 0), 11u);
  EXPECT_EQ(board_.GetLevelGroup(2, 0), 11u);
  EXPECT_EQ(board_.GetLevelGroupCount(1), 0);
  EXPECT_EQ(board_.FindGroup(12)->m_dwLevel, 1u);
  EXPECT_EQ(board_.FindGroup(0), nullptr);
  // Announced again, a group is listed once.
  Apply(128, Group("g1", 11, 2));
  EXPECT_EQ(board_.GetLevelGroupCount(0), 1);
}

TEST_F(PkBoardData, PlayersNameTheGroupAndCountThoseOut) {
  Apply(128, Group("g", 1, 0, TlvItem(3, Player("first", 0, 100)) + TlvItem(3, Player("second", 0, 0))));
  CPkBoardMgr::CPkPlayerGroup* group = board_.FindGroup(1);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->m_strName, "first");
  EXPECT_EQ(group->m_dwFlags & CPkBoardMgr::CPkPlayerGroup::kManyPlayers, CPkBoardMgr::CPkPlayerGroup::kManyPlayers);
  EXPECT_EQ(group->m_dwPlayersOut, 1u);
  const CPkBoardMgr::PlayerRecord* second = group->FindPlayer("second");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->look, 7);
  EXPECT_EQ(second->losses, 1);
  // The player comes back: the count falls again.
  Apply(129, TlvItem(0, "first") + TlvItem(3, Player("second", 0, 40)));
  EXPECT_EQ(group->m_dwPlayersOut, 0u);
  // The leader names the group; a record cut short keeps its other bytes; no zero, no player.
  Apply(129, TlvItem(0, "first") + TlvItem(3, std::string("second\0\x01\x00", 9)) + TlvItem(3, "nozero"));
  EXPECT_EQ(group->m_strName, "second");
  EXPECT_EQ(group->FindPlayer("second")->hp, 0);
  EXPECT_EQ(group->FindPlayer("second")->look, 7);
  EXPECT_EQ(group->GetPlayerCount(), 2);
}

TEST_F(PkBoardData, TheWatchedFightAndItsTime) {
  Apply(128, Group("a", 1, 0, TlvItem(6, "b") + TlvItem(7, std::string("\x5A\x00", 2))) + Group("b", 2, 0));
  Apply(132, "a");
  EXPECT_TRUE(board_.GetMatch().BothKnown());
  EXPECT_EQ(board_.FindCurWatchingGroup(1)->m_dwNumber, 2u);
  struct Case {
    std::uint64_t after;
    int left;
  };
  const std::uint64_t start = now_;
  for (const Case c : {Case{0, 90}, Case{30000, 60}, Case{100000, 0}}) {
    now_ = start + c.after;
    EXPECT_EQ(board_.FindGroup(1)->RemainingSeconds(static_cast<DWORD>(now_)), c.left) << c.after;
  }
  EXPECT_EQ(board_.FindGroup(2)->RemainingSeconds(static_cast<DWORD>(now_)), 0);
  Apply(132, "nobody");
  EXPECT_FALSE(board_.GetMatch().BothKnown());
  EXPECT_EQ(board_.FindCurWatchingGroup(0), nullptr);
  // A time limit in one byte reads that byte.
  Apply(129, TlvItem(0, "b") + TlvItem(7, "\x0A") + TlvItem(1, std::string("\x02", 1)));
  EXPECT_EQ(board_.FindGroup(2)->m_wTimeLimit, 10);
}

TEST_F(PkBoardData, ClearingEmptiesTheBoardButKeepsItsTitle) {
  Levels();
  Apply(130, TlvItem(0, "sub") + TlvItem(1, "title"));
  Apply(128, Group("a", 1, 1));
  board_.Clear();
  EXPECT_EQ(board_.GetGroupCount(), 0);
  EXPECT_EQ(board_.GetLevelCount(), 0);
  EXPECT_EQ(board_.GetSubTitle(), "");
  EXPECT_EQ(board_.GetBoardTitle(), "title");
  EXPECT_EQ(board_.GetCaption(), "竞技看板");
}

}  // namespace
