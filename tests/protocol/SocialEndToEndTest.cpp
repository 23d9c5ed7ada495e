// Chat, server boxes, guild, team, friend and quest traffic against the scripted game server
// (tools/testserver/scripts/social.script): every line reaches the chat with its exact words,
// the server's boxes open as real message boxes and are answered with OK, Cancel and typed
// text, the lists fill their data, and every request arrives byte for byte.
#include <string>

#include "gamedata/TalkMgr.h"
#include "gamedata/TaskTrace.h"
#include "support/SocialMsgFixture.h"
#include "ui/Edit.h"
#include "ui/MsgBoxS.h"

using namespace testserver;

namespace {

// Runs one long conversation in phases: the server's lines are collected and compared, its boxes
// are answered, requests are sent, and the received messages and stored data are checked at the
// end. The fixture's observers supply lines_ and the recorded calls, while the server keeps what
// it received. Each phase waits with Pump for a count or an effect before the next begins, because
// the final comparison depends on the order of arrival.
class SocialEndToEnd : public SocialMsgTest {
 protected:
  void SetUp() override {
    SocialMsgTest::SetUp();
    // Not recorded: connection 0 waits for the scripted server, as the game's does before it connects.
    g_pGameNet->Close(0);
    // The boxes open as the game opens them: the root window builds each one.
    g_MsgBoxMgr.SetRootCommand([](int word, CCtrlMsgBoxS* box) {
      // The root may be absent, in which case the command is dropped.
      if (g_pMainWnd) g_pMainWnd->Msg(kCmdMsgBox, static_cast<WPARAM>(word), reinterpret_cast<LPARAM>(box));
    });
  }
  std::string Errors() const {
    std::string all;
    for (const std::string& e : server_->Errors()) all += e + "\n";
    return all;
  }
  CCtrlMsgBoxS* OpenBox() { return g_MsgBoxMgr.GetTopMsgBox(); }
  // Types into the box's edit as the keyboard would.
  static void Type(CCtrlMsgBoxS& box, const std::string& text) {
    // Only direct children are searched and the first edit takes the whole text. A box without one
    // records a failure but does not stop the test.
    for (CControl* child = box.m_pFirstChild; child != nullptr; child = child->m_pNext) {
      if (auto* edit = dynamic_cast<CCtrlEdit*>(child)) {
        for (char c : text) edit->OnChar(static_cast<BYTE>(c));
        return;
      }
    }
    ADD_FAILURE() << "the box has no edit";
  }
  // Waits for the next box, answers it and lets it close.
  void AnswerBox(bool ok, const std::string& typed = {}) {
    // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_TRUE(Pump([&] { return OpenBox() != nullptr; })) << Errors();
    CCtrlMsgBoxS* box = OpenBox();
    if (!typed.empty()) Type(*box, typed);
    if (ok) {
      box->OnClickOkButton();
    } else {
      box->OnClickCancelBt();
    }
    // The root is drawn on every round while waiting for the box to go. The old pointer is only
    // compared, never followed, and a different box on top also counts as closed.
    ASSERT_TRUE(Pump([&] {
      root_->Draw();
      return OpenBox() != box;
    })) << "the answered box closes";
  }
  std::size_t ReceivedCount() const { return server_->Received().size(); }
};

TEST_F(SocialEndToEnd, AConversationOnEveryChannelWithBoxesGuildTeamFriendsAndQuests) {
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetCharName("Hero");
  g_pGameData->SetLoginTicket(12);
  StartServer(LoadScript("social.script"));
  EnterGameStage();
  g_pGameNet->Connect(0, false);

  // Nineteen is the waiting line plus the 18 rows of the table below.
  ASSERT_TRUE(Pump([&] { return lines_.size() >= 19; })) << Errors();
  std::vector<SeenLine> lines = TakeLines();
  EXPECT_EQ(lines[0].type, 12);
  EXPECT_EQ(lines[0].text, CTalkMgr::kWaitText) << "the connect shows the waiting line first";
  // With the waiting line gone, line i matches row i of the table.
  lines.erase(lines.begin());
  struct Expected {
    int type;
    const char* text;
    DWORD colour;
    int extra;
    int markup;
    int length;
  };
  // Where a length is given it counts the bytes of the text: the two marker bytes, a space and
  // "Ann:hello" make 12. The other rows expect -1. The space after each marker also ends the hex
  // escape, which would otherwise take in following hex digits.
  const Expected expected[] = {
      {0, "\xFF\x9B Ann:hello", 3, 9, 0, 12}, {1, "guild news", 5, 0, 0, -1},
      {3, "\xFF\x9B Bob:psst", 6, 0, 0, 11},  {15, "Cid:loud", 6, 0, 0, 8},
      {3, "Cid:loud", 6, 0, 0, 8},            {12, "kind 0", 9, 0, 1, -1},
      {4, "kind 1", 9, 0, 1, -1},             {10, "kind 2", 9, 25, 1, -1},
      {11, "kind 3", 9, 0, 1, -1},            {11, "kind 4", 9, 0, 1, -1},
      {15, "kind 5", 9, 0, 1, -1},            {15, "\xFF\x9C kind 6", 9, 1, 1, -1},
      {4, "kind 7", 9, 0, 1, -1},             {8, "\xFF\x9B kind 256", 9, 0, 1, -1},
      {2, "kind 512", 9, 0, 1, -1},           {4, "kind 2048", 9, 1, 1, -1},
      {16, "kind 4097", 9, 0, 0, -1},         {20, "kind 4101", 9, 0, 0, -1},
  };
  ASSERT_EQ(lines.size(), std::size(expected));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].type, expected[i].type) << i;
    EXPECT_EQ(lines[i].text, expected[i].text) << i;
    EXPECT_EQ(lines[i].colour, expected[i].colour) << i;
    EXPECT_EQ(lines[i].extra, expected[i].extra) << i;
    EXPECT_EQ(lines[i].markup, expected[i].markup) << i;
    EXPECT_EQ(lines[i].length, expected[i].length) << i;
  }
  EXPECT_EQ(lines[0].speaker, 7u);
  // FindName gives a position, so 0 means that Bob is the first name kept.
  EXPECT_EQ(g_pSelfData->m_nameHistories[0].FindName("Bob"), 0) << "whispers remember their sender";

  // These three answers become the first three requests below: the typed "xyz", an empty body for
  // Cancel, and "back" for the OK, although nothing was typed into that box.
  ASSERT_NO_FATAL_FAILURE(AnswerBox(true, "xyz"));
  ASSERT_NO_FATAL_FAILURE(AnswerBox(false));
  ASSERT_NO_FATAL_FAILURE(AnswerBox(true));

  // The lengths leave out the terminator: "!!hi all" has 8 bytes and "/Ann see you" has 12.
  g_pGameControl->SEND_Message_Send("!!hi all", 8);
  g_pGameControl->SEND_Message_Private("/Ann see you", 12);
  g_pGameControl->SEND_Message_Rest("@Rest", 5);

  // Eight messages are the first one, three box answers, three chat lines and 1037, which no call
  // in this test sends directly. Waiting here keeps the five requests below behind them.
  ASSERT_TRUE(Pump([&] { return ReceivedCount() >= 8; })) << Errors();
  // The trace list is awaited separately, since the count of received messages says nothing about
  // how far the client has handled its own.
  ASSERT_TRUE(Pump([&] { return Called("updateTraceList(1,Name=Second)"); })) << Errors();
  g_pGameControl->SEND_Guild_Add_Member("Fay");
  g_pGameControl->SEND_Group_Add("Gus");
  g_pGameControl->SEND_Add_Friend("Hal");
  g_pGameControl->SEND_ASSNRANK_Info(2);
  g_pGameControl->SEND_Query_Mission(3, 4, true, "q");
  // Five more requests bring the count from 8 to 13.
  ASSERT_TRUE(Pump([&] { return ReceivedCount() >= 13; })) << Errors();
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000)) << Errors();
  EXPECT_TRUE(server_->Errors().empty()) << Errors();

  const std::vector<ReceivedMessage>& received = server_->Received();
  const std::vector<std::string> requests = {
      Message(2014, "xyz", 7),
      Message(2014, "", 10),
      Message(2014, "back", 11),
      Message(3030, "!!hi all", 0, 100),
      Message(3030, "/Ann see you"),
      Message(3030, "@Rest"),
      Message(1037),
      Message(1038, "Fay"),
      Message(1021, "Gus"),
      Message(66, "Hal"),
      Message(1305, "", 0, 2),
      Message(272, "q", 1, 0, 4, 3),
  };
  // The extra message is the first one received, which the list leaves out; hence the i + 1 below.
  ASSERT_EQ(received.size(), requests.size() + 1);
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const ReceivedMessage& got = received[i + 1];
    // Header bytes and body are joined into one string, the form Message builds, so a difference
    // in any header field fails as well.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&got.header), sizeof got.header) + got.body, requests[i]) << i;
  }

  const CGuildData& guild = g_pGameData->m_guildData;
  EXPECT_EQ(guild.m_strGuildName, "Rose");
  ASSERT_EQ(guild.m_teams.size(), 2u);
  EXPECT_EQ(guild.m_teams[0].members, (std::vector<std::string>{"m1", "m2"}));
  EXPECT_EQ(TeamMemberName(g_pGameData->m_teamList.Members()[0]), "Lead");
  EXPECT_EQ(g_pClientData->m_nameGroups[1].GetTeamCount(), 1);
  // Eve is expected in the last position of the history.
  EXPECT_EQ(g_pSelfData->m_nameHistories[0].FindName("Eve"), g_pSelfData->m_nameHistories[0].GetCount() - 1);
  ASSERT_EQ(g_pGameData->m_leaveWords.Words().size(), 1u);
  EXPECT_EQ(g_pGameData->m_leaveWords.Words()[0].date, "2026-12-13");
  EXPECT_TRUE(Called("updateTraceList(0,Title=Text)"));
  EXPECT_TRUE(Called("updateTraceList(1,Name=Second)"));
}

}  // namespace
