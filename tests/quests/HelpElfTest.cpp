// The help elf and its help-service client: the answer reader's cases, the elf window on its
// waiting page without the library, and with the tests' fake library the opening page, the
// 4000 ms rule between questions, an abandoned job whose late answer is dropped, and a full
// answer area.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "BulletinArt.h"
#include "GameTables.h"
#include "QuestsFixture.h"
#include "WorldKit.h"
#include "support/CompanionFixture.h"
#include "gamedata/CharInfo.h"
#include "platform/Time.h"
#include "quests/ElfWnd.h"
#include "quests/RssAdapter.h"
#include "support/KitFigures.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/richtext/XmlRichTextViewer.h"
#include "ui/richtext/RichTextServices.h"

namespace {

using Answer = CHelpServiceClient::Answer;

TEST(HelpAnswer, TheAreaIsSplitFramedAndClamped) {
  const std::string unreachable = CHelpServiceClient::kUnreachable;
  // Fills the area without a single NUL, so that only the limit on the size can end the reading.
  const std::string full(kHelpAnswerBytes, 'a');
  // The area holds up to three texts parted by NULs. With flag 1 a missing second text repeats the
  // first, plain text is framed in Return tags and tagged text is left as it is; code 5648 leaves
  // plain text unframed too. With flag 0 the first text becomes the framed answer, except that
  // code 4117 still splits the area and drops the third text. An empty area or a negative size
  // gives the unreachable text. In the "three texts" row the literal is broken before "7" because
  // \07 would be read as one octal escape.
  struct Case {
    const char* name;
    int flag;
    int code;
    std::string area;
    // The size the library claims, which may differ from the bytes really in the area.
    int size;
    Answer expected;
  } cases[] = {
      {"empty", 1, 0, std::string(1, '\0'), 2048, {"", unreachable, ""}},
      {"negative size", 1, 0, "text", -5, {"", unreachable, ""}},
      {"three texts", 1, 0, std::string("f\0<A>x</A>\0" "7", 13), 13, {"<Return> f </Return>", "<A>x</A>", "7"}},
      {"one text", 1, 0, std::string("only\0", 5), 2048, {"<Return> only </Return>", "<Return> only </Return>", ""}},
      {"quiet code", 1, 5648, std::string("q\0a", 3), 3, {"q", "a", ""}},
      {"split code", 0, 4117, std::string("f\0a\0l", 5), 5, {"f", "<Return> a </Return>", ""}},
      {"refused", 0, 99, std::string("why\0more", 8), 8, {"", "<Return> why </Return>", ""}},
      {"size cuts the text", 0, 99, "abcdef", 3, {"", "<Return> abc </Return>", ""}},
      {"no NUL and a size beyond the area", 0, 1, full, 1 << 30, {"", "<Return> " + full + " </Return>", ""}},
  };
  for (const Case& c : cases) {
    std::string area = c.area;
    // Pads the short cases with zeros to the full area, so a claimed size beyond the text meets
    // NULs and not memory past the string. The full case gets no padding.
    area.resize(std::max<std::size_t>(area.size(), kHelpAnswerBytes), '\0');
    const Answer got = CHelpServiceClient::MakeAnswer(c.flag, c.code, area.data(), c.size);
    EXPECT_EQ(got.first, c.expected.first) << c.name;
    EXPECT_EQ(got.answer, c.expected.answer) << c.name;
    EXPECT_EQ(got.linked, c.expected.linked) << c.name;
  }
}

class HelpElf : public queststest::QuestWindowsTest {
 protected:
  static void SetUpTestSuite() {
    install_ = std::make_unique<KitInstall>([](const std::filesystem::path& root) {
      return queststest::WriteNpcFiles(root) && datakit::WriteBulletinArt(root) && datakit::world::WriteFigurePackages(root);
    });
  }
  void SetUp() override {
    QuestWindowsTest::SetUp();
    install_->Write("data/game.ini", "[Config]\r\nVorelHD=hd.vorel.test\r\n");
    // The name comes back in the fake's log as the "player" of the opening and question calls.
    gameData_->SetAccountName("player");
  }
  void TearDown() override {
    // The adapter is one global object that outlives the test. The window goes first, then the
    // client is shut down, and after that the answers, history and page state are cleared so the
    // next elf starts from nothing.
    root_->DestroyChildren();
    g_RssAdapter.Shutdown();
    g_RssAdapter.m_history.clear();
    g_RssAdapter.m_strAnswer.clear();
    g_RssAdapter.m_strLinked.clear();
    g_RssAdapter.m_nPageState = 0;
    g_RssAdapter.SetUserLogIdx("0");
    // The test without the library expects the load to fail, so no copy may stay in the folder.
    // Removing a file that is not there is no error, which covers the tests that never installed
    // it.
    std::filesystem::remove(install_->Root() / "bin" / "libHDSDKDLL.so");
    QuestWindowsTest::TearDown();
  }
  // The fake stays loaded for the whole program: its counts and log start from here.
  void InstallFake() {
    InstallFakeLibrary(*install_, "HDSDKDLL", "HDSDKDLL");
    // The fake's count of finished calls keeps growing from test to test; Done() subtracts this
    // starting value.
    doneBefore_ = Fake<int (*)()>("FakeHD_Done")();
    // Reading the log also empties it, so this call discards the entries of earlier tests.
    Log();
  }
  template <typename Fn>
  static Fn Fake(const char* entry) {
    // The entry is cast to whatever type the caller names, and nothing checks it: the signature
    // must match the fake's function exactly.
    return FakeEntry<Fn>("HDSDKDLL.dll", entry);
  }
  // Sets the fake's next reply. The byte count and the reported size are passed separately, so a
  // reply can hold NULs or claim more than it contains.
  static void SetNext(int flag, int code, const std::string& bytes, int size) {
    Fake<void (*)(int, int, const char*, int, int)>("FakeHD_SetNext")(flag, code, bytes.data(),
                                                                      static_cast<int>(bytes.size()), size);
  }
  static std::string Log() { return Fake<const char* (*)()>("FakeHD_Log")(); }
  int Done() const { return Fake<int (*)()>("FakeHD_Done")() - doneBefore_; }
  // Waits in real time, 2000 pauses of 1 ms, for work on another thread. It moves neither the game
  // clock nor the window, so a finished job shows on the elf only after a frame.
  static bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 2000; ++i) {
      if (done()) return true;
      Sleep(1);
    }
    return done();
  }
  CElfWnd* OpenElf() {
    auto* elf = Open<CElfWnd>();
    // The root's page command reaches the window as the root window would forward it.
    for (const itemstest::Command& c : root_->commands)
      if (c.code == CElfWnd::kCmd) elf->Msg(c.code, static_cast<WPARAM>(c.first), c.second);
    // Cleared once forwarded, or Frames would deliver the same commands again.
    root_->commands.clear();
    return elf;
  }
  // Frames until the elf turns to another page, forwarding its root commands.
  // The current job of the help elf's client has finished.
  static bool JobDone() { return g_RssAdapter.Client().GetState() == CWorkJob::kDone; }
  int doneBefore_ = 0;
  void Frames(CElfWnd* elf, int count) {
    for (int i = 0; i < count; ++i) {
      // The draw comes first because it may raise page commands; they are forwarded right after
      // it, so one frame is enough for GetPage to change, while the new page is drawn in the next.
      DrawFrame();
      for (const itemstest::Command& c : root_->commands)
        if (c.code == CElfWnd::kCmd) elf->Msg(c.code, static_cast<WPARAM>(c.first), c.second);
      root_->commands.clear();
    }
  }
};

