// Quest records read from the fields of a list message, and the seven category lists.
#include <gtest/gtest.h>

#include "QuestsFixture.h"

namespace {

using queststest::MessageOf;

// Pins how a quest record is filled from a message and how the quest manager sorts kinds into
// lists and clears them. Each body is read into a record preset to 77 and "old", so a field the
// parser did not reach is told apart from one it set to zero or to empty text. The expected
// columns follow the order of the fields in the body.
struct FieldCase {
  const char* name;
  std::string body;
  WORD level, kind, subId, stop;
  const char* state;
  const char* questName;
  const char* detail;
};

TEST(MissionData, FieldsFillTheRecordUntilTheFirstEmptyOne) {
  // Byte 0x0c parts the fields, and the literals are split after it because a following digit
  // would join the hex escape. Numbers keep their low 16 bits: 65537 becomes 1, and 99999999999999
  // becomes 16383.
  const FieldCase cases[] = {
      {"all seven", "5\x0c" "2\x0c" "0\x0c" "1\x0c" "已完成\x0c" "圣火令任务\x0c" "go", 5, 2, 0, 1, "已完成", "圣火令任务", "go"},
      {"trailing separator", "5\x0c" "2\x0c" "0\x0c" "1\x0c" "s\x0c" "n\x0c" "d\x0c", 5, 2, 0, 1, "s", "n", "d"},
      {"second field empty", "5\x0c\x0c" "9\x0c" "1\x0c" "s\x0c" "n\x0c" "d", 5, 77, 77, 77, "old", "old", "old"},
      {"no separators", "12345", 12345, 77, 77, 77, "old", "old", "old"},
      {"number beyond 16 bits", "65537\x0c" "99999999999999\x0c", 1, static_cast<WORD>(99999999999999ull % 4294967296ull), 77, 77, "old", "old", "old"},
      {"empty body", "", 77, 77, 77, 77, "old", "old", "old"},
      {"text stops at a zero", std::string("1\x0c" "2\x0c" "3\x0c" "4\x0c" "a\0b\x0c" "c", 13), 1, 2, 3, 4, "a", "old", "old"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMissionData quest;
    quest.m_wLevel = quest.m_wKind = quest.m_wSubId = quest.m_wStopFlag = 77;
    quest.m_strState = quest.m_strName = quest.m_strDetail = "old";
    const std::string message = MessageOf(0, 274, 31, 1, 0, c.body);
    quest.AnalyseAndInit(message.data(), static_cast<int>(message.size()));
    // The id comes from the message header, so it is set even when the body is empty.
    EXPECT_EQ(quest.m_wId, 31);
    EXPECT_EQ(quest.m_wLevel, c.level);
    EXPECT_EQ(quest.m_wKind, c.kind);
    EXPECT_EQ(quest.m_wSubId, c.subId);
    EXPECT_EQ(quest.m_wStopFlag, c.stop);
    EXPECT_EQ(quest.m_strState, c.state);
    EXPECT_EQ(quest.m_strName, c.questName);
    EXPECT_EQ(quest.m_strDetail, c.detail);
  }
  CMissionData quest;
  quest.AnalyseAndInit("short", 5);
  EXPECT_EQ(quest.m_wId, 0) << "a message without a whole header is not read";
}

TEST(MissionMgr, KindsFileIntoListsAndClearingEmptiesThem) {
  // Kinds 1 to 7 go to list kind - 1, as 2 to 1 and 7 to 6. Values outside that range, such as 0,
  // 8 and 300, fall back to list 0.
  const std::pair<int, int> kinds[] = {{0, 0}, {1, 0}, {2, 1}, {7, 6}, {8, 0}, {300, 0}};
  for (const auto& [kind, list] : kinds) EXPECT_EQ(CMissionMgr::ListOfKind(kind), list) << kind;
  EXPECT_STREQ(CMissionMgr::CategoryName(3), "marryinfo");
  EXPECT_STREQ(CMissionMgr::CategoryTip(6), "显示其他任务列表");

  CMissionMgr mgr;
  for (int i = 0; i < CMissionMgr::kCategories; ++i) {
    mgr.GetList(i).quests.resize(2);
    mgr.GetList(i).complete = 1;
    mgr.GetList(i).page = 3;
  }
  mgr.ClearMission(2);
  EXPECT_TRUE(mgr.GetList(2).quests.empty());
  EXPECT_EQ(mgr.GetList(2).page, 0u);
  EXPECT_EQ(mgr.GetList(3).quests.size(), 2u) << "one list only";
  // Seven, one past the last list index, clears all the lists at once.
  mgr.ClearMission(7);
  for (int i = 0; i < CMissionMgr::kCategories; ++i) EXPECT_EQ(mgr.GetList(i).complete, 0);
  // An index beyond that must be tolerated; reaching the end of the test without a crash is the
  // check.
  mgr.ClearMission(8);
}

}  // namespace
