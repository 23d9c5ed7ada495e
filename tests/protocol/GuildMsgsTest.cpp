// The guild family: refusals as alerts, the guild page, its teams, the guild list and the rank
// list, and the guild requests byte for byte.
#include <cstring>
#include <string>

#include "core/TextFields.h"
#include "net/Tlv.h"
#include "social/GuildMgr.h"
#include "support/SocialMsgFixture.h"

namespace {

// The guild page and its teams land in g_pGameData's guild data, which Guild() returns. The tenet
// goes to the guild manager of g_pSelfData instead, so that test reads it directly.
class GuildMsgs : public SocialMsgTest {
 protected:
  CGuildData& Guild() { return g_pGameData->m_guildData; }
  // A missing team gives an empty list, so a comparison fails instead of dereferencing null. It
  // also makes a missing team look like an empty one, which is why the test for "Z" checks the
  // pointer itself.
  static std::vector<std::string> Members(const GuildTeam* team) { return team ? team->members : std::vector<std::string>{}; }
};

// The function returns the text before the separator and removes both from its argument. Without a
// separator it takes the whole rest. An empty result can mean an empty field or the end of the
// text, so a caller has to look at what remains to tell them apart.
TEST(ParseSubString, CutsOnePieceOffTheFront) {
  // The literals are split because b and c are hex digits: written as one literal, "\x0Cb" would
  // be read as a single longer escape.
  std::string text = "a\x0C" "b\x0C" "c";
  EXPECT_EQ(ParseSubString(text, '\x0C'), "a");
  EXPECT_EQ(text, "b\x0C" "c");
  EXPECT_EQ(ParseSubString(text, '\x0C'), "b");
  EXPECT_EQ(ParseSubString(text, '\x0C'), "c");
  EXPECT_EQ(text, "");
  std::string leading = "\x0Dx";
  EXPECT_EQ(ParseSubString(leading, '\x0D'), "");
  EXPECT_EQ(leading, "x");
  std::string empty;
  EXPECT_EQ(ParseSubString(empty, '\x0D'), "");
  EXPECT_EQ(empty, "");
}

TEST_F(GuildMsgs, RefusalsShowTheirTexts) {
  struct Case {
    WORD id;
    std::int32_t reason;
    const char* text;  // null: no alert
  };
  // Some ids have a text of their own for certain reasons and a general one for others: 769 with 5
  // names the limit on allied guilds, with 9 it only reports failure.
  const Case cases[] = {
      {763, -6, "旅团已经存在！"},       {763, -9, "未知错误！"},
      {758, -2, "申请加入的会员没有与会长面对面！"}, {758, 3, "对方不允许加入旅团！"},
      {760, 2, "不是本旅团成员！"},      {760, 1, nullptr},
      {761, 0, nullptr},                 {761, -4, "一个旅团只能有两个掌门人！"},
      {761, -3, "编辑封号失败！"},       {769, 5, "联盟旅团个数已经达到上限"},
      {769, 9, "联盟失败！"},            {762, 0, "建立旅团成功！"},
      {768, 0, "结盟成功。"},            {770, 0, "联盟取消。"},
      {771, 0, "取消联盟失败！"},
  };
  for (const Case& c : cases) {
    Handle(Message(c.id, "", c.reason));
    // Taking the texts also empties the store, so each case sees only its own alert.
    const std::vector<std::string> texts = TakeAlertTexts();
    if (c.text == nullptr) {
      EXPECT_TRUE(texts.empty()) << c.id << " " << c.reason;
    } else {
      EXPECT_EQ(texts, std::vector<std::string>{c.text}) << c.id << " " << c.reason;
    }
  }
  Handle(Message(767, "war!"));
  EXPECT_EQ(TakeAlertTexts(), std::vector<std::string>{"war!"});
  Handle(Message(759));
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Message(1037)}) << "the member list is asked again";
  Handle(Message(883, "abc", 0, 307));  // the guild's tenet, read from the whole message
  EXPECT_EQ(g_pSelfData->m_guildMgr.tenet, "abc");
}

