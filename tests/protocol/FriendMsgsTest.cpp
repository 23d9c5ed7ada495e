// The friend family: friend and relation lists, notices, edits, name cards, chat-name and block
// lists, leave words, the partner and engagement operations, and the friend requests.
#include <cstring>
#include <string>

#include "gamedata/NameGroup.h"
#include "social/KeboVorel.h"
#include "social/LoverData.h"
#include "social/PlayerSearchMgr.h"
#include "social/ServerLists.h"
#include "social/VoteResult.h"
#include "support/SocialMsgFixture.h"

namespace {

// Feeds friend, relation, partner, vote and wedding messages to the client and checks the stores
// they land in, then calls the SEND functions and compares the bytes that go out. The incoming
// tests hand Handle a message built in memory and read the result from global managers, recorded
// window commands, alerts or chat lines. Those managers are shared state, so tests clear them or
// seed them with old entries that prove a replacement. TakeLines and TakeRequests also empty what
// they return, so where they are called decides which calls a check covers.
class FriendMsgs : public SocialMsgTest {
 protected:
  // Slot 1 holds the relations and slot 0 the player's own friend groups; both have the same type,
  // so a swapped index would compile and check the wrong list.
  CNameGroup& Relations() { return g_pClientData->m_nameGroups[1]; }
  CNameGroup& Friends() { return g_pClientData->m_nameGroups[0]; }
  // False both for a friend who is offline and for a name not in the list; telling the two apart
  // takes a separate FindGameFriend.
  static bool GameFriendOnline(const char* name) {
    const NameMember* member = g_KeboVorel.FindGameFriend(name);
    return member != nullptr && (member->flags & CNameBase::kOnline) != 0;
  }
  // A record of indexed fields: {16-bit index, 16-bit length, value}.
  static std::string Item(WORD index, const std::string& value) { return testserver::TlvItem(index, value); }
  // The value's four bytes as they lie in memory; the explicit length keeps a number such as 7
  // from ending at its first zero byte.
  static std::string Number(std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), sizeof value); }
};

TEST_F(FriendMsgs, GroupedAndPlainFriendLists) {
  // A group from before, so that the count of 2 below also proves that a grouped list replaces the
  // old one.
  Relations().AddTeam()->SetName("old");
  // Each group is its name, a member count and that many names: Masters, 2, Ann, Bob, then Pupils,
  // 1, Cid. The x after Broken is no number, so neither Broken nor Dan is taken. The 1 at +6 picks
  // the grouped form; 0 there picks the plain list.
  Handle(Message(449, "Masters/2/Ann/Bob/Pupils/1/Cid/Broken/x/Dan/", 0, 1));
  ASSERT_EQ(Relations().GetTeamCount(), 2) << "the malformed record ends the list, what was read stays";
  EXPECT_EQ(Relations().GetTeam(0)->GetName(), "Masters");
  EXPECT_EQ(Relations().GetTeam(0)->GetMemberCount(), 2);
  EXPECT_STREQ(Relations().GetTeam(1)->GetMemberName(0), "Cid");
  EXPECT_NE(FindCommand(791), nullptr);
  commands_.clear();
  Handle(Message(449, "Ann/Bob/Cid/", 0, 0, 2));
  ASSERT_NE(g_KeboVorel.FindGameFriend("Ann"), nullptr);
  ASSERT_NE(g_KeboVorel.FindGameFriend("Bob"), nullptr);
  EXPECT_FALSE(GameFriendOnline("Ann")) << "a listed in-server friend starts offline";
  EXPECT_EQ(g_KeboVorel.FindGameFriend("Cid"), nullptr) << "the list holds as many names as its header says";
  EXPECT_EQ(CommandIds(), std::vector<int>{791}) << "the panels refresh once, after the last name";
  // A single addition makes the same choice at +6: with 1 the text is group and name, and the
  // group is created if it does not exist yet; with 0 it is the name alone.
  Handle(Message(450, "Lovers/Eve/", 0, 1));
  CNameBase* lovers = Relations().FindTeam("Lovers");
  ASSERT_NE(lovers, nullptr);
  EXPECT_EQ(lovers->GetMemberFlags(lovers->FindMember("Eve", nullptr, 0, 0)), 1u);
  Handle(Message(450, "Fay/", 0, 0));
  EXPECT_TRUE(GameFriendOnline("Fay")) << "a friend just added is online";
  Handle(Message(451, "Fay"));
  EXPECT_EQ(g_KeboVorel.FindGameFriend("Fay"), nullptr);
}

