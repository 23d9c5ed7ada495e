// The friend family: friend and relation lists, notices, edits, name cards, chat-name and block
// lists, leave words, the partner and engagement operations, and the friend requests.
#include <cstring>
#include <string>

#include "SocialMsgFixture.h"
#include "social/ServerLists.h"

namespace {

class FriendMsgs : public SocialMsgTest {
 protected:
  CNameGroup& Relations() { return g_pClientData->m_nameGroups[1]; }
  CNameGroup& Friends() { return g_pClientData->m_nameGroups[0]; }
};

TEST_F(FriendMsgs, GroupedAndPlainFriendLists) {
  Relations().AddTeam()->SetName("old");
  Handle(Message(449, "Masters/2/Ann/Bob/Pupils/1/Cid/Broken/x/Dan/", 0, 1));
  ASSERT_EQ(Relations().GetTeamCount(), 2) << "the malformed record ends the list, what was read stays";
  EXPECT_EQ(Relations().GetTeam(0)->GetName(), "Masters");
  EXPECT_EQ(Relations().GetTeam(0)->GetMemberCount(), 2);
  EXPECT_STREQ(Relations().GetTeam(1)->GetMemberName(0), "Cid");
  EXPECT_NE(FindCommand(791), nullptr);
  Handle(Message(449, "Ann/Bob/Cid/", 0, 0, 2));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"keboAddGameFriend(Ann,0,0)", "keboAddGameFriend(Bob,0,1)"}));
  Handle(Message(450, "Lovers/Eve/", 0, 1));
  CNameBase* lovers = Relations().FindTeam("Lovers");
  ASSERT_NE(lovers, nullptr);
  EXPECT_EQ(lovers->GetMemberFlags(lovers->FindMember("Eve", nullptr, 0, 0)), 1u);
  Handle(Message(450, "Fay/", 0, 0));
  Handle(Message(451, "Fay"));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"keboAddGameFriend(Fay,5,1)", "keboDelGameFriend(Fay)"}));
}

TEST_F(FriendMsgs, NoticesByRelationAndState) {
  CNameBase* masters = Relations().AddTeam();
  masters->SetName("Masters");
  masters->AddMemberName("Ann", nullptr, 0, 0, 0, CNameBase::kGroupOrder);
  struct Case {
    int state;
    int relation;
    const char* name;
    DWORD flags;       // Ann's flags after it (relation cases)
    const char* line;  // null: no line
  };
  const Case cases[] = {
      {1, 1, "Ann", 1, "你的师父[Ann]上线了"}, {0, 2, "Ann", 0, "你的徒弟[Ann]下线了"},
      {3, 3, "Ann", 1, nullptr},                {2, 1, "Ann", 0, nullptr},
      {1, 1, "Zed", 0, nullptr},                {1, 0, "Bob", 0, "你的好友[Bob]上线了"},
      {1, 0, "Same", 0, nullptr},               {3, 0, "Bob", 0, nullptr},
      {2, 0, "Bob", 0, nullptr},
      {1, 9, "Ann", 1, "你的好友[Ann]上线了"},
  };
  for (const Case& c : cases) {
    Handle(Message(453, c.name, c.state, static_cast<WORD>(c.relation)));
    const std::vector<SeenLine> lines = TakeLines();
    if (c.line == nullptr) {
      EXPECT_TRUE(lines.empty()) << c.state << " " << c.relation << " " << c.name;
    } else {
      ASSERT_EQ(lines.size(), 1u) << c.state << " " << c.relation;
      EXPECT_EQ(lines[0].text, c.line);
      EXPECT_EQ(lines[0].type, 12);
      EXPECT_EQ(lines[0].colour, 251u);
    }
    if (c.relation != 0 && std::string(c.name) == "Ann") {
      EXPECT_EQ(Relations().FindTeam("Masters")->GetMemberFlags(0), c.flags) << c.state << " " << c.relation;
    }
  }
  EXPECT_TRUE(Called("keboSetGameFriendStatus(Bob,6)")) << "state 3 is online, 2 offline";
}