TEST_F(GuildMsgs, TheGuildPageFillsTheGuildData) {
  // \x0D separates the fields and \x0C the entries within one. In order: guild name, header name,
  // flag, standing, notice, teams and two further lists.
  const std::string page = std::string("Rose\x0D") + "Ann\x0D" "1\x0D" "7\x0D" "n1\x0C" "n2\x0D" "T1\x0C" "T2\x0D" "x\x0C" "y\x0D" "p\x0C" "q";
  Handle(Message(753, page));
  EXPECT_EQ(Guild().m_strGuildName, "Rose");
  EXPECT_EQ(Guild().m_strHeaderName, "Ann");
  EXPECT_TRUE(Guild().m_bFlag);
  EXPECT_EQ(Guild().m_nStanding, 7);
  // The two notice lines are framed by a heading with a blank line after it and another blank line
  // at the end, which makes five.
  EXPECT_EQ(Guild().m_bulletin, (std::vector<std::string>{"旅团公告", " ", "n1", "n2", " "}));
  ASSERT_EQ(Guild().m_teams.size(), 2u);
  EXPECT_EQ(Guild().m_teams[1].name, "T2");
  // The lists are not stored in the order they arrive: the first goes to index 2, the second to
  // index 1.
  EXPECT_EQ(Guild().m_lists[2], (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(Guild().m_lists[1], (std::vector<std::string>{"p", "q"}));
  // Five bulletin lines and two list entries make seven.
  EXPECT_EQ(Guild().m_lists[0].size(), 7u) << "the notice lines, then the second list";
  EXPECT_EQ(CommandIds(), (std::vector<int>{789, 788, 3585}));

  commands_.clear();
  // This page stops after the standing; the fields that follow are simply absent. The "0" must
  // also clear the flag that the previous page set.
  Handle(Message(753, "Rose\x0D" "Ann\x0D" "0\x0D" "-1\x0D"));
  EXPECT_EQ(CommandIds(), std::vector<int>{789}) << "standing -1 shows no page";
  EXPECT_FALSE(Guild().m_bFlag);
}

TEST_F(GuildMsgs, TeamRepliesEditTheTeams) {
  // The doubled \x0D is an empty notice field, which keeps the teams in their place. The standing
  // of -1 does not stop them from being stored.
  Handle(Message(753, "G\x0D" "L\x0D" "0\x0D" "-1\x0D\x0D" "A\x0C" "B"));
  Handle(Message(756, "A\x0D" "m1\x0C" "m2"));
  EXPECT_EQ(Members(Guild().FindTeam("A")), (std::vector<std::string>{"m1", "m2"}));
  Handle(Message(756, "Z\x0D" "m9"));
  EXPECT_EQ(Guild().FindTeam("Z"), nullptr) << "no such team: nothing";
  // With 0 the member is moved, not copied: m1 leaves A and joins B, so A keeps only m2.
  Handle(Message(717, "B\x0D" "m1", 0));
  EXPECT_EQ(Members(Guild().FindTeam("A")), std::vector<std::string>{"m2"});
  EXPECT_EQ(Members(Guild().FindTeam("B")), std::vector<std::string>{"m1"});
  Handle(Message(717, "A\x0D" "m1", 1));
  EXPECT_EQ(Members(Guild().FindTeam("B")), std::vector<std::string>{"m1"}) << "+0 = 1 changes no team";
  // The reason picks the edit. From A, B: 1 appends C, 2 removes A, 3 renames B to B2, and 4
  // leaves the names and their order as they are, giving B2, C.
  Handle(Message(764, "C", 1));
  Handle(Message(764, "A", 2));
  Handle(Message(764, "B\x0D" "B2", 3));
  Handle(Message(764, "C", 4));
  ASSERT_EQ(Guild().m_teams.size(), 2u);
  EXPECT_EQ(Guild().m_teams[0].name, "B2");
  EXPECT_EQ(Guild().m_teams[1].name, "C");
}

TEST_F(GuildMsgs, GuildListTakesTenCompleteRecords) {
  std::string body;
  // Twelve complete records are two more than the list accepts. They are numbered from 0, so the
  // last one kept is number 9.
  for (int i = 0; i < 12; ++i) body += "g" + std::to_string(i) + "/l/" + std::to_string(i) + "/";
  Handle(Message(714, body, 0, 0, 5, 6));
  const CGuildListMgr& list = g_pClientData->m_guildListMgr;
  EXPECT_EQ(list.GetCount(), 10);
  EXPECT_EQ(g_pClientData->m_guildListMgr.GetEntry(9)->GetNumber(), 9);
  EXPECT_EQ(list.GetValue(0), 5);
  EXPECT_EQ(list.GetValue(1), 6);
  // The second record has "x1" where a number belongs. Reading stops there, so the valid e/f/2
  // behind it is not taken either. The single entry left also shows that a new message replaces
  // the ten old ones.
  Handle(Message(714, "a/b/1/c/d/x1/e/f/2/"));
  EXPECT_EQ(list.GetCount(), 1) << "a malformed record ends the list";
  EXPECT_EQ(g_pClientData->m_guildListMgr.GetEntry(0)->GetHeaderName(), "b");
}

TEST_F(GuildMsgs, RankListReadsTlvRowsAndCutsTexts) {
  // The inner items share tag 0, so only their order tells guild, leader and the three numbers
  // apart. The outer item with tag 1 wraps them into one record.
  const auto row = [](const std::string& guild, const std::string& leader, std::int32_t a, std::int32_t b, std::int32_t c) {
    std::string items;
    TlvAppend(items, 0, guild.data(), guild.size());
    TlvAppend(items, 0, leader.data(), leader.size());
    for (std::int32_t v : {a, b, c}) TlvAppend(items, 0, &v, sizeof v);
    std::string record;
    return TlvAppend(record, 1, items.data(), items.size());
  };
  // Fourteen single bytes leave room for one more, and the last character needs at least two. It
  // is dropped whole instead of being cut in half.
  const std::string longName = std::string(14, 'n') + "中";
  std::string body = row("Rose", "Ann", 3, 40, 50) + row(longName, "Bob", 1, 2, 3);
  // The record header claims 0x30, that is 48 bytes, but only the five of "short" follow. The
  // explicit length of 4 keeps the header's zero bytes in the string.
  body += std::string("\x01\x00\x30\x00", 4) + "short";
  Handle(Message(1305, body, 0, 1, 0));
  const std::vector<GuildRankEntry>& ranks = g_pGameData->m_guildRanks;
  ASSERT_EQ(ranks.size(), 2u) << "a record running past the body is not read";
  EXPECT_STREQ(ranks[0].guildName, "Rose");
  EXPECT_EQ(ranks[0].members, 40);
  EXPECT_EQ(std::string(ranks[1].guildName), std::string(14, 'n')) << "cut to 15 bytes on a character boundary";
  ASSERT_NE(FindCommand(4451), nullptr);
  EXPECT_EQ(FindCommand(4451)->word, 2u);
  // The first message already left a 4451, so the commands are cleared before checking that the
  // next message adds none.
  commands_.clear();
  Handle(Message(1305, body, 0, 2, 0));
  EXPECT_EQ(FindCommand(4451), nullptr) << "+6 other than 1: nothing";
}

TEST_F(GuildMsgs, RequestsGoOutByteForByte) {
  // Of the caller's header only the last three values, 104, 2 and 3, reach the wire. The leading
  // 99 and 1 do not: the request goes out with 0 and its own id, 883.
  MsgHeader caller{99, 1, 104, 2, 3};
  g_pGameControl->SEND_Guild(caller, "xy", 2);
  g_pGameControl->SEND_Guild_Add_Member("Ann");
  // A name of nothing but spaces sends no request, and neither does the empty batch below, so nine
  // calls give seven messages.
  g_pGameControl->SEND_Guild_Add_Member("   ");
  g_pGameControl->SEND_Guild_Delete_Member("Bob");
  g_pGameControl->SEND_Guild_Batch_Add_Member("A/B", 3);
  g_pGameControl->SEND_Guild_Batch_Add_Member("", 3);
  g_pGameControl->SEND_Guild_Detect(9, "Eve");
  g_pGameControl->SEND_Guild_Ally("@联盟");
  g_pGameControl->SEND_ASSNRANK_Info(4);
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{
                                Message(883, "xy", 0, 104, 2, 3), Message(1038, "Ann"), Message(1039, "Bob"),
                                Message(2064, "A/B", 0, 3), Message(2320, "Eve", 0, 0, 0, 9),
                                Message(3030, "@联盟"), Message(1305, "", 0, 4)}));
}

}  // namespace
