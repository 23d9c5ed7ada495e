// Entering the world, leaving it, and the messages that end a session; the answers of the
// entry, choice, deletion and log-out boxes.
#include <algorithm>
#include <cstring>

#include "Packages.h"
#include "support/KitScreen.h"
#include "support/ProtocolFixture.h"
#include "gamedata/TalkMgr.h"
#include "render/Stream.h"
#include "render/TexManage.h"
#include "hud/HealthNoticeWnd.h"
#include "hud/RebirthMgr.h"
#include "housing/HouseMiscMgr.h"
#include "ui/ButtonS.h"
#include "ui/MultiEdit.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "platform/Shell.h"
#include "platform/Time.h"
#include "world/AutoPlay.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/Weather.h"

using namespace testserver;

namespace {

// Takes the client from the connect text through greeting and entry to leaving, log-out and
// restart, and checks the stage commands, the player's state and the requests on the way. A
// connect raises m_nConnectPending; the greeting or the timed fallback lowers it, and the entry
// then waits as a frame message in the own helper. Answer runs a box's answer id directly, in
// place of a pressed button. Where a test scripts a server, the connection must be closed before
// the script can end. Clock, weather and texture pointers are global, so tests that set them put
// them back.
class GameEntry : public ProtocolTest {
 protected:
  // The own record's first and second flag words (at 256 and 268) and its level.
  void SetFlags(DWORD flags, DWORD flags2 = 0, BYTE level = 1) {
    // All three values are written on every call, so nothing of an earlier call remains:
    // SetFlags(0) also brings the level back to 1.
    CharacterRecord& record = g_pSelfData->m_character.m_record;
    record.optionFlags = flags;
    record.statusMask1 = flags2;
    record.level = level;
  }
  // Runs the answer with no box on the screen. The queued form stands for a box that waited its
  // turn, the other for the root's own OK.
  void Answer(int id, bool queued = false) {
    BoxAnswer answer;
    answer.id = id;
    RunBoxAnswer(*root_, queued ? BoxAnswerKind::kQueued : BoxAnswerKind::kRootOk, answer);
  }
};

TEST_F(GameEntry, ConnectTextIsExactAndMarksTheConnectPending) {
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetCharName("");
  g_pGameData->SetLoginTicket(12);
  // Account, character name and ticket stand between slashes; the empty name leaves two slashes in
  // a row before the 12.
  StartServer({Accept(), ExpectConnect("**acc//12/20031111/0"), WaitClose()});
  g_pClientData->m_talkMgr.InitTalkCols(80);  // as the chat window does when it opens
  g_pGameControl->SEND_Game_Connect();
  EXPECT_EQ(g_pSelfData->m_nConnectPending, 1);
  // The waiting line is a system line (type 12): it lands in the system store.
  const CTalkMsg* lines = g_pClientData->m_talkMgr.GetTalk(5);
  ASSERT_NE(lines, nullptr);
  ASSERT_GT(lines->GetCount(), 0);
  EXPECT_STREQ(lines->GetLine(lines->GetCount() - 1)->text, CTalkMgr::kWaitText) << "the waiting line is shown";
  EXPECT_NE(g_pClientData->m_talkMgr.GetEnterGameTick(), 0u);
  g_pGameNet->Connect(0, false);
  ASSERT_TRUE(Pump([&] { return server_->Received().size() == 1; }));
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(2000));
  // The streamed text is evaluated only when the check fails, so Errors()[0] is not read from an
  // empty list.
  EXPECT_TRUE(server_->Errors().empty()) << server_->Errors()[0];
}