TEST_F(FriendMsgs, ErrorsEditsGroupChangesAndCards) {
  Handle(Message(452, "Ann", 2));
  Handle(Message(452, "Ann", 1));
  Handle(Message(452, "Ann", 11));
  Handle(Message(452, "Ann", 0));
  EXPECT_EQ(TakeAlertTexts(),
            (std::vector<std::string>{"Ann不存在或不在线。", "很抱歉，你的好友数量已满，无法通过验证。", ""}));

  Handle(Message(455, "Work/", 0, 0, 1));
  Handle(Message(455, "Home/", 0, 0, 1));
  Handle(Message(455, "Work/Job/", 0, 0, 3));
  Handle(Message(455, "Home/", 0, 0, 2));
  Handle(Message(455, std::string(1036 - 12, 'x') + "/", 0, 0, 1));
  ASSERT_EQ(Friends().GetTeamCount(), 1);
  EXPECT_EQ(Friends().GetTeam(0)->GetName(), "Job");
  CNameBase* old = Friends().AddTeam();
  old->SetName("Old");
  old->AddMemberName("Ann", nullptr, 0, 0, 1, CNameBase::kGroupOrder);
  Handle(Message(458, "Ann/Old/Job/"));
  EXPECT_EQ(Friends().FindTeam("Old")->FindMember("Ann", nullptr, 0, 0), -1);
  EXPECT_EQ(Friends().FindTeam("Job")->GetMemberFlags(0), 1u) << "the flags move with the member";
  Handle(Message(458, "Ann/Job/Old/", 0, 1));
  EXPECT_EQ(Friends().FindTeam("Old")->FindMember("Ann", nullptr, 0, 0), -1) << "+6 not 0 is ignored";

  std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Me");
  Handle(Message(459, std::string("\x00Me\x00\x05" "city\x00\x10skip\x00\x03" "cut", 20)));
  const CNameCard& card = g_pClientData->m_nameCard;
  EXPECT_EQ(card.GetField(0), "Me");
  EXPECT_EQ(card.GetField(5), "city");
  EXPECT_EQ(card.GetField(3), "") << "an entry running past the message ends the list";
  ASSERT_NE(FindCommand(829), nullptr);
  EXPECT_EQ(FindCommand(829)->word, 3u);
}

TEST_F(FriendMsgs, ChatNamesBlockListAndLeaveWords) {
  Handle(Message(460, "Ann/Bob/"));
  EXPECT_EQ(g_pSelfData->m_nameHistories[0].GetCount(), 2);
  Handle(Message(461, "Eve/"));
  EXPECT_EQ(g_pSelfData->m_blockList.FindName("Eve"), 0);
  for (int i = 0; i < 21; ++i) Handle(Message(38, "Ann" + std::to_string(i) + "/20261213/x/text " + std::to_string(i)));
  const auto& words = g_pGameData->m_leaveWords.Words();
  ASSERT_EQ(words.size(), 20u);
  EXPECT_EQ(words.front().sender, "Ann1") << "the 21st leave word removes the oldest";
  EXPECT_EQ(words.back().date, "2026-12-13");
  EXPECT_EQ(words.back().text, "text 20");
}

TEST_F(FriendMsgs, PartnerEngagementGiftsAndOil) {
  Handle(Message(1096, "d0", 0));
  Handle(Message(1096, "d1", 1));
  Handle(Message(1096, "d3", 3));
  Handle(Message(1096, "d2", 2));
  Handle(Message(1097, "tree"));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"loverInitialData(d0)", "loverAddSearchData(d1)",
                                                   "playerSearchResult(d3)", "loverInitialTreeData(tree)"}));
  Handle(Message(292, std::string(156 * 2 + 10, '\0'), 88, 129));
  EXPECT_EQ(g_pGameData->m_exchangeMenus[0].m_goodsMenu.size(), 2u);
  EXPECT_EQ(g_pGameData->m_exchangeMenus[0].m_nNpcId, 88);
  Handle(Message(292, "", 0, 128));
  EXPECT_TRUE(g_pGameData->m_exchangeMenus[0].m_goodsMenu.empty());
  Handle(Message(292, "v", 0, 768));
  Handle(Message(292, "w", 0, 769));
  Handle(Message(292, "", 0, 770));
  Handle(Message(292, "s", 0, 771));
  g_WeddingListMgr.Clear();
  Handle(Message(292, testserver::TlvItem(0, "noon") + testserver::TlvItem(1, "Ann"), 0, 257));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"voteClear()", "voteParse(v)", "voteParse(w)", "voteClear()",
                                                   "voteParseSecond(s)"}));
  ASSERT_EQ(g_WeddingListMgr.GetRows().size(), 1u);
  EXPECT_EQ(g_WeddingListMgr.GetRows()[0].time, "noon");
  EXPECT_EQ(g_WeddingListMgr.GetRows()[0].man, "Ann");
  Handle(Message(292, "", 0, 256));
  EXPECT_TRUE(g_WeddingListMgr.GetRows().empty());
  commands_.clear();
  Handle(Message(292, "", 0, 130));
  Handle(Message(1429));
  Handle(Message(1732, "", 0, 0x0002, 0x0001));
  EXPECT_EQ(CommandIds(), (std::vector<int>{781, 919, 4406}));
  EXPECT_EQ(commands_[2].word, 7u);
  EXPECT_EQ(commands_[2].lParam, 0x00010002);
}