TEST_F(HelpElf, WithoutTheLibraryTheElfStaysOnItsWaitingPage) {
  CElfWnd* elf = OpenElf();
  EXPECT_EQ(g_RssAdapter.Client().GetLibraryState(), -1);
  EXPECT_FALSE(g_RssAdapter.IsAvailable());
  EXPECT_FALSE(RichServices().helpServiceAvailable());
  EXPECT_EQ(elf->GetPage(), CElfWnd::kWaitingPage);
  // Ten seconds of game time, well past the 4000 ms question limit, must not turn the page.
  now_ += 10000;
  Frames(elf, 3);
  EXPECT_EQ(elf->GetPage(), CElfWnd::kWaitingPage);
  EXPECT_EQ(g_RssAdapter.Client().Connect("elsewhere.test", 0), -1);
  EXPECT_FALSE(g_RssAdapter.Client().AskQuestion("q", "0", 4000));
  EXPECT_FALSE(elf->GetEdit()->m_bShow) << "the waiting page has no question line";
  // More than half of the window's pixels differ from the background: the waiting page is really
  // drawn.
  EXPECT_GT(Changed(elf->m_nScreenX, elf->m_nScreenY, elf->m_nScreenX + elf->m_nWidth, elf->m_nScreenY + elf->m_nHeight),
            elf->m_nWidth * elf->m_nHeight / 2);
}