// The slash separates the fields, so a/cc would be read as account a and name cc, with the ticket
// pushed one place on. A carriage return is refused as well. Failure shows as a negative result,
// and the connect is not marked pending.
TEST_F(GameEntry, NoConnectTextWithANameThatWouldShiftItsFields) {
  g_pGameData->SetLoginTicket(12);
  for (const auto& [account, name] : {std::pair{"a/cc", "Hero"}, std::pair{"acc", "He/ro"}, std::pair{"acc", "He\rro"}}) {
    g_pGameData->SetAccountName(account);
    g_pGameData->SetCharName(name);
    EXPECT_LT(g_pGameControl->SEND_Game_Connect(), 0) << account << " " << name;
    EXPECT_EQ(g_pSelfData->m_nConnectPending, 0);
  }
}

TEST_F(GameEntry, GreetingHoldsThePlayerAtItsNoticeUntilConfirmed) {
  CKitScreen screen(install_, *root_);
  // Set by hand in place of a connect, so that its fall to 0 can only come from the greeting.
  g_pSelfData->m_nConnectPending = 1;
  SetFlags(0);
  Handle(Message(658, "be healthy", 0, 41, 3));
  EXPECT_EQ(g_pGameData->GetSessionID(), 41);
  EXPECT_EQ(g_pGameData->GetServerID(), 3);
  EXPECT_EQ(g_pSelfData->m_nConnectPending, 0);
  EXPECT_EQ(CommandIds().front(), kCmdHealthNotice);
  auto* notice = static_cast<CHealthNoticeWnd*>(root_->m_pHealthNoticeWnd);
  ASSERT_NE(notice, nullptr);
  EXPECT_STREQ(notice->GetTextBox()->GetText(), "be healthy");
  // While the notice is open the input is held and no entry is queued; OK does both, freeing the
  // player and queueing the entry. The same two values are therefore checked before and after the
  // click.
  EXPECT_EQ(g_pSelfData->m_character.m_nInputHold, 1);
  EXPECT_EQ(g_pSelfData->m_helper.GetFrameMsgCount(), 0u);
  screen.ClickOn(notice->GetOkButton());
  EXPECT_EQ(g_pSelfData->m_character.m_nInputHold, 0);
  EXPECT_EQ(g_pSelfData->m_helper.GetFrameMsgCount(), 1u);  // 1334 for a later frame
  EXPECT_EQ(root_->m_pHealthNoticeWnd, nullptr);  // OK closed it
}

TEST_F(GameEntry, TheNoticeCommandToggles) {
  // Static, so the address passed in lParam stays valid however long the window is open.
  static const HealthNoticeCallback kNone{};
  const auto notice = [this] { root_->Msg(kCmdHealthNotice, reinterpret_cast<WPARAM>("x"), reinterpret_cast<LPARAM>(&kNone)); };
  notice();
  EXPECT_NE(root_->m_pHealthNoticeWnd, nullptr);
  notice();  // the second closes the first instead of replacing it
  EXPECT_EQ(root_->m_pHealthNoticeWnd, nullptr);
  notice();
  EXPECT_NE(root_->m_pHealthNoticeWnd, nullptr);
}

TEST_F(GameEntry, EntryFlagsChooseTheStartWindows) {
  // Switched off first, so that finding it on afterwards is the entry's doing; it is switched off
  // again before the second entry.
  GetAutoPlay().Switch(false);
  SetFlags(0x10000 | 0x100, 0, 13);
  Self_EnterGame(0);
  EXPECT_EQ(CommandIds(), (std::vector<int>{853, 817, 2056, 1608}));
  EXPECT_TRUE(GetAutoPlay().IsSwitchedOn()) << "the entry switches the assistant on";
  GetAutoPlay().Switch(false);
  commands_.clear();
  // Flags and level are unchanged, and still 853 is not repeated while the other three commands
  // are.
  Self_EnterGame(0);  // the start window once per run
  EXPECT_EQ(CommandIds(), (std::vector<int>{817, 2056, 1608}));
}

using OversizeMessagesDeathTest = ProtocolTest;

