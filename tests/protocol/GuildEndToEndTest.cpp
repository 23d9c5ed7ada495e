// The guild against the scripted game server: the whole picture (information, two groups of
// five members, other information, own skills, applicants) and its changes reach the model and
// the chat list; the guild windows, the blessing form, the gift form and the server lists open
// from their messages, and every request they send reaches the server byte for byte.
#include <cstring>
#include <string>
#include <vector>

#include "items/CtrlGoodIcon.h"
#include "net/Tlv.h"
#include "social/FestivalForms.h"
#include "social/GuildFunWnds.h"
#include "social/GuildListWnds.h"
#include "social/GuildMgr.h"
#include "social/ServerListWnds.h"
#include "social/ServerLists.h"
#include "support/GuildSteps.h"
#include "support/KitScreenFixture.h"
#include "support/ProtocolFixture.h"
#include "support/WireBytes.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"

using namespace testserver;

namespace {

using guildsteps::GuildExpect;
using guildsteps::Head;
using guildsteps::Tlvs;
using wirebytes::Bytes;

// Value-initialising the record leaves the fields not set here at zero, so the bytes sent depend
// only on the two arguments. The level is also stored as the weekly figure.
std::string Member(bool online, int level) {
  GuildMemberData data{};
  data.flags = online ? 2 : 0;
  data.level = static_cast<BYTE>(level);
  data.weekly = static_cast<WORD>(level);
  return Bytes(data);
}

// Builds a step that the server sends to the client. GuildExpect is its counterpart for the other
// direction, where the script waits for a request.
Step GuildSend(WORD subType, std::string body, WORD p2 = 0, WORD p3 = 0) {
  return SendMessage(Head(CGuildMgr::kMsgId, subType, p2, p3), std::move(body));
}

// The NUL lies inside the string, so the result must stay a std::string; going through a C string
// would drop everything after the first name.
std::string Nul(const std::string& a, const std::string& b) { return a + '\0' + b; }

// Five fields, each closed by its own NUL, so rows can be joined with plain +. The last one, "2",
// is what the window later shows as the row's level.
std::string ListRow(const std::string& name, const std::string& leader) {
  return name + '\0' + leader + '\0' + "3" + '\0' + "40" + '\0' + "2" + '\0';
}

// Entry 16 holds a zero byte, so its length is given explicitly; without it the literal would end
// after one byte. The gift answer must carry the same two bytes back.
std::string GiftBox() {
  return Tlvs({{1, "送礼"}, {2, "写点什么"}, {3, "节日快乐"}, {16, std::string("\x07\x00", 2)}});
}

// Tests here drive both ends: the script speaks for the server, while Press and Type act on the
// client's controls through the kit screen.
class GuildEndToEnd : public KitScreenFixture<ProtocolTest> {
 protected:
  void SetUp() override {
    KitScreenFixture::SetUp();
    // The list manager is a global, so rows left by an earlier test would otherwise still be there
    // when the engagement book is checked.
    g_WeddingListMgr.Clear();
    // The own name has to match the "Hero" of the scripted member list, since the test expects
    // that entry's new title on ownMember.
    std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Hero");
  }
  void Press(CControl* button) { screen_->ClickOn(button); }
  // Feeds the text byte by byte, as key input arrives. The cast to BYTE keeps the bytes of a
  // multibyte character from turning negative.
  static void Type(CControl* edit, const std::string& text) {
    edit->SetFocus();
    for (const char c : text) edit->OnChar(static_cast<BYTE>(c));
  }
  std::size_t Received() const { return server_->Received().size(); }
  CGuildMgr& Guild() { return g_pSelfData->m_guildMgr; }
};

TEST_F(GuildEndToEnd, AWholeGuildPictureItsChangesAndTheWindowsRequests) {
  GuildInfoBlock block{};
  block.bytes[15] = 9;  // magic-core stock
  block.bytes[19] = 50;  // maximum members
  const std::string offer = "offer-token";
  // The steps run in order, so a message placed after an expected request is sent only once that
  // request has arrived. The client actions below must therefore follow the same sequence. Five
  // members arrive in two groups, then Ann changes level and group, Hero becomes a vice leader,
  // Vice1 steps down and Agent goes.
  const Script script = {
      Accept(),
      ExpectConnect("**acc/Hero/12/20031111/0"),
      GuildSend(200, Tlvs({{1, "Lead"}, {2, "Agent"}, {3, Nul("Vice1", "Vice2")}, {12, "Rose"}, {5, "Be kind"},
                           {9, Bytes(block)}, {29, "\x01\x03"}})),
      GuildSend(201, Tlvs({{6, "Hunters"}, {7, "Hero"}, {8, Member(true, 30)}, {7, "Ann"}, {8, Member(false, 20)},
                           {6, "<XXX>"}, {7, "Lead"}, {8, Member(true, 70)}, {7, "Agent"}, {8, Member(false, 50)},
                           {7, "Vice1"}, {8, Member(true, 40)}})),
      GuildSend(211, Tlvs({{25, Nul("Ally", "")}})),
      GuildSend(212, "\x01\x02"),
      GuildSend(202, Tlvs({{10, "Pete"}})),
      GuildSend(313, "Ann", 1),
      GuildSend(314, "Ann", 0, 25),
      GuildSend(306, Nul("Ann", "<XXX>")),
      GuildSend(310, Nul("Hero", "Vice")),
      GuildSend(311, "Vice1"),
      GuildSend(302, "Agent"),
      GuildExpect(109, "Hero"),
      // The guild list: page 0 asked, answered, then an application to its second row.
      GuildExpect(115, "", 0, 0),
      GuildSend(205, ListRow("Rose", "Lead") + ListRow("Oak", "Olga"), 0, 2),
      GuildExpect(109, Nul("Olga", "hi")),
      // A contribution of five of the bag's cores.
      GuildExpect(121, "", 5),
      // The blessing offer and its answer; the gift box and its answer.
      SendMessage(Head(2068, 0, 200, 0, 42), offer),
      Expect(2068, Tlvs({{0, offer}, {1, "Amy"}, {2, "cheers"}})),
      SendMessage(Head(4627, 105), GiftBox()),
      Expect(26770, Tlvs({{7, "thanks"}, {16, std::string("\x07\x00", 2)}})),
      // The engagement book and a common list.
      SendMessage(Head(292, 256)),
      SendMessage(Head(292, 257), Tlvs({{0, "5-1"}, {1, "Bo"}, {2, "Cy"}})),
      SendMessage(Head(292, 258), "notice"),
      SendMessage(Head(1424, 0), Tlvs({{1000, "Top"}, {1001, "Name"}, {1002, "Zed"}})),
      WaitClose(),
  };
  // Account, character and ticket make up the connect string the script expects,
  // "**acc/Hero/12/...", so they are set before Connect.
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetCharName("Hero");
  g_pGameData->SetLoginTicket(12);
  StartServer(script);
  EnterGameStage();
  g_pGameNet->Connect(0, false);

  // The picture brings five members and the removal of Agent, the last of the pushed changes,
  // leaves four. Waiting for that count means the earlier changes have been applied too.
  ASSERT_TRUE(Pump([&] { return Guild().memberCount == 4; })) << ServerErrors();
  ASSERT_EQ(Guild().groups.size(), 2u);
  // The server sent "Hunters" first, so the model does not keep the order of arrival.
  EXPECT_EQ(Guild().groups[0].name, "<XXX>");
  std::vector<std::pair<int, std::string>> officers;
  for (const auto& [key, member] : Guild().groups[0].members) officers.emplace_back(key, member.name);
  // The key orders the members. Ann at level 25 has 595 and Vice1 at level 40 has 580: 15 levels
  // more give a key 15 lower, so the higher level comes first. Lead and Hero, holding offices,
  // stand before both.
  EXPECT_EQ(officers, (std::vector<std::pair<int, std::string>>{{10, "Lead"}, {120, "Hero"}, {580, "Vice1"}, {595, "Ann"}}));
  // Ann was moved and Hero promoted out of this group. It stays in the list although nobody is
  // left in it.
  EXPECT_TRUE(Guild().groups[1].members.empty());
  std::vector<std::string> chat;
  for (const GuildMember& member : Guild().chatList) chat.push_back(member.name);
  // Agent is still here, although he has left the groups: the removal does not touch this list.
  EXPECT_EQ(chat, (std::vector<std::string>{"Lead", "Agent", "Vice1", "Hero", "Ann"})) << "the chat list of the picture";
  // Vice1 and Vice2 held slots 0 and 1 when Hero was appointed, so Hero took slot 2. Vice1's later
  // departure empties slot 0 without moving the others up.
  EXPECT_EQ(Guild().viceLeaders[0], "");
  EXPECT_EQ(Guild().viceLeaders[2], "Hero");
  EXPECT_EQ(Guild().ownMember.title, "Vice");
  // The body was "Ally", a NUL and nothing more; the empty piece after the NUL must not become a
  // second guild.
  EXPECT_EQ(Guild().friendlyGuilds, std::vector<std::string>{"Ally"});
  EXPECT_EQ(Guild().ownSkills.at(1), 2);
  ASSERT_EQ(Guild().proposers.size(), 1u);
  EXPECT_EQ(Guild().GetCoreStock(), 9);

  // The guild main window shows the model; a vice leader cannot change the notice.
  root_->Msg(CGuildFunWnd::kId, 2, 0);
  CGuildFunWnd* main = WaitFor<CGuildFunWnd>();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(std::string(main->GetNoticeEdit()->GetText()), "Be kind");
  EXPECT_FALSE(main->GetNoticeButton()->IsVisible());

  // The public guild list, from the guild menu's entry.
  root_->Msg(CGuildEditWndS::kId, 2, 0);
  CGuildEditWndS* list = WaitFor<CGuildEditWndS>();
  ASSERT_NE(list, nullptr);
  // The rows come with the server's answer, so clicking before they are in would find no row to
  // select.
  ASSERT_TRUE(Pump([&] { return list->GetRowsShown() == 2 && list->GetRowsSeen()[1].level == 2; })) << ServerErrors();
  // Thirty pixels below the top of the list falls in the second row, which is index 1: the guild
  // Oak, led by Olga.
  screen_->ClickIn(list, 60, CGuildEditWndS::kListY + 26 + 4);
  ASSERT_EQ(list->GetSelectedRow(), 1);
  Press(list->GetActionButton(0));
  CGuildInputWnd* apply = WaitFor<CGuildInputWnd>();
  ASSERT_NE(apply, nullptr);
  // The request names the leader of the selected row, not the guild: "Olga", a NUL, then the
  // reason "hi".
  Type(apply->GetReasonEdit(), "hi");
  Press(apply->GetOkButton());

  // Cores: the first bag stack holds 12.
  CGoodRecord& cores = CCtrlGoodIcon::FindPackHead(47)[3];
  // The stack is filled in before the cores window opens. The maximum of 12 checked below comes
  // from this bag stack, not from the guild's own stock of 9.
  cores.SetId(880);
  cores.SetStdMode(CGuildMCrystalWnd::kCoreStdMode);
  cores.SetShape(CGuildMCrystalWnd::kCoreShape);
  cores.SetCount(12);
  Press(main->GetCoresButton());
  CGuildMCrystalWnd* crystal = WaitFor<CGuildMCrystalWnd>();
  ASSERT_NE(crystal, nullptr);
  Press(crystal->GetContributeButton());
  CGuildSetMCNum* number = WaitFor<CGuildSetMCNum>();
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetMaximum(), 12);
  // The number travels in the header of request 121, whose body is empty.
  number->GetNumberEdit()->SetText("5");
  Press(number->GetOkButton());