// The cases share one set of stores and run in order, so each starts from what the last one left:
// Ann's flags go 1, 0, 1, 0 through the first four. Moving a case changes what the later ones
// prove.
TEST_F(FriendMsgs, NoticesByRelationAndState) {
  CNameBase* masters = Relations().AddTeam();
  masters->SetName("Masters");
  masters->AddMemberName("Ann", nullptr, 0, 0, 0, CNameBase::kGroupOrder);
  // Bob starts in a state other than online and Same is online already, which is why state 1
  // prints a line for Bob and none for Same.
  g_KeboVorel.AddGameFriend("Bob", CKeboVorel::kOnlineState + 1, 0);
  g_KeboVorel.AddGameFriend("Same", CKeboVorel::kOnlineState, 0);
  struct Case {
    int state;
    int relation;
    const char* name;
    DWORD flags;       // Ann's flags after it (relation cases)
    const char* line;  // null: no line
  };
  // States 1 and 0 can print a line, while 3 and 2 change the flag silently. Relations 1 and 2
  // pick the master and pupil wording; 9 falls back to the friend wording, yet still marks Ann in
  // her relation group.
  const Case cases[] = {
      {1, 1, "Ann", 1, "你的师父[Ann]上线了"}, {0, 2, "Ann", 0, "你的徒弟[Ann]下线了"},
      {3, 3, "Ann", 1, nullptr},                {2, 1, "Ann", 0, nullptr},
      {1, 1, "Zed", 0, nullptr},                {1, 0, "Bob", 0, "你的好友[Bob]上线了"},
      {1, 0, "Same", 0, nullptr},               {3, 0, "Bob", 0, nullptr},
      {2, 0, "Bob", 0, nullptr},                {1, 0, "Eve", 0, nullptr},
      {1, 9, "Ann", 1, "你的好友[Ann]上线了"},
  };
  for (const Case& c : cases) {
    Handle(Message(453, c.name, c.state, static_cast<WORD>(c.relation)));
    // Taken in every round, or a line of one case would be counted in the next.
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
  EXPECT_FALSE(GameFriendOnline("Bob"));
  EXPECT_TRUE(GameFriendOnline("Same")) << "a notice that changes nothing keeps the state";
  EXPECT_EQ(g_KeboVorel.FindGameFriend("Eve"), nullptr) << "a stranger's notice adds nobody";
  // Bob is offline at this point, so state 3 has something to change; in the table he was already
  // online when it came.
  Handle(Message(453, "Bob", 3, 0));
  EXPECT_TRUE(GameFriendOnline("Bob")) << "state 3 is online";
  Handle(Message(453, "Bob", 2, 0));
  EXPECT_FALSE(GameFriendOnline("Bob")) << "state 2 is offline";
}

TEST_F(FriendMsgs, ErrorsEditsGroupChangesAndCards) {
  Handle(Message(452, "Ann", 2));
  Handle(Message(452, "Ann", 1));
  Handle(Message(452, "Ann", 11));
  Handle(Message(452, "Ann", 0));
  // Taken once after all four codes, so the order of the alerts is checked along with their texts.
  EXPECT_EQ(TakeAlertTexts(),
            (std::vector<std::string>{"Ann不存在或不在线。", "很抱歉，你的好友数量已满，无法通过验证。", ""}));

  // The operation stands at +8: 1 adds a group, 3 renames the first name to the second, 2 removes.
  // Work becomes Job and Home goes, which leaves one group.
  Handle(Message(455, "Work/", 0, 0, 1));
  Handle(Message(455, "Home/", 0, 0, 1));
  Handle(Message(455, "Work/Job/", 0, 0, 3));
  Handle(Message(455, "Home/", 0, 0, 2));
  // 1024 letters, the slash and the 12-byte header make 1037 bytes, one above 1036, and no group
  // is added.
  Handle(Message(455, std::string(1036 - 12, 'x') + "/", 0, 0, 1));
  ASSERT_EQ(Friends().GetTeamCount(), 1);
  EXPECT_EQ(Friends().GetTeam(0)->GetName(), "Job");
  CNameBase* old = Friends().AddTeam();
  old->SetName("Old");
  old->AddMemberName("Ann", nullptr, 0, 0, 1, CNameBase::kGroupOrder);
  // The text names the member, the group left and the group joined.
  Handle(Message(458, "Ann/Old/Job/"));
  EXPECT_EQ(Friends().FindTeam("Old")->FindMember("Ann", nullptr, 0, 0), -1);
  EXPECT_EQ(Friends().FindTeam("Job")->GetMemberFlags(0), 1u) << "the flags move with the member";
  Handle(Message(458, "Ann/Job/Old/", 0, 1));
  EXPECT_EQ(Friends().FindTeam("Old")->FindMember("Ann", nullptr, 0, 0), -1) << "+6 not 0 is ignored";

  std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Me");
  // Each entry is an index byte and a text closed by a zero; the length is given because those
  // zeros would end a plain literal. The literals are split after \x05 and \x03, since the c that
  // follows would be read as one more hex digit.
  Handle(Message(459, std::string("\x00Me\x00\x05" "city\x00\x10skip\x00\x03" "cut", 20)));
  const CNameCard& card = g_pClientData->m_nameCard;
  EXPECT_EQ(card.GetField(0), "Me");
  EXPECT_EQ(card.GetField(5), "city");
  EXPECT_EQ(card.GetField(3), "") << "an entry running past the message ends the list";
  ASSERT_NE(FindCommand(829), nullptr);
  EXPECT_EQ(FindCommand(829)->word, 3u);
  // A name that fills all 16 bytes of its field, with no zero after it, is still the own one.
  CharacterTexts& texts = g_pSelfData->m_character.m_record.texts;
  std::memcpy(texts.name, "SixteenByteName!", sizeof texts.name);
  // Text in the title keeps a zero from following the full name field by chance.
  std::strcpy(texts.title, "Title");
  commands_.clear();
  // The copy in the message does have its closing zero, 18 bytes with the index, so the two names
  // differ only in how they end.
  Handle(Message(459, std::string("\x00SixteenByteName!\x00", 18)));
  ASSERT_NE(FindCommand(829), nullptr);
  EXPECT_EQ(FindCommand(829)->word, 3u);
}

TEST_F(FriendMsgs, ChatNamesBlockListAndLeaveWords) {
  Handle(Message(460, "Ann/Bob/"));
  EXPECT_EQ(g_pSelfData->m_nameHistories[0].GetCount(), 2);
  Handle(Message(461, "Eve/"));
  EXPECT_EQ(g_pSelfData->m_blockList.FindName("Eve"), 0);
  // Numbers 0 to 20 make 21 words for a store of 20, so Ann0 drops out. The date arrives as eight
  // digits and is stored with dashes.
  for (int i = 0; i < 21; ++i) Handle(Message(38, "Ann" + std::to_string(i) + "/20261213/x/text " + std::to_string(i)));
  const auto& words = g_pGameData->m_leaveWords.Words();
  ASSERT_EQ(words.size(), 20u);
  EXPECT_EQ(words.front().sender, "Ann1") << "the 21st leave word removes the oldest";
  EXPECT_EQ(words.back().date, "2026-12-13");
  EXPECT_EQ(words.back().text, "text 20");
}

TEST_F(FriendMsgs, PartnerEngagementGiftsAndOil) {
  g_LoverDataMgr.Clear();
  // An old result is put in directly; without it, a reply that merely appended would pass the
  // check on function 3.
  const std::string stale = Item(0, "Old");
  g_PlayerSearchMgr.ParseSearchResult(reinterpret_cast<const BYTE*>(stale.data()), stale.size());
  Handle(Message(1096, Item(0, "Ann"), 0));
  Handle(Message(1096, Item(0, "Bob"), 1));
  Handle(Message(1096, Item(0, "Cid") + Item(1, "\x1e"), 3));
  Handle(Message(1096, Item(0, "Dan"), 2));
  Handle(Message(1097, Item(0, Number(7)) + Item(5, std::string("\x28\0", 2))));
  EXPECT_NE(g_LoverDataMgr.FindLover("Ann"), nullptr) << "function 0: the partner data";
  ASSERT_EQ(g_LoverDataMgr.GetSearchList(1).size(), 1u) << "function 1: the search results";
  EXPECT_EQ(g_LoverDataMgr.GetSearchList(1)[0].GetName(), "Bob");
  ASSERT_EQ(g_PlayerSearchMgr.GetResults().size(), 1u) << "function 3: the player search's reply replaces its results";
  EXPECT_EQ(*g_PlayerSearchMgr.FindField(0, 0), "Cid");
  EXPECT_EQ(g_LoverDataMgr.FindLover("Dan"), nullptr) << "function 2 is not read";
  EXPECT_NE(g_LoverDataMgr.FindTree(7), nullptr);
  g_LoverDataMgr.Clear();
  g_PlayerSearchMgr.ClearSearchData();
  // Two whole records of 156 bytes and 10 bytes over: the remainder gives no third entry. The 88
  // is kept as the NPC's id.
  Handle(Message(292, std::string(156 * 2 + 10, '\0'), 88, 129));
  EXPECT_EQ(g_pGameData->m_exchangeMenus[0].m_goodsMenu.size(), 2u);
  EXPECT_EQ(g_pGameData->m_exchangeMenus[0].GetNpcId(), 88);
  Handle(Message(292, "", 0, 128));
  EXPECT_TRUE(g_pGameData->m_exchangeMenus[0].m_goodsMenu.empty());
  // Vote 9 is there for 768 to drop; the order {1, 2} below would otherwise begin with it.
  const std::string staleVote = Item(0, Number(9));
  g_VoteMgr.ParseData(reinterpret_cast<const BYTE*>(staleVote.data()), staleVote.size());
  Handle(Message(292, Item(0, Number(1)) + Item(1, "Ann"), 0, 768));
  Handle(Message(292, Item(0, Number(2)) + Item(1, "Bob"), 0, 769));
  EXPECT_EQ(g_VoteMgr.GetOrder(), (std::vector<std::uint32_t>{1, 2})) << "768 starts the results anew, 769 adds";
  ASSERT_NE(g_VoteMgr.Find(2), nullptr);
  EXPECT_EQ(g_VoteMgr.Find(2)->name, "Bob");
  Handle(Message(292, "", 0, 770));
  EXPECT_TRUE(g_VoteMgr.GetOrder().empty());
  Handle(Message(292, "s", 0, 771));
  EXPECT_EQ(g_VoteMgr.GetTitle(), "s");
  g_VoteMgr.Clear();
  g_VoteMgr.SetTitle(nullptr, 0);
  g_WeddingListMgr.Clear();
  Handle(Message(292, testserver::TlvItem(0, "noon") + testserver::TlvItem(1, "Ann"), 0, 257));
  ASSERT_EQ(g_WeddingListMgr.GetRows().size(), 1u);
  EXPECT_EQ(g_WeddingListMgr.GetRows()[0].time, "noon");
  EXPECT_EQ(g_WeddingListMgr.GetRows()[0].man, "Ann");
  Handle(Message(292, "", 0, 256));
  EXPECT_TRUE(g_WeddingListMgr.GetRows().empty());
  commands_.clear();
  Handle(Message(292, "", 0, 130));
  Handle(Message(1429));
  // The two header words are packed into one lParam, +6 in the low half and +8 in the high: 2 and
  // 1 give 0x00010002.
  Handle(Message(1732, "", 0, 0x0002, 0x0001));
  EXPECT_EQ(CommandIds(), (std::vector<int>{781, 919, 4406}));
  EXPECT_EQ(commands_[2].word, 7u);
  EXPECT_EQ(commands_[2].lParam, 0x00010002);
}

// Of 21 calls, 17 send: a blank friend name, a blank new group name, an empty target group and an
// empty query text give no message. The list is compared whole, so a refused call that did send
// would show up as an extra entry.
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
  // Double words go out low half first: 0x00050006 becomes 6 at +6 and 5 at +8, and the 7 follows
  // at +10. The tree operation and SEND_Master_SendQuery split theirs the same way.
  const DWORD head[2] = {0x00050006, 7};
  g_pGameControl->SEND_Lover_Function(9, head, "d", 1);
  g_pGameControl->SEND_TreeOperation(2, 0x00030004, "t", 1);
  g_pGameControl->SEND_Master_QueryInfo("q", 1, 5, 6, 7);
  g_pGameControl->SEND_Master_SendQuery("who", 0x00010002);
  g_pGameControl->SEND_Master_SendQuery("", 1);
  // Kind 1 sends receiver and note with a zero between them, or the receiver alone when the note
  // is empty; kind 2 sends neither text. Engage operation 5 likewise leaves out the text it is
  // given.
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
}

// Only entries with messenger id 0 and no keep flag are sent, but the whole history is emptied
// afterwards, so Kept is dropped without having been sent.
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
  // Slashes stand only between the names here, whereas the chat list closes each name with one.
  g_pGameControl->SEND_Block_List();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Message(76, "Eve/Fay")});
}

}  // namespace
