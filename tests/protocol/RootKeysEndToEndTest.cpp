// The root window's hotkeys and commands against the scripted game server: a Ctrl emotion
// and its spacing, the accelerator query, the NPC dialogue's "@exit", the name card's and
// the team room's requests and the log-out.
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/Input.h"
#include "mainwnd/RootKeyServices.h"
#include "platform/Time.h"
#include "support/HookOverride.h"
#include "support/ProtocolFixture.h"
#include "ui/WindowS.h"

namespace {

// The fixture's test sends key and command messages straight to the root window and waits, after
// each group, until the server's running count of received messages reaches 3, 4 and then 7, which
// keeps the groups in script order. Time and the Ctrl key are injected, so the outcome does not
// hang on the real clock or keyboard. The chat test at the end uses the plain ProtocolTest fixture
// and no server: it records the outgoing requests and inspects their bytes.
class RootKeysEndToEnd : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    g_pMainInput = &input_;
    platform::SetTickSource([this] { return now_; });
  }
  // The tick source captures this fixture and g_pMainInput points at its member, so both are
  // cleared before the fixture goes away. Ctrl is released in case a test stopped while it was
  // held.
  void TearDown() override {
    platform::InjectKey(nullptr, VK_CONTROL, false);
    platform::SetTickSource(nullptr);
    g_pMainInput = nullptr;
    ProtocolTest::TearDown();
  }
  // Ctrl is held only while the root window handles the key, so later messages are not taken as
  // Ctrl combinations.
  void CtrlKey(int vk) {
    platform::InjectKey(nullptr, VK_CONTROL, true);
    root_->Msg(kEvKeyDown, static_cast<WPARAM>(vk), 0);
    platform::InjectKey(nullptr, VK_CONTROL, false);
  }
  std::string Errors() const {
    std::string all;
    for (const std::string& e : server_->Errors()) all += e + "\n";
    return all;
  }

  CInput input_;
  std::uint64_t now_ = 500000;
};

TEST_F(RootKeysEndToEnd, HotkeysAndCommandsReachTheServer) {
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetCharName("Hero");
  g_pGameData->SetLoginTicket(12);
  StartServer(LoadScript("root_keys.script"));
  g_pGameNet->Connect(0, false);
  ASSERT_TRUE(Pump([&] { return server_->Connections() == 1; })) << Errors();
  EnterGameStage();

  CtrlKey('3');
  // Moves the clock from 500000 to 501500, so the gap between the two presses is exactly 1500 on
  // every run.
  now_ += 1500;
  CtrlKey('3');
  CtrlKey('Z');
  ASSERT_TRUE(Pump([&] { return server_->Received().size() >= 3; })) << Errors();

  g_pGameData->m_exchangeMenus[0].SetNpcId(4711);
  root_->Msg(780, 1, 0);
  root_->Msg(780, 0, 0);
  ASSERT_TRUE(Pump([&] { return server_->Received().size() >= 4; })) << Errors();

  root_->Msg(829, 2, 0);
  const std::vector<std::string> members = {"甲", "乙", "丙"};
  // Stands in for the team room with three names. The lambda refers to members, which is declared
  // first and so outlives it.
  const HookOverride<bool(std::size_t, std::string*)> teamRoom(
      FeatureWndServices().teamRoomEntry, [&members](std::size_t index, std::string* name) {
        // Index 3 is the first to return false, which marks the end of the list and leaves the
        // name untouched.
        if (index >= members.size()) return false;
        *name = members[index];
        return true;
      });
  root_->Msg(922, 12, 0);
  root_->Msg(922, 7, 0);
  ASSERT_TRUE(Pump([&] { return server_->Received().size() >= 7; })) << Errors();

  // The test does not close the connection itself here; the script has to run to its end after
  // this command.
  root_->Msg(1290, 0, 0);
  ASSERT_TRUE(server_->WaitDone(8000)) << Errors();
  EXPECT_TRUE(server_->Errors().empty()) << Errors();
}

}  // namespace

namespace {

// The chat line request's refusals and its one rewrite, as the requests leave.
TEST_F(ProtocolTest, ChatLineRequestRefusesBlankLongAndUnknownEmoteLines) {
  RecordRequests();
  // One character over the longest accepted line; the 10000 characters sent further down are the
  // limit itself.
  const std::string tooLong(10001, 'a');
  g_pGameControl->SEND_Message_Send(tooLong.c_str(), static_cast<int>(tooLong.size()));
  g_pGameControl->SEND_Message_Send("   ", 3);
  // The doubled backslash makes this a literal backslash followed by eleven letters, 12 characters
  // in all, and not a line break.
  g_pGameControl->SEND_Message_Send("\\nosuchemote", 12);
  EXPECT_TRUE(requests_.empty());
  // CR and LF each turn into one space, so the four characters stay four and arrive with two
  // spaces between the letters.
  g_pGameControl->SEND_Message_Send("a\r\nb", 4);
  const std::string limit(10000, 'b');
  g_pGameControl->SEND_Message_Send(limit.c_str(), static_cast<int>(limit.size()));
  ASSERT_EQ(requests_.size(), 2u);
  for (const std::string& request : requests_) {
    const MsgHeader header = ReadMsgHeader(request.data());
    EXPECT_EQ(header.id, 3030);
    EXPECT_EQ(header.at6, 100);
  }
  // The text starts after the 12-byte message header.
  EXPECT_EQ(requests_[0].substr(12), "a  b");
  EXPECT_EQ(requests_[1].size() - 12, 10000u);
}

}  // namespace