  // No button opens this form. Message 2068 does, and the script sends it only after the
  // contribution of five has arrived.
  CBlessBulletinWnd* bless = WaitFor<CBlessBulletinWnd>();
  ASSERT_NE(bless, nullptr);
  EXPECT_EQ(CBlessBulletinWnd::GetContentLimit(), 147);
  Type(bless->GetRecipientEdit(), "Amy");
  Type(bless->GetContentEdit(), "cheers");
  // The answer returns the offer's token unchanged as entry 0, followed by the recipient and the
  // text.
  Press(bless->GetOkButton());

  CValentineDaySendWnd* gift = WaitFor<CValentineDaySendWnd>();
  ASSERT_NE(gift, nullptr);
  Type(gift->GetMessageEdit(), "thanks");
  Press(gift->GetOkButton());

  CWeddingListWnd* book = WaitFor<CWeddingListWnd>();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->GetPageCount(), 1);
  // The row was sent as "5-1", "Bo", "Cy", so the third entry is the woman's name.
  EXPECT_EQ(g_WeddingListMgr.GetRows().at(0).woman, "Cy");
  CCommonListWnd* common = WaitFor<CCommonListWnd>();
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(g_CommonListMgr.GetTitle(), "Top");

  // The script ends with WaitClose, so the server cannot finish until the client closes the
  // connection.
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000)) << ServerErrors();
  // A request that differs from its expected bytes shows up here, so this check covers the
  // requests made above.
  EXPECT_EQ(ServerErrors(), "");
}

}  // namespace