TEST_F(FriendMsgs, RequestsGoOutByteForByte) {
  g_pSelfData->m_nameCard.AssignInfo(0, "Me");
  g_pSelfData->m_nameCard.AssignInfo(4, "hi");
  g_pGameControl->SEND_Update_Self_NameCard();
  g_pGameControl->SEND_Add_Friend("Ann");
  g_pGameControl->SEND_Add_Friend("  ");
  g_pGameControl->SEND_Del_Friend("Bob");
  g_pGameControl->SEND_Add_Frined_Team("G1");
  g_pGameControl->SEND_Del_Frined_Team("G1");
  g_pGameControl->SEND_Ren_Frined_Team("G1", "G2");
  g_pGameControl->SEND_Ren_Frined_Team("G1", " ");
  g_pGameControl->SEND_ReTeam_Friend("Ann", "G1", "G2");
  g_pGameControl->SEND_ReTeam_Friend("Ann", "G1", "");
  g_pGameControl->SEND_Query_Record(1, 2, 3, 4);
  const DWORD head[2] = {0x00050006, 7};
  g_pGameControl->SEND_Lover_Function(9, head, "d", 1);
  g_pGameControl->SEND_TreeOperation(2, 0x00030004, "t", 1);
  g_pGameControl->SEND_Master_QueryInfo("q", 1, 5, 6, 7);
  g_pGameControl->SEND_Master_SendQuery("who", 0x00010002);
  g_pGameControl->SEND_Master_SendQuery("", 1);
  g_pGameControl->SEND_Gift_Receiver(1, "to", "note");
  g_pGameControl->SEND_Gift_Receiver(1, "to", "");
  g_pGameControl->SEND_Gift_Receiver(2, "to", "note");
  g_pGameControl->SEND_Engage_Oper(3, 1, "e", 1);
  g_pGameControl->SEND_Engage_Oper(3, 5, "e", 1);
  EXPECT_EQ(TakeRequests(),
            (std::vector<std::string>{
                Message(64, std::string("\x00Me\x00\x04hi\x00", 8)), Message(66, "Ann"), Message(67, "Bob"),
                Message(70, "G1"), Message(71, "G1"), Message(72, "G1/G2"), Message(73, "Ann/G1/G2"),
                Message(1093, "", 1, 2, 3, 4), Message(1095, "d", 9, 6, 5, 7), Message(1098, "t", 2, 4, 3),
                Message(2016, "q", 5, 6, 7), Message(2018, "who", 0, 2, 1),
                Message(1430, std::string("to\0note", 7), 0, 1), Message(1430, "to", 0, 1), Message(1430, "", 0, 2),
                Message(292, "e", 3, 1), Message(292, "", 3, 5)}));
  GetProtocolServices().keboLoggedIn = [] { return true; };
  g_pGameControl->SEND_Add_Frined_Team("G3");
  g_pGameControl->SEND_Ren_Frined_Team("G3", "G4");
  g_pGameControl->SEND_ReTeam_Friend("Ann", "G1", "G2");
  EXPECT_TRUE(TakeRequests().empty()) << "the logged-in messenger edits the groups";
  EXPECT_TRUE(Called("keboOpFriendGroup(1,G3,)"));
  EXPECT_TRUE(Called("keboOpFriendGroup(3,G3,G4)"));
}

TEST_F(FriendMsgs, ChatAndBlockListsSendGameOnlyNames) {
  CNameHistory& chat = g_pSelfData->m_nameHistories[0];
  chat.PushName("Ann", 0, 0, 0);
  chat.PushName("Kept", 0, 0, CNameHistory::kKeepFlag);
  chat.PushName("Bob", 0, 0, 0);
  chat.PushName("Messenger", 5, 0, 0);
  g_pGameControl->SEND_Chat_List();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Message(75, "Ann/Bob/")});
  EXPECT_EQ(chat.GetCount(), 0);
  chat.PushName("Only", 9, 0, 0);
  g_pGameControl->SEND_Chat_List();
  EXPECT_TRUE(TakeRequests().empty()) << "names with messenger ids only: nothing sent";
  EXPECT_EQ(chat.GetCount(), 0) << "the history is cleared in any case";
  g_pSelfData->m_blockList.PushName("Eve", 0, 0, 0);
  g_pSelfData->m_blockList.PushName("Fay", 0, 0, 0);
  g_pGameControl->SEND_Block_List();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Message(76, "Eve/Fay")});
}

}  // namespace