// A message longer than the protocol allows for its kind ends the client with the network error
// box (exit code 1); a message of the longest length is still read.
TEST_F(OversizeMessagesDeathTest, EndTheClientWithTheNetworkErrorBox) {
  // The lengths count the whole message, with its 12-byte header.
  struct Case {
    WORD id;
    int longest;
  };
  const Case cases[] = {
      {658, 10240},                          // the game server's greeting
      {54, 1024},                            // the map name
      {201, CGameControl::kMaxPackageMsg},   // the package snapshot
      {103, 40960},                          // a private line
      {100, 40960},                          // a system line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The body is one byte too long: for 658 it has 10229 bytes, 10241 with the header. The
    // statement runs in a child process, so its exit does not end the test run, and nothing it
    // changes comes back to this process.
    EXPECT_EXIT(Handle(Message(c.id, std::string(static_cast<std::size_t>(c.longest - 12 + 1), 'x'))),
                ::testing::ExitedWithCode(1), "");
  }
  // Raised first, since the greeting shows that it was read by lowering it. The body of 10228
  // bytes fills the limit of 10240 exactly.
  g_pSelfData->m_nConnectPending = 1;
  Handle(Message(658, std::string(10240 - 12, 'g')));
  EXPECT_EQ(g_pSelfData->m_nConnectPending, 0) << "a greeting of the longest length is taken";
}

TEST_F(GameEntry, WithoutAGreetingTheFrameLoopEntersAfterFiveSeconds) {
  // The tick source reads this variable by reference, so the test moves the clock by changing it.
  // The source has to be taken out again before the variable goes out of scope.
  std::uint64_t now = 1000000;
  platform::SetTickSource([&] { return now; });
  g_pGameData->SetAccountName("acc");
  g_pGameControl->SEND_Game_Connect();
  // The limit itself is still waiting time: after exactly kEntryFallbackMs the connect stays
  // pending, and one millisecond more enters the world.
  now += protocol::kEntryFallbackMs;
  protocol::RunEntryFallback();
  EXPECT_EQ(g_pSelfData->m_nConnectPending, 1);
  now += 1;
  protocol::RunEntryFallback();
  EXPECT_EQ(g_pSelfData->m_nConnectPending, 0);
  EXPECT_EQ(g_pSelfData->m_helper.GetFrameMsgCount(), 1u);
  platform::SetTickSource(nullptr);
  g_pGameNet->Close(0);
}

TEST_F(GameEntry, PatchLevelsAndTheirNotices) {
  struct Case {
    DWORD level;
    const char* version;  // null: no notice
  };
  // The levels sit on the edges of the ranges: 2000 and 2002 share a notice, 2003 has the next
  // one, and 2115 is the last level with any. No notice is given at 0 either, so null stands for
  // both ends.
  const Case cases[] = {{0, nullptr},     {1999, "2.0.0.0"}, {2000, "2.0.0.3"}, {2002, "2.0.0.3"},
                        {2003, "2.1.0.2"}, {2115, "2.1.1.6"}, {2116, nullptr}};
  for (const Case& c : cases) {
    const char* notice = protocol::PatchNotice(c.level);
    EXPECT_EQ(notice == nullptr, c.version == nullptr) << c.level;
    // A std::string must not be built from null; a case where only one side is null has already
    // failed the check above.
    if (notice != nullptr && c.version != nullptr) {
      EXPECT_NE(std::string(notice).find(c.version), std::string::npos) << c.level;
    }
  }
}

