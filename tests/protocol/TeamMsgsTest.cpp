// The team family: the member list by its four operations, refusals, the team-room lists and
// the team requests.
#include <cstring>
#include <string>

#include "events/VolcanoIslandMgr.h"
#include "net/Tlv.h"
#include "social/TeamRooms.h"
#include "support/SocialMsgFixture.h"

namespace {

// Feeds hand-built team messages to the handlers and compares the member list, the island's party,
// the room lists, the alerts and the root commands they leave behind; a last test checks the
// requests going out. Record packs one member as raw bytes and Names reads the list back in order.
// Within a test the messages build on each other, so moving one changes what later checks should
// expect.
class TeamMsgs : public SocialMsgTest {
 protected:
  static std::string Record(const char* name, WORD role, std::uint32_t value = 0) {
    TeamMemberRecord record{};
    record.role = role;
    record.value = value;
    // The record starts zeroed and at most the size of the name field is copied. A shorter name is
    // therefore zero-padded, and one that fills the field has no terminator.
    std::memcpy(record.name, name, std::min(std::strlen(name), sizeof record.name));
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const TeamMemberRecord& m : g_pGameData->m_teamList.Members()) names.emplace_back(TeamMemberName(m));
    return names;
  }
};

TEST_F(TeamMsgs, MemberListOperations) {
  // The number after the records selects the operation: 2 adds, 3 removes, 5 updates and 0 empties
  // the list.
  Handle(Message(667, Record("A", 1) + Record("B", 0), 2, 55));
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(g_VolcanoTeamAdcMgr.MemberCount(), 2u) << "the island's party follows the team";
  EXPECT_NE(g_VolcanoTeamAdcMgr.FindMember("B"), nullptr);
  // L arrives with role 1 while A holds the first place. L takes that place, B stays in the middle
  // and A ends up last.
  Handle(Message(667, Record("L", 1), 2, 55));
  EXPECT_EQ(Names(), (std::vector<std::string>{"L", "B", "A"})) << "a new leader takes the first place";
  Handle(Message(667, Record("B", 0, 77), 5));
  EXPECT_EQ(g_pGameData->m_teamList.Members()[1].value, 77u) << "update";
  // An update for an unknown name must not add it; the name check after the removal would show it.
  Handle(Message(667, Record("Nobody", 0, 1), 5));
  Handle(Message(667, Record("A", 0), 3));
  EXPECT_EQ(Names(), (std::vector<std::string>{"L", "B"}));
  EXPECT_EQ(g_pGameData->m_simpleData.m_teamMemberNames, (std::vector<std::string>{"L", "B"}));
  // The five bytes of "short" do not fill a record, so only C joins L and B.
  Handle(Message(667, Record("C", 0) + "short", 2));
  EXPECT_EQ(Names().size(), 3u) << "whole records only";
  const std::string full(28, 'N');
  Handle(Message(667, Record(full.c_str(), 0), 2));
  EXPECT_EQ(Names().back(), full) << "a name filling its 28 bytes has no terminator";
  Handle(Message(667, "", 0, 55));
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(g_VolcanoTeamAdcMgr.MemberCount(), 0u) << "the island's party goes with the team";
}

TEST_F(TeamMsgs, RefusalsAndTeamRooms) {
  // Six refusals are sent but only four texts are expected.
  Handle(Message(661, "", -3));
  Handle(Message(661, "", -9));
  Handle(Message(664, "", -4));
  Handle(Message(664, "", -5));
  Handle(Message(665, "", -1));
  Handle(Message(665, "", -3));
  EXPECT_EQ(TakeAlertTexts(), (std::vector<std::string>{"被组队人已经加入其他队伍！", "组队失败！", "被加入人不允许组队！",
                                                         "你不是队长，不能删除队员！"}));
  std::string joined;
  TlvAppend(joined, 0, "Ann", 3);
  Handle(Message(1044, joined, 0, 0));
  ASSERT_NE(g_TeamMemberMgr.First(), nullptr);
  EXPECT_EQ(g_TeamMemberMgr.First()->owner, "Ann");
  Handle(Message(1044, "", 0, 0));
  EXPECT_EQ(g_TeamMemberMgr.First(), nullptr) << "an empty joined-room answer empties the list";
  // The literals are split so that a zero byte is not read together with the digits after it as
  // one octal escape. The length of 12 is given because the text contains zeros: 2 + 4 + 3 + 3.
  const std::string stale("9\0Old\0" "10\0" "1/5", 12);
  g_TeamRoomMgr.ParseData(stale.data(), stale.size());
  Handle(Message(1044, std::string("1\0Ann\0" "30\0" "3/5", 12), 0, 3));
  ASSERT_EQ(g_TeamRoomMgr.Rooms().size(), 1u) << "a room list replaces the rooms kept";
  EXPECT_EQ(g_TeamRoomMgr.Rooms()[0].leader, "Ann");
  Handle(Message(1044, "x", 0, 1));
  EXPECT_EQ(g_TeamRoomMgr.Rooms().size(), 1u) << "another kind leaves both lists";
  g_TeamRoomMgr.Clear();
  // The two joined-room answers give 922, with word 1 for a filled list and 0 for an empty one,
  // and the room list gives 921. The answer of kind 1 adds no command.
  EXPECT_EQ(CommandIds(), (std::vector<int>{922, 922, 921}));
  EXPECT_EQ(commands_[0].word, 1u);
  EXPECT_EQ(commands_[1].word, 0u);
}

TEST_F(TeamMsgs, RequestsGoOutByteForByte) {
  g_pGameControl->SEND_Group_Create("Team");
  g_pGameControl->SEND_Group_Add("Ann");
  // A blank name sends nothing.
  g_pGameControl->SEND_Group_Add(" ");
  g_pGameControl->SEND_Group_Delete("Bob");
  // A name of 300 bytes is not sent at all, not even shortened, while one of 255 bytes goes out
  // whole.
  g_pGameControl->SEND_Group_Delete(std::string(300, 'x').c_str());
  g_pGameControl->SEND_Group_Delete(std::string(255, 'y').c_str());
  // The 5 arrives as 1, and 0x21 moves up one byte to 0x2100. With both arguments zero, the
  // message is a bare header.
  g_pGameControl->SEND_Group_Open_Team(5, 0x21);
  g_pGameControl->SEND_Group_Open_Team(0, 0);
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{Message(1020, "Team"), Message(1021, "Ann"), Message(1022, "Bob"),
                                                      Message(1022, std::string(255, 'y')),
                                                      Message(1019, "", 0, 1, 0, 0x2100), Message(1019)}));
}

}  // namespace
