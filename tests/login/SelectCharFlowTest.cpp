// The character selection screen against the scripted character server: the list, the choice
// and the rainbow into the game server's connection, the verification picture, the creation
// modes, the name query, creation, deletion and recovery. The tests read what the server
// received.
#include "Packages.h"
#include "SampleAccount.h"
#include "items/CtrlTip.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "support/SelectCharRig.h"
#include "ui/Edit.h"
#include "ui/SymboledEdit.h"

using namespace logintest;
using namespace testserver;

namespace {

// Plays the character server from a script written in each test, then checks the client's shared
// data and the messages the server got. ConnectAndOpen starts the server, connects and opens the
// screen; the test then clicks or sends commands, and RunUntil lets frames pass until an expected
// change shows. Script steps run in order, so an expect line also holds back the answer after it
// until the client has sent its part. Finish waits for the script's end and fails on error text;
// the sample world test, whose script waits for the client to close, reads the errors directly.
constexpr const char* kThreeChars =
    "send 544 p1=0x0201 p2=3 body=\"Ann/1/20/aaaaaaaaaaaa0/*Hero/2/30/bbbbbbbbbbbb1/Cid/1/5/cccccccccccc0/\"\n";

class SelectCharFlow : public SelectCharRig {
 protected:
  // The test server plays the character server; the client is connected to it as the log-in
  // hand-over leaves it, and the screen opens.
  CSelectCharWndQ* ConnectAndOpen(Script script) {
    // The server must exist before SetServer can ask for its port, and the account and ticket must
    // be set before the screen opens: the scripts expect them in message 100 as user/4242.
    StartServer(std::move(script));
    g_pGameData->SetAccountName("user");
    g_pGameData->SetLoginTicket(4242);
    g_pGameNet->SetServer(0, "127.0.0.1", server_->Port());
    g_pGameNet->Connect(0, false);
    return OpenSelect();
  }
  std::vector<std::string> Bodies(WORD id) const {
    std::vector<std::string> bodies;
    for (const ReceivedMessage& m : server_->Received()) {
      if (m.header.id == id) bodies.push_back(m.body);
    }
    return bodies;
  }
  // Counts from the start of the test, not from the call, so a message that already came satisfies
  // it at once. To wait for a repeat, ask for the total, as WaitFor(100, 2) does below.
  bool WaitFor(WORD id, std::size_t count = 1) {
    return RunUntil([&] { return Bodies(id).size() >= count; });
  }
  void Finish() {
    server_->WaitDone(3000);
    EXPECT_EQ(ServerErrors(), "");
  }
};

TEST_F(SelectCharFlow, TheListedCharacterStartsAndTheRainbowEndsInTheGameServersConnection) {
  // One script plays both servers: 525 names the test server's own address and port, so the second
  // accept takes the connection made after the rainbow.
  CSelectCharWndQ* screen = ConnectAndOpen(ParseText(std::string("accept\n"
                                                                 "expect 100 text=user/4242\n"
                                                                 "expect 98\n") +
                                                     kThreeChars +
                                                     "expect 103 text=user/Cid\n"
                                                     "send 525 body=127.0.0.1/$PORT\n"
                                                     "accept\n"
                                                     "sleep 200\n"));
  ASSERT_TRUE(RunUntil([&] { return screen->GetPanelPlus()->m_pStartBtn->IsEnabled(); })) << ServerErrors();
  // The asterisk in kThreeChars marks the chosen entry: it sets m_selChar to index 1 and is cut
  // from the stored name.
  EXPECT_EQ(g_pClientData->m_selChar, 1);  // "*Hero"
  EXPECT_STREQ(g_pClientData->m_charList[1].name, "Hero");
  Frame();
  // Drawing moves the slots to their places, and a new choice rearranges them, so a Frame comes
  // before this click and before the next.
  Click(screen->GetSlotWnd(2));
  EXPECT_EQ(g_pClientData->m_selChar, 2);
  Frame();
  Click(screen->GetPanelPlus()->m_pStartBtn);
  EXPECT_EQ(g_pSelfData->m_character.m_nInputHold, 1);
  ASSERT_TRUE(RunUntil([&] { return screen->IsRainbowRunning(); })) << ServerErrors();
  ASSERT_TRUE(RunUntil([&] { return root_->GetStage() == kCmdStageInGame; })) << ServerErrors();
  EXPECT_EQ(root_->m_pSelectCharWnd, nullptr);
  Finish();
}

TEST_F(SelectCharFlow, AVerificationPictureThenAWrongCodeBringsTheAlertAndANewPicture) {
  const std::string bmp = datakit::EncodeBmp24(datakit::DrawChecker(40, 20, 4, 0xFF00, 0xF00F));
  Script script = ParseText(std::string("accept\nexpect 100\nexpect 98\n") + kThreeChars);
  Step picture = Send(519, bmp);
  // The byte count travels in a WORD, so a picture must stay below 65536 bytes. This one has 20
  // rows of 40 x 3 = 120 bytes, 2400 in all, plus its headers.
  picture.header.at6 = static_cast<WORD>(bmp.size());
  script.push_back(picture);
  // Passed as ABCD below but expected as abcd: the code is put into lower case on its way. Hero is
  // the list's preselected character.
  script.push_back(Expect(103, std::string("user/Hero/abcd")));
  Step wrong = Send(107, bmp);
  wrong.header.at6 = static_cast<WORD>(bmp.size());
  script.push_back(wrong);
  script.push_back(SleepFor(200));
  CSelectCharWndQ* screen = ConnectAndOpen(std::move(script));
  ASSERT_TRUE(RunUntil([] { return CSelectCharWndQ::GetCheckCodeTex() != nullptr; })) << ServerErrors();
  Click(screen->GetPanelPlus()->m_pStartBtn);  // held while the picture shows
  g_pGameControl->SEND_Selchar_SelectChar("ABCD");
  ASSERT_TRUE(RunUntil([&] { return g_MsgBoxMgr.GetQueuedCount() > 0; })) << ServerErrors();
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].nOkCmd, 2825);
  EXPECT_NE(CSelectCharWndQ::GetCheckCodeTex(), nullptr);
  Finish();
  // One 103 in all shows that the start press made while the picture was up sent nothing.
  EXPECT_EQ(Bodies(103).size(), 1u);
}