// Entering the world probes the installed pictures once: the first complete sample set gives
// the patch level that 2826 carries and that picks the notice.
TEST_F(GameEntry, EnteringTheWorldReportsTheProbedPatchLevel) {
  struct Case {
    int package;
    std::vector<WORD> entries;  // the sample pictures installed
    DWORD level;
    bool notice;
  };
  // No picture, or 16003 alone in package 5, gives level 0, while 27601 in package 88 is enough
  // for 2207. None of these levels has a notice: 2207 lies above 2115.
  const Case cases[] = {{88, {}, 0, false}, {5, {16003}, 0, false}, {88, {27601}, 2207, false}};
  for (const Case& c : cases) {
    datakit::CSglWriter package;
    datakit::KitTexture texture;
    texture.frames.push_back({datakit::DrawChecker(8, 8, 2, 0xF000, 0xFFFF), 0, 0});
    for (WORD entry : c.entries) package.SetEntry(entry, datakit::EncodeTexPackRecord(texture));
    install_.Write(std::string("data/") + GetPackageName(static_cast<unsigned>(c.package)) + ".sgl", package.Build());
    // The stream and the texture manager are made anew in each round, after the package is
    // written, so that nothing read in the round before is carried over.
    CStream stream;
    g_pStream = &stream;
    auto textures = std::make_unique<CTexManage>();
    g_pTexManage = textures.get();
    // The level is probed once and then kept, so without this reset the second and third case
    // would report the first one's result.
    ResetResourcePatchLevel();
    RecordRequests();
    requests_.clear();
    g_pGameControl->SEND_Game_EnterGame();
    const auto version = std::find_if(requests_.begin(), requests_.end(), [](const std::string& bytes) {
      return reinterpret_cast<const MsgHeader*>(bytes.data())->id == 2826;
    });
    ASSERT_NE(version, requests_.end());
    const MsgHeader& header = *reinterpret_cast<const MsgHeader*>(version->data());
    // The level is split over two header words, low half first: 2207 fits into +6 and leaves +8 at
    // 0.
    EXPECT_EQ(header.at6 | static_cast<DWORD>(header.at8) << 16, c.level) << c.package;
    EXPECT_EQ(TakeBoxes().empty(), !c.notice);
    g_pTexManage = nullptr;
    // The manager goes before the stream it was made with; both global pointers are cleared so
    // that none is left pointing at a destroyed object.
    textures.reset();
    g_pStream = nullptr;
    // An empty package takes the place of the pictures, or a later case would find those of an
    // earlier one.
    install_.Write(std::string("data/") + GetPackageName(static_cast<unsigned>(c.package)) + ".sgl", datakit::CSglWriter().Build());
  }
  ResetResourcePatchLevel();
}

TEST_F(GameEntry, SessionBreaksEndAtTheLogoutAnswer) {
  // The value at +6 decides whether the log-out will restart the client, and a later 528 overrides
  // an earlier one.
  Handle(Message(528, {}, 0, 1));
  EXPECT_EQ(g_pSelfData->m_character.m_nRestartAfterLogout, 1);
  Handle(Message(528, {}, 0, 0));
  EXPECT_EQ(g_pSelfData->m_character.m_nRestartAfterLogout, 0);
  g_pSelfData->m_character.m_nInputHold = 1;  // the start button pressed, the world not entered yet
  Handle(Message(65533));
  EXPECT_EQ(g_pSelfData->m_character.m_nInputHold, 0) << "the player could not answer the alert";
  Handle(Message(65501));
  const auto boxes = TakeBoxes();
  // One box for each of the four messages, in their order: two for 528, then 65533 and 65501. They
  // stay queued together, and the log-out happens only when one is answered.
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].strText, " 与服务器的连接被强行中断！\n连接时间可能超过限制，\n或者用户请求重新连接。");
  EXPECT_EQ(boxes[2].strText, "连接服务器失败！");
  EXPECT_EQ(boxes[3].strText.rfind("您的客户端版本过旧", 0), 0u);
  for (const tagMsgBoxInfo& box : boxes) EXPECT_EQ(box.nOkCmd, protocol::kAnswerLogout);
}

