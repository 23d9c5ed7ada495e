// The quest family: the quest list and texts, the task trace of the two trace panels, and the
// quest requests.
#include <string>

#include "gamedata/TaskTrace.h"
#include "net/Tlv.h"
#include "support/SocialMsgFixture.h"

namespace {

// Feeds quest messages through the fixture's handler and checks the stored texts, the window
// commands and the trace list calls that follow, then compares outgoing quest requests byte for
// byte. The trace reader is also tried directly on a built body. Commands pile up in commands_
// until a test clears them, so each test clears between messages before looking at the next one.
class QuestMsgs : public SocialMsgTest {};

std::string Tlv(WORD type, const std::string& data) {
  std::string text;
  return TlvAppend(text, type, data.data(), data.size());
}

TEST(TaskTrace, RecordsFillTheirGroupOrEntry) {
  // Field 0 opens a group and field 2 an entry; field 1 fills the group's text, 4 and 3 the
  // entry's second and third. The last record claims 0x20 = 32 bytes but only "cut" follows; read
  // anyway, it would add a second entry.
  const std::string body = Tlv(1, "orphan text") + Tlv(3, "orphan third") + Tlv(0, "title") + Tlv(1, "text") +
                           Tlv(2, "name") + Tlv(4, "second") + Tlv(3, "third") + Tlv(9, "skipped") +
                           std::string("\x02\x00\x20\x00", 4) + "cut";
  const TaskTrace trace = ReadTaskTrace(body.data(), body.size());
  ASSERT_EQ(trace.groups.size(), 1u) << "records before their group or entry fill nothing";
  EXPECT_EQ(trace.groups[0].title, "title");
  EXPECT_EQ(trace.groups[0].text, "text");
  ASSERT_EQ(trace.entries.size(), 1u) << "a record running past the body is not read";
  EXPECT_EQ(trace.entries[0].name, "name");
  EXPECT_EQ(trace.entries[0].second, "second");
  EXPECT_EQ(trace.entries[0].third, "third");
}

TEST_F(QuestMsgs, TaskTraceRefreshesBothPanels) {
  Handle(Message(870, Tlv(0, "T") + Tlv(1, "t") + Tlv(2, "N") + Tlv(4, "s")));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"updateTraceList(0,T=t)", "updateTraceList(1,N=s)"}));
  EXPECT_EQ(CommandIds(), (std::vector<int>{4473, 4474}));
  EXPECT_EQ(commands_[0].word, 100u);
  commands_.clear();
  Handle(Message(870));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"updateTraceList(0)", "updateTraceList(1)"}));
  EXPECT_EQ(CommandIds(), (std::vector<int>{4473, 4474})) << "an empty trace still refreshes both";
}

TEST_F(QuestMsgs, QuestTextsAndList) {
  // The last argument is the header field that carries the quest id, here 31. With 0 there, the
  // text goes to m_strQuestText2 and the two parameters before it become the quest values.
  const std::string info = Message(400, "quest text", 0, 0, 0, 31);
  Handle(info);
  const COtherSimpleData& simple = g_pGameData->m_simpleData;
  EXPECT_EQ(simple.m_nQuestId, 31);
  EXPECT_EQ(simple.m_strQuestText, "quest text");
  ASSERT_NE(FindCommand(1297), nullptr);
  EXPECT_EQ(FindCommand(1297)->word, 1u);
  commands_.clear();
  Handle(Message(400, "general", 0, 5, 6, 0));
  EXPECT_EQ(simple.m_nQuestId, 31) << "quest id 0 leaves the quest id";
  EXPECT_EQ(simple.m_nQuestValues[0], 5);
  EXPECT_EQ(simple.m_nQuestValues[1], 6);
  EXPECT_EQ(simple.m_strQuestText2, "general");
  EXPECT_EQ(FindCommand(1297)->word, 2u);
  commands_.clear();
  const std::string list = Message(274, "list");
  Handle(list);
  ASSERT_NE(FindCommand(3077), nullptr);
  // 16 is the 12-byte header plus the four bytes of "list".
  EXPECT_EQ(FindCommand(3077)->lParam, 16);
}

TEST_F(QuestMsgs, RequestsGoOutByteForByte) {
  g_pGameControl->SEND_Query_Mission(3, 4, true, "q");
  g_pGameControl->SEND_Query_Mission(3, 4, false, nullptr);
  // Only the low byte of the third argument is sent: 0x1FF goes out as 0xFF.
  g_pGameControl->SEND_Querry_Mission_List(1, 2, 0x1FF, "l");
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{Message(272, "q", 1, 0, 4, 3), Message(272, "", 0, 0, 4, 3),
                                                      Message(273, "l", 0, 1, 2, 0xFF)}));
}

}  // namespace