TEST_F(SelectCharFlow, NameQueryCreationAndTheCreationModes) {
  // Message 131 sets the creation mode, first 1, later 9. After 521 the client asks for the list
  // again with 100 and 98, and the second 544 brings Ann and Newbie.
  CSelectCharWndQ* screen = ConnectAndOpen(ParseText("accept\n"
                                                     "expect 100\n"
                                                     "expect 98\n"
                                                     "send 131 p1=1\n"
                                                     "send 544 p1=0 p2=0 body=\"Ann/1/20/aaaaaaaaaaaa0/\"\n"
                                                     "expect 99 text=Newbie\n"
                                                     "send 264 value=1\n"
                                                     "expect 101\n"
                                                     "send 131 p1=9\n"
                                                     "send 521\n"
                                                     "expect 100\n"
                                                     "expect 98\n"
                                                     "send 544 p1=0 p2=0 body=\"Ann/1/20/aaaaaaaaaaaa0/Newbie/9/0/aaaaaaaaaaaa1/\"\n"
                                                     "sleep 200\n"));
  ASSERT_TRUE(RunUntil([&] { return screen->GetPanel()->m_pCreateBtn->IsEnabled(); })) << ServerErrors();
  EXPECT_EQ(g_pClientData->m_wCreateCharMode, 1);
  Frame();
  Click(screen->GetPanel()->m_pCreateBtn);
  CCreateCharWndQ* create = screen->GetCreateWnd();
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->GetArrow(0, false), nullptr);  // no job arrows for beginners
  EXPECT_EQ(create->GetRowText(0), "初心者");
  create->GetNameEdit()->GetEdit()->SetText("Newbie");
  Frame();
  Click(create->m_pCheckBtn);
  ASSERT_TRUE(RunUntil([&] { return g_MsgBoxMgr.GetQueuedCount() > 0; })) << ServerErrors();
  EXPECT_EQ(TakeBoxes()[0].strText, "很遗憾，这个角色名已被使用！");
  // The check's answer does not bar creation: OK still sends 101 with the name just reported as
  // used, and the script accepts it.
  Click(create->m_pOkBtn);
  ASSERT_TRUE(RunUntil([&] { return g_pClientData->m_charList[1].name[0] != '\0'; })) << ServerErrors();
  EXPECT_EQ(screen->GetCreateWnd(), nullptr);  // 521 closed it
  EXPECT_EQ(g_pClientData->m_wCreateCharMode, 9);
  ASSERT_EQ(Bodies(101).size(), 1u);
  const std::string body = Bodies(101)[0];
  char expected[64];
  // Looks and sex are read back from the preview because the test does not choose them. The text
  // takes at most 12 + 3 x 11 + 6 = 51 characters with 32-bit numbers, so 64 bytes hold it.
  std::snprintf(expected, sizeof expected, "user/Newbie/%d/%d/9/%d/0", g_pClientData->m_previewLooks[8],
                g_pClientData->m_previewLooks[9], static_cast<int>(g_pClientData->m_dwPreviewSex));
  EXPECT_EQ(body, expected);
  Finish();
}