TEST_F(HelpElf, ThePlayersFigureStandsAtTheLowerRight) {
  namespace kit = datakit::world;
  const std::vector<BYTE> charInfo = datakit::BuildCharInfo();
  ASSERT_TRUE(ParseCharInfo(charInfo.data(), charInfo.size(), client_->m_charInfo));
  // Loads the body's pictures beforehand, so that the single frame below can already show the
  // figure.
  PreloadFigure(*textures_, kFileBodies, 0, kBodiesPerFile, kBodyImages);
  CElfWnd* elf = OpenElf();
  DrawFrame();
  // The kit's figure frame stands the feet at (128, 148).
  const int left = elf->m_nScreenX + CElfWnd::kFigureFeet.x - 128 + kit::kBody.left;
  const int top = elf->m_nScreenY + CElfWnd::kFigureFeet.y - 148 + kit::kBody.top;
  // Counts the body's own colour inside the rectangle where it should stand; more than half is
  // enough, so other drawing may cover part of it.
  EXPECT_GT(CountColour(left, top, left + kit::kBody.width, top + kit::kBody.height,
                        rendertest::Expand4444(kit::kBody.colour)),
            kit::kBody.width * kit::kBody.height / 2);
  SaveScreen("help-elf");
}

TEST_F(HelpElf, TheOpeningPageArrivesAsTheHotAnswer) {
  InstallFake();
  // The size is 21: 11 bytes of tags, four characters of two bytes each, the written NUL and the
  // literal's own closing NUL.
  SetNext(1, 5136, std::string("<Hot>热点问题</Hot>\0", 21), 21);
  CElfWnd* elf = OpenElf();
  ASSERT_TRUE(g_RssAdapter.IsAvailable());
  ASSERT_TRUE(WaitFor(JobDone));
  // The job has finished on its thread, but the elf collects the answer only while a frame runs.
  Frames(elf, 1);
  EXPECT_EQ(elf->GetPage(), 6);
  EXPECT_EQ(g_RssAdapter.m_strAnswer, "<Hot>热点问题</Hot>");
  EXPECT_EQ(g_RssAdapter.m_strUserLogIdx, "0");
  EXPECT_EQ(Log(), "connect(hd.vorel.test,0,0,2);opening(2,0,1,player,2048);");
  EXPECT_TRUE(elf->GetEdit()->m_bShow);
  EXPECT_FALSE(elf->GetRadio(0)->m_bShow);
}

TEST_F(HelpElf, TheServiceHostIsTheSettingsElseTheCallersElseTheClientsOwn) {
  InstallFake();
  struct Case {
    const char* setting;
    const char* host;
    const char* connected;
  } cases[] = {
      {"hd.vorel.test", "elsewhere.test", "hd.vorel.test"},
      {"short", "elsewhere.test", "elsewhere.test"},  // five characters are no host
      {"short", nullptr, CHelpServiceClient::kDefaultHost},
      {"", "", CHelpServiceClient::kDefaultHost},
  };
  // The settings file is rewritten in each round and Connect reads it anew, without a restart of
  // the client. A usable setting wins over the host passed in; a null or empty host falls back to
  // the default.
  for (const Case& c : cases) {
    install_->Write("data/game.ini", std::string("[Config]\r\nVorelHD=") + c.setting + "\r\n");
    EXPECT_GE(g_RssAdapter.Client().Connect(c.host, 0), 0) << c.setting;
    // Holds this round's connection alone, because the read in the round before emptied the log.
    EXPECT_EQ(Log(), std::string("connect(") + c.connected + ",0,0,2);") << c.setting;
  }
  // The elf opened without a setting reaches the service at the client's own host.
  install_->Write("data/game.ini", "[Config]\r\n");
  SetNext(1, 5136, std::string("<Hot>热点问题</Hot>\0", 21), 21);
  OpenElf();
  ASSERT_TRUE(WaitFor(JobDone));
  EXPECT_EQ(Log(), std::string("connect(") + CHelpServiceClient::kDefaultHost + ",0,0,2);opening(2,0,1,player,2048);");
}

TEST_F(HelpElf, ASecondQuestionWithinFourSecondsIsRefusedAndLaterReplacesTheFirst) {
  InstallFake();
  CHelpServiceClient& client = g_RssAdapter.Client();
  ASSERT_GE(client.Connect(nullptr, 0), 0);
  // The next call stays inside the fake until it is released, which keeps the first question
  // unanswered while the clock moves.
  Fake<void (*)()>("FakeHD_HoldNext")();
  SetNext(1, 0, std::string("old\0first answer\0", 17), 17);
  ASSERT_TRUE(client.AskQuestion("one", "0", CRssAdapter::kQuestionTimeout));
  // The first job must be inside the library before the second reply is set, or the two jobs could
  // take each other's replies.
  ASSERT_TRUE(WaitFor(Fake<bool (*)()>("FakeHD_Holding")));
  now_ += 3999;
  EXPECT_FALSE(client.AskQuestion("two", "0", CRssAdapter::kQuestionTimeout));
  std::string first, answer, linked;
  EXPECT_FALSE(client.TakeAnswer(first, answer, linked)) << "the job still runs within its time-out";
  // The limit is inclusive: 3999 ms after the first question a second is refused, at 4000 ms it is
  // accepted.
  now_ += 1;
  SetNext(1, 0, std::string("new\0second answer\0", 18), 18);
  EXPECT_TRUE(client.AskQuestion("two", "0", CRssAdapter::kQuestionTimeout));
  // The second job is the client's current one by now, so this does not wait for the held first
  // job.
  ASSERT_TRUE(WaitFor(JobDone));
  // The abandoned job answers late, into its own area.
  Fake<void (*)()>("FakeHD_Release")();
  // Two finished calls prove that the late reply has been written; before that, the checks below
  // could pass without testing it.
  ASSERT_TRUE(WaitFor([this] { return Done() == 2; }));
  ASSERT_TRUE(client.TakeAnswer(first, answer, linked));
  EXPECT_EQ(first, "<Return> new </Return>");
  EXPECT_EQ(answer, "second answer");
  // An answer is handed out once; taking it leaves the client with none.
  EXPECT_FALSE(client.TakeAnswer(first, answer, linked)) << "nothing left to take";
}