TEST_F(GameEntry, ServerVersionAndTime) {
  // With a moving clock the server time would already have advanced between the message and the
  // check.
  platform::SetTickSource([] { return std::uint64_t{5000}; });  // the clock stands still
  // The time is split over two words, 0x5678 at +6 as the low half and 0x1234 at +8 as the high
  // one; the version stands at offset 0 and the number at +10.
  Handle(Message(2826, {}, 77, 0x5678, 0x1234, 9));
  EXPECT_EQ(g_pSelfData->m_helper.GetServerTime(), 0x12345678u) << "the own helper's clock";
  platform::SetTickSource(nullptr);
  EXPECT_EQ(g_pGameControl->GetServerVersion(), 77);
  EXPECT_EQ(g_pGameControl->GetServerNumber(), 9);
  EXPECT_EQ(FindCommand(887)->word, 0u);
}

TEST_F(GameEntry, OnlyWebAddressesAreOpened) {
  // Empties the record, so that openings from before do not count here.
  platform::TakeShellOpenRecords();
  Handle(Message(1158, "https://www.vorel.example/news"));
  Handle(Message(1158, "file:///etc/passwd"));
  Handle(Message(1158, "http://a b"));
  // The scheme is a web one and there is no space in it; its length of 1027 characters alone makes
  // it refused.
  Handle(Message(1158, "http://" + std::string(1020, 'x')));
  const auto opened = platform::TakeShellOpenRecords();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].target, "https://www.vorel.example/news");
}

// "UseProxy" asks for the relay with yes in any letter case; other words of truth do not.
TEST_F(GameEntry, GameServerThroughTheRelayOnlyWhenAsked) {
  const std::pair<const char*, BYTE> cases[] = {{"yes", 1}, {"YES", 1}, {"Yes", 1}, {"no", 0}, {"1", 0}, {"true", 0}};
  g_pGameData->SetGameServerIP("127.0.0.1");
  g_pGameData->SetGameServerPort(7100);
  for (const auto& [setting, relay] : cases) {
    SCOPED_TRACE(setting);
    WriteGameIni(std::string("UseProxy=") + setting + "\r\nProxyIP=127.0.0.1\r\nProxyPort=7999\r\n");
    g_pGameControl->ConnectGameServer();
    EXPECT_EQ(g_pGameNet->Connection(0)->viaRelay, relay);
    // Even through the relay the connection keeps the game server's port, not the relay's 7999.
    EXPECT_EQ(g_pGameNet->Connection(0)->serverPort, 7100);
    EXPECT_NE(FindCommand(kCmdStageInGame), nullptr);
    // Closed in every round, so that the next setting is applied to a new connection.
    g_pGameNet->Close(0);
  }
}

// A relay asked for without its address names none: the player is told that the connection
// failed, and no direct connection is made in its place.
TEST_F(GameEntry, ARelayWithoutAnAddressFailsToConnect) {
  // The server listens on the very port a direct connection would use, so its count of 0
  // connections proves that none was tried.
  CTestServer& server = StartServer({Accept(), WaitClose()});
  WriteGameIni("UseProxy=yes\r\n");
  g_pGameData->SetGameServerIP("127.0.0.1");
  g_pGameData->SetGameServerPort(server.Port());
  g_pGameControl->ConnectGameServer();
  std::vector<std::string> alerts;
  // The failure is reported while the network is pumped, so alerts are gathered on each pass until
  // one arrives or five seconds are over.
  EXPECT_TRUE(Pump([&] {
    for (std::string& text : TakeAlertTexts()) alerts.push_back(std::move(text));
    return !alerts.empty();
  }, 5000));
  EXPECT_EQ(alerts, std::vector<std::string>{"连接服务器失败！"});
  EXPECT_EQ(server.Connections(), 0);
  g_pGameNet->Close(0);
}