TEST_F(SelectCharFlow, DeletingAskedCharacterRemovesItFromTheLiveList) {
  // No second 544 follows the deletion, so the shortened list checked below is the client's own
  // work; 534 fills the separate list of deleted characters.
  CSelectCharWndQ* screen = ConnectAndOpen(ParseText(std::string("accept\nexpect 100\nexpect 98\n") + kThreeChars +
                                                     "expect 102 text=Hero\n"
                                                     "expect 104 text=user/4242\n"
                                                     "send 534 body=\"Hero/2/0/30/1/deleted today/\"\n"
                                                     "sleep 200\n"));
  ASSERT_TRUE(RunUntil([&] { return screen->GetPanel()->m_pDeleteBtn->IsEnabled(); })) << ServerErrors();
  Frame();
  Click(screen->GetPanel()->m_pDeleteBtn);
  BoxAnswer ok;
  ok.id = 1544;
  RunBoxAnswer(*root_, BoxAnswerKind::kQueued, ok);  // the box's OK
  ASSERT_TRUE(RunUntil([&] { return g_pClientData->m_deletedChars[0].name[0] != '\0'; })) << ServerErrors();
  EXPECT_STREQ(g_pClientData->m_charList[0].name, "Ann");
  // The list closes up: Cid moves from index 2 to 1, index 2 goes blank and the choice falls from
  // 1 to 0.
  EXPECT_STREQ(g_pClientData->m_charList[1].name, "Cid");
  EXPECT_EQ(g_pClientData->m_charList[2].name[0], '\0');
  EXPECT_EQ(g_pClientData->m_selChar, 0);
  Finish();
}

TEST_F(SelectCharFlow, RecoveryAsksForTheDeletedListAndRestoresTheChosenOne) {
  // The first 105 is refused with 532, the second accepted with 533, after which the client must
  // ask for the list anew.
  CSelectCharWndQ* screen = ConnectAndOpen(ParseText(std::string("accept\nexpect 100\nexpect 98\n") + kThreeChars +
                                                     "expect 104 text=user/4242\n"
                                                     "send 534 body=\"Old/1/0/12/0/yesterday/Older/2/0/40/1/today/\"\n"
                                                     "expect 105 text=Older\n"
                                                     "send 532\n"
                                                     "expect 105 text=Older\n"
                                                     "send 533\n"
                                                     "expect 100\n"
                                                     "expect 98\n"
                                                     "sleep 200\n"));
  ASSERT_TRUE(RunUntil([&] { return screen->GetPanel()->m_pRecoverBtn->IsEnabled(); })) << ServerErrors();
  Frame();
  Click(screen->GetPanel()->m_pRecoverBtn);
  CRecoverCharWnd* recover = screen->GetRecoverWnd();
  ASSERT_NE(recover, nullptr);
  ASSERT_TRUE(RunUntil([&] { return g_pClientData->m_deletedChars[1].name[0] != '\0'; })) << ServerErrors();
  ClickAt(recover, 100, 82 + 26 + 3);
  Click(recover->m_pRecoverBtn);
  ASSERT_EQ(TakeBoxes().size(), 1u);
  root_->Msg(2822, 0, 0);  // the confirmation's OK reaches the screen
  ASSERT_TRUE(RunUntil([&] { return g_MsgBoxMgr.GetQueuedCount() > 0; })) << ServerErrors();
  EXPECT_EQ(TakeBoxes()[0].strText, "已经有三个角色或者未知错误！");
  // The chosen row outlives the refusal: the same command sends 105 for Older again, with no new
  // click on the list.
  root_->Msg(2822, 0, 0);
  ASSERT_TRUE(WaitFor(100, 2)) << ServerErrors();
  Finish();
}