TEST_F(HelpElf, AnAnswerThatFillsTheWholeAreaIsReadUpToItsEnd) {
  InstallFake();
  CHelpServiceClient& client = g_RssAdapter.Client();
  ASSERT_GE(client.Connect(nullptr, 0), 0);
  // The reply has no NUL and claims four times the area, so the reading has to stop at the area's
  // end by itself.
  SetNext(0, 0, std::string(kHelpAnswerBytes, 'z'), kHelpAnswerBytes * 4);
  ASSERT_TRUE(client.AskQuestion("q", "0", CRssAdapter::kQuestionTimeout));
  ASSERT_TRUE(WaitFor(JobDone));
  std::string first, answer, linked;
  ASSERT_TRUE(client.TakeAnswer(first, answer, linked));
  EXPECT_EQ(answer, "<Return> " + std::string(kHelpAnswerBytes, 'z') + " </Return>");
}

TEST_F(HelpElf, AQuestionFromTheAnswerLinksWaitsForItsLinkedAnswer) {
  InstallFake();
  SetNext(1, 5136, std::string("<Hot>h</Hot>", 12), 12);
  CElfWnd* elf = OpenElf();
  ASSERT_TRUE(WaitFor(JobDone));
  Frames(elf, 1);
  ASSERT_EQ(elf->GetPage(), 6);
  // The literal is broken before "12" because \012 would be read as a single line feed. The 18
  // bytes are 1 + 1 + 13 + 1 + 2, with no closing NUL.
  SetNext(1, 0, std::string("f\0<A>answer</A>\0" "12", 18), 18);
  Fake<void (*)()>("FakeHD_HoldNext")();
  RichServices().sendHelpQuestion("怎么升级", "0");
  Frames(elf, 1);
  EXPECT_EQ(elf->GetPage(), 9);
  EXPECT_FALSE(elf->GetViewer()->m_bShow);
  // Without the hold the job could finish before the waiting page was checked.
  ASSERT_TRUE(WaitFor(Fake<bool (*)()>("FakeHD_Holding")));
  Fake<void (*)()>("FakeHD_Release")();
  ASSERT_TRUE(WaitFor(JobDone));
  Frames(elf, 1);
  EXPECT_EQ(elf->GetPage(), 5);
  EXPECT_EQ(g_RssAdapter.m_strAnswer, "<A>answer</A>");
  EXPECT_EQ(g_RssAdapter.m_strLinked, "12");
  // Searched for and not compared whole, since the connection and the opening call stand before it
  // in the same log.
  EXPECT_NE(Log().find("question(2,0,1,player,怎么升级,0,2048);"), std::string::npos);
  EXPECT_TRUE(g_RssAdapter.m_history.empty()) << "a question asked from the opening page keeps no history";
  EXPECT_TRUE(elf->GetRadio(0)->m_bShow);
}

}  // namespace

namespace {

// Both ways of closing end in the same command with value 0: with an empty line it is sent at
// once, with typed text it is given to the box's OK button.
TEST_F(HelpElf, ClosingAsksFirstOnlyWhenAQuestionIsTyped) {
  CElfWnd* elf = OpenElf();
  elf->OnClickCloseButton();
  ASSERT_FALSE(root_->commands.empty());
  EXPECT_EQ(root_->commands.back().code, CElfWnd::kCmd);
  EXPECT_EQ(root_->commands.back().first, 0);
  EXPECT_TRUE(TakeAlerts().empty());

  root_->commands.clear();
  elf->GetEdit()->SetText("怎么升级");
  elf->OnClickCloseButton();
  EXPECT_TRUE(root_->commands.empty()) << "a typed question is not dropped unasked";
  tagMsgBoxInfo box;
  // Takes the box from the queue, so the question is not left waiting for a later test.
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.strText, "    关闭该对话框，您输入得文字都将消失，是否继续？");
  EXPECT_EQ(box.nOkCmd, CElfWnd::kCmd);
  EXPECT_EQ(box.nOkValue, 0);
}

}  // namespace