TEST_F(GameEntry, LeavingReportsOncePerMapAndReturnsToTheCharacterServer) {
  CWeather weather;
  weather.SetType(13);
  g_pWeather = &weather;
  // The character server, which each leave connects to anew, hears what reaches it.
  CTestServer& charServer = StartServer({Accept(), WaitClose(), Accept(), WaitClose()});
  // The leaves and the reports among what reached it (the character server's own requests
  // follow each connect).
  const auto ids = [](const std::vector<ReceivedMessage>& messages) {
    std::vector<int> out;
    for (const ReceivedMessage& m : messages)
      if (m.header.id == 69 || m.header.id == 75 || m.header.id == 1009) out.push_back(m.header.id);
    return out;
  };
  g_pSelfData->m_nameHistories[0].PushName("Ann", 0, 0, 0);
  g_pGameData->SetCharServerIP("127.0.0.1");
  g_pGameData->SetCharServerPort(charServer.Port());
  g_pClientData->m_mapArray.AddCharacter(1, 1, 5, 0);
  RecordRequests();
  // A message still waiting in the queue belongs to the map being left; leaving has to discard it,
  // as it discards the weather and the other characters.
  g_pGameControl->PushMsg(Message(40).data(), 12);
  g_pGameControl->SEND_Out_Game(1);
  std::vector<int> left;
  for (const std::string& request : requests_) left.push_back(ReadMsgHeader(request.data()).id);
  EXPECT_EQ(left, (std::vector<int>{69, 75, 1009})) << "the goods positions, the chat names, then the leave";
  EXPECT_EQ(weather.GetType(), 0);
  EXPECT_EQ(g_pClientData->m_mapArray.GetCharacter(5), nullptr);
  EXPECT_EQ(g_pGameControl->QueuedMsgCount(), 0);
  EXPECT_EQ(g_pGameNet->Connection(0)->serverPort, charServer.Port());
  // Leaving with 1 does not raise the character stage command; the call with 0 further down does.
  EXPECT_EQ(FindCommand(kCmdStageSelectChar), nullptr);

  // The second leave needs an open connection, or its 1009 could not reach the server and be
  // counted.
  ASSERT_TRUE(Pump([] { return g_pGameNet->Connection(0)->connected != 0; }));
  g_pGameControl->SEND_Out_Game(0);
  EXPECT_NE(FindCommand(kCmdStageSelectChar), nullptr);
  ASSERT_TRUE(Pump([&] { return !charServer.Received().empty(); })) << ServerErrors();
  EXPECT_EQ(ids(charServer.Received()), (std::vector<int>{1009})) << "the reports go once per stay in a map";

  // The first leave emptied the chat names, and an empty history sends no 75, so a new name is
  // needed to see the report again.
  g_pSelfData->m_nameHistories[0].PushName("Bob", 0, 0, 0);
  // Arming makes the reports due once more, as for a new stay in a map. They then go out by
  // themselves: 69 and 75 arrive with no second 1009.
  g_pGameControl->ArmMapLeaveReports();
  g_pGameControl->SendMapLeaveReports();
  ASSERT_TRUE(Pump([&] { return ids(charServer.Received()).size() >= 3; })) << ServerErrors();
  EXPECT_EQ(ids(charServer.Received()), (std::vector<int>{1009, 69, 75}));
  FinishConversation();
  // The weather is a local object, so the global pointer must not outlive it.
  g_pWeather = nullptr;
}

TEST_F(GameEntry, ChoiceAndDeletionAnswers) {
  g_pGameData->SetAccountName("acc");
  std::strcpy(g_pClientData->m_charList[1].name, "Bob");
  // The chosen slot decides which name the deletion carries; slot 1 is used so that reading slot 0
  // by mistake would not give Bob.
  g_pClientData->m_selChar = 1;
  StartServer({Accept(), Expect(103), Expect(102), Expect(104), WaitClose()});
  g_pGameNet->Connect(0, false);
  Answer(protocol::kAnswerSelectChar);
  EXPECT_EQ(g_pSelfData->m_character.m_nInputHold, 1);
  Answer(protocol::kAnswerDeleteChar);
  // The two answers send three messages between them, and the script fixes their order as 103,
  // 102, 104; the name travels in the second.
  ASSERT_TRUE(Pump([&] { return server_->Received().size() == 3; }));
  EXPECT_EQ(server_->Received()[1].body, "Bob");
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(2000));
  EXPECT_TRUE(server_->Errors().empty());
}