// The sample world's character server lets a player with three characters delete one and so
// reach the creation window, where a name checked is free and a creation is refused.
TEST_F(SelectCharFlow, TheSampleWorldLetsAPlayerDeleteACharacterAndOpenTheCreationWindow) {
  // The deletion, name check and creation have no expect lines here; the rules placed before the
  // list answer them.
  CSelectCharWndQ* screen = ConnectAndOpen(ParseText(std::string("accept\nexpect 100\nexpect 98\n") +
                                                     datakit::CharacterServerRules() + kThreeChars + "waitclose\n"));
  ASSERT_TRUE(RunUntil([&] { return screen->GetPanel()->m_pDeleteBtn->IsEnabled(); })) << ServerErrors();
  Frame();
  Click(screen->GetPanel()->m_pCreateBtn);
  Frame();
  EXPECT_EQ(screen->GetCreateWnd(), nullptr) << "three characters leave no room for a fourth";
  Click(screen->GetSlotWnd(2));
  Frame();
  ASSERT_STREQ(g_pClientData->m_charList[g_pClientData->m_selChar].name, "Cid");
  Click(screen->GetPanel()->m_pDeleteBtn);
  ASSERT_EQ(TakeBoxes().size(), 1u);
  BoxAnswer ok;
  ok.id = 1544;
  RunBoxAnswer(*root_, BoxAnswerKind::kQueued, ok);  // the box's OK
  ASSERT_TRUE(RunUntil([&] { return g_pClientData->m_charList[2].name[0] == '\0'; })) << ServerErrors();
  EXPECT_STREQ(g_pClientData->m_charList[0].name, "Ann");
  EXPECT_STREQ(g_pClientData->m_charList[1].name, "Hero");
  // Lets the deletion's exchange end, with 104 as the newest message, before the tip is tested.
  // The empty check must come first: back() on an empty container is undefined.
  ASSERT_TRUE(RunUntil([&] { return !server_->Received().empty() && server_->Received().back().header.id == 104; }));

  // The pointer rests on the create button until its tip shows; the press that opens the
  // creation window hides the button under the pointer, and its tip with it.
  const RootTipInstalled tips;
  const CControl* createBtn = screen->GetPanel()->m_pCreateBtn;
  RestOn(createBtn);
  // The cast gives null for a missing tip as well as for one of another type. The pointer is read
  // again after the press, so the tip must be hidden by then, not destroyed.
  const auto* tip = dynamic_cast<const CCtrlTip*>(root_->m_pHoverTip.get());
  ASSERT_NE(tip, nullptr);
  ASSERT_NE(tip->m_bShow, 0);
  EXPECT_STREQ(tip->GetText(), createBtn->GetShowTips(tk::FrameCounter()));
  Click(createBtn);
  TakeInput();
  for (int i = 0; i < 3; ++i) TipFrame();
  EXPECT_FALSE(screen->GetPanel()->IsVisible());
  EXPECT_EQ(tip->m_bShow, 0) << tip->GetText();
  CCreateCharWndQ* create = screen->GetCreateWnd();
  ASSERT_NE(create, nullptr);
  Click(create->GetNameEdit()->GetEdit());
  TypeText(u8"Newbie");
  Click(create->m_pCheckBtn);
  ASSERT_TRUE(RunUntil([&] { return g_MsgBoxMgr.GetQueuedCount() > 0; })) << ServerErrors();
  EXPECT_EQ(TakeBoxes()[0].strText, "恭喜您，这个角色名未被使用！");
  Click(create->m_pOkBtn);
  ASSERT_TRUE(RunUntil([&] { return g_MsgBoxMgr.GetQueuedCount() > 0; })) << ServerErrors();
  EXPECT_EQ(TakeBoxes()[0].strText, "创建角色失败！");
  EXPECT_EQ(ServerErrors(), "");
}

// The real clock moved on by hand: the pumps keep their own time-outs.
class ShiftedClock {
 public:
  // The installed lambda holds this object's address, so the object must outlive its use; the
  // destructor takes the source out for that reason.
  ShiftedClock() {
    platform::SetTickSource([this] {
      LARGE_INTEGER count{};
      LARGE_INTEGER frequency{};
      QueryPerformanceCounter(&count);
      QueryPerformanceFrequency(&frequency);
      // Count divided by ticks per millisecond: at 10,000,000 ticks a second, a count of
      // 50,000,000 gives 50,000,000 / 10,000 = 5000 ms, and shift_ is added to that.
      return static_cast<std::uint64_t>(count.QuadPart / (frequency.QuadPart / 1000)) + shift_;
    });
  }
  ~ShiftedClock() { platform::SetTickSource(nullptr); }
  void Advance(std::uint64_t ms) { shift_ += ms; }

 private:
  std::uint64_t shift_ = 0;
};

TEST_F(SelectCharFlow, TheInternalNetworkLaunchSendsTheChoiceOnceAndAgainAfterTenSeconds) {
  ShiftedClock clock;
  // Shared settings changed in place through the reference. They are set before the screen opens,
  // since no click follows: the launch itself makes the choice go out.
  LoginLaunchParams& launch = GetLoginLaunch();
  launch.given = true;
  launch.servername = "内网";
  ConnectAndOpen(ParseText(std::string("accept\nexpect 100\nexpect 98\n") + kThreeChars +
                           "expect 103 text=user/Hero\n"
                           "expectnone 200\n"
                           "expect 103 text=user/Hero\n"
                           "sleep 100\n"));
  ASSERT_TRUE(WaitFor(103)) << ServerErrors();
  // The condition never holds, so frames run up to the limit and the false result is dropped.
  RunUntil([] { return false; }, 300);  // frames go on; nothing more is sent
  EXPECT_EQ(Bodies(103).size(), 1u);
  clock.Advance(CSelectCharWndQ::kIntranetResendMs);
  ASSERT_TRUE(WaitFor(103, 2)) << ServerErrors();
  Finish();
}

}  // namespace