// The character list is emptied along with the change of stage, so the next account does not see
// the names of the last one.
TEST_F(GameEntry, LogoutReturnsToTheLoginStage) {
  std::strcpy(g_pClientData->m_charList[0].name, "Ann");
  Answer(protocol::kAnswerLogout);
  EXPECT_STREQ(g_pClientData->m_charList[0].name, "");
  EXPECT_NE(FindCommand(kCmdStageLogin), nullptr);
  EXPECT_EQ(root_->GetStage(), kCmdStageLogin);
}

// The next character starts with no house mode and no revive count of the last one, whether
// the log-out comes from the world or from the character screen.
TEST_F(GameEntry, LogoutLeavesNoHouseModeOrReviveCountToTheNextCharacter) {
  // One accepted connection is enough: only the round in the world connects to the character
  // server.
  StartServer({Accept(), WaitClose()});
  for (const bool inWorld : {false, true}) {
    SCOPED_TRACE(inWorld);
    if (inWorld) {
      g_pGameData->SetCharServerIP("127.0.0.1");
      g_pGameData->SetCharServerPort(server_->Port());
    }
    // Both values are set to something else in each round, or the second would pass on what the
    // first had already reset.
    ASSERT_EQ(g_HouseMiscMgr.UpdateWndOperPrivacy(), CHouseMiscMgr::kOutside);
    g_RebirthMgr.m_dwTotal = g_RebirthMgr.m_dwCount = 9;
    if (inWorld) {
      g_pGameControl->SEND_Out_Game(1);
    } else {
      Answer(protocol::kAnswerLogout);
    }
    EXPECT_EQ(g_HouseMiscMgr.GetOperMode(), CHouseMiscMgr::kUnknown);
    EXPECT_EQ(g_RebirthMgr.m_dwTotal, 0u);
    EXPECT_EQ(g_RebirthMgr.m_dwCount, 0u);
  }
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(2000));
}

// The client itself starts again (not a file opened through the desktop), by the answer and
// by the root's 1291 alike.
TEST_F(GameEntry, LogoutAfterAKickOutThatAsksForItRestartsTheClient) {
  g_pSelfData->m_character.m_nRestartAfterLogout = 1;
  platform::TakeShellOpenRecords();
  Answer(protocol::kAnswerLogout, true);
  root_->Msg(1291, 0, 0);
  const auto opened = platform::TakeShellOpenRecords();
  // One opening from the answer and one from 1291, both naming the client itself. With a restart
  // under way, the login stage is not entered.
  ASSERT_EQ(opened.size(), 2u);
  for (const platform::ShellOpenRecord& record : opened) EXPECT_EQ(record.target, platform::kOwnProgramTarget);
  EXPECT_EQ(FindCommand(kCmdStageLogin), nullptr);
}

TEST_F(GameEntry, EntryAnswerOfAQueuedBoxNeedsTheLevelForTheStartWindow) {
  // Level 9 without the flag still enters the world, as the one queued frame message shows, but
  // opens no 853; level 10 with flag 0x10000 does.
  SetFlags(0, 0, 9);
  Answer(protocol::kAnswerEnterGame, true);
  EXPECT_EQ(FindCommand(853), nullptr);
  EXPECT_EQ(g_pSelfData->m_helper.GetFrameMsgCount(), 1u);
  SetFlags(0x10000, 0, 10);
  Answer(protocol::kAnswerEnterGame, true);
  EXPECT_NE(FindCommand(853), nullptr);
  EXPECT_NE(FindCommand(1608), nullptr);
  g_pGameNet->Close(0);
}

}  // namespace
